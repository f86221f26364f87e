/*
 * Builds small worlds out of named objects and checks which of them the capture tour picks, and in
 * what order. Each case needs a live Runtime, because objects are created in its scene and
 * TourTracks finds the world there. Part hangs a piece under the tagged world, with or without
 * something to draw, and Names turns the result into strings, so a failure shows names rather than
 * pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/services/CaptureTour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/Common.h"

namespace {

std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> names;
    for (const engine::GameObject* object : objects) names.push_back(object->name());
    return names;
}

engine::GameObject* Part(const std::string& name, engine::GameObject* world, bool draws) {
    engine::GameObject* part = engine::GameObject::Create(name);
    part->transform()->SetParent(world->transform(), false);
    engine::GameObject* holder = part;
    if (draws) {
        // The mesh sits one level below the part, so a search of the part alone would find nothing
        // to draw.
        holder = engine::GameObject::Create(name + "Mesh");  // drawn by a child, as pieces are
        holder->transform()->SetParent(part->transform(), false);
        holder->AddComponent<engine::MeshFilter>(engine::Primitives::Box());
        holder->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>("Standard"));
    }
    return part;
}

TEST(CaptureTour, TakesFourPartsOfTheWorldThatDrawSomethingStuntPiecesFirst) {
    engine::Runtime runtime;
    engine::GameObject* world = engine::GameObject::Create("World");
    world->SetTag(Tarnwick::Common::TAG_WORLD);
    Part("Sun", world, false)->AddComponent<engine::Light>();
    Part("Ground", world, true);
    Part("Routes", world, false);
    for (const char* name : {"JumpRamp", "Crate", "Loop", "Bridge"}) Part(name, world, true);
    // Sun and Routes draw nothing and drop out. Ground was made first but comes after the three
    // stunt pieces, and Crate no longer fits into the four places.
    EXPECT_EQ(Names(content::services::TourTracks()),
              (std::vector<std::string>{"JumpRamp", "Loop", "Bridge", "Ground"}));
}

TEST(CaptureTour, FewerPartsRepeatTheWorldAndNoWorldTakesTheOrigin) {
    {
        engine::Runtime runtime;
        engine::GameObject* world = engine::GameObject::Create("World");
        world->SetTag(Tarnwick::Common::TAG_WORLD);
        Part("Ground", world, true);
        EXPECT_EQ(Names(content::services::TourTracks()), (std::vector<std::string>{"Ground", "World", "World", "World"}));
    }
    // The inner block has ended the first runtime, so this one starts without a world.
    engine::Runtime runtime;
    EXPECT_EQ(Names(content::services::TourTracks()),
              (std::vector<std::string>{"TourOrigin", "TourOrigin", "TourOrigin", "TourOrigin"}));
}

}  // namespace
