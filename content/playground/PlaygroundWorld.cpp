/*
 * Builds the static pieces through the test world's builders and the crates directly, and gives
 * each a visible mesh from its collider. Static pieces go through the add helper into the scenery
 * list, while crates go into a list of their own. The ground has to be added first, since the list
 * promises that order.
 */
#include "content/playground/PlaygroundWorld.h"

#include "content/playground/ColliderVisuals.h"
#include "content/playground/PlaygroundPalette.h"
#include "content/testworld/TestScenery.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace playground {

using namespace engine;

namespace {

// Hands the object back so that building, showing and listing can be nested in one expression.
GameObject* Shown(GameObject* object, const std::shared_ptr<Material>& material) {
    ColliderVisuals::Show(*object, material);
    return object;
}

// Only renames and shows the piece, to tell it apart from others made by the same builder; it adds
// no physics.
GameObject* Static(GameObject* object, const char* name, const std::shared_ptr<Material>& material) {
    object->SetName(name);
    return Shown(object, material);
}

// The position is the crate's centre, so one on the ground needs a y of half its size. The
// Rigidbody is what lets it be knocked about.
GameObject* Crate(const glm::vec3& centre, const std::shared_ptr<Material>& material) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(centre);
    crate->AddComponent<BoxCollider>(glm::vec3(PlaygroundWorld::kCrateSize));
    crate->AddComponent<Rigidbody>()->SetMass(PlaygroundWorld::kCrateMass);
    return Shown(crate, material);
}

}  // namespace

PlaygroundWorld PlaygroundWorld::Build(const PlaygroundPalette& palette) {
    PlaygroundWorld world;
    auto add = [&world](GameObject* object) {
        world.scenery.push_back(object);
        return object;
    };

    world.ground = add(Shown(testworld::BuildFlatGround(0.0f, glm::vec2(kGroundSize)), palette.ground));
    const float repeats = kGroundSize / PlaygroundPalette::kGroundRepeatMetres;
    // 400 m / 8 m gives 50 repeats, so the squares are 4 m wide. The scale is set on the shared
    // material and affects anything else drawn with it.
    world.ground->GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTextureScale(glm::vec2(repeats));
    world.ground->GetComponent<MeshRenderer>()->SetCastShadows(false);

    // Rising 2.4 m over 12 m is a slope of about 11 degrees, with the lip at z = 47.
    world.ramp = add(Shown(testworld::BuildJumpRamp(kRampStart, 0.0f, 6.0f, kRampLength, kRampHeight), palette.ramp));
    add(Static(testworld::BuildJumpRamp({-45.0f, 0.0f, 10.0f}, -35.0f, 5.0f, 9.0f, 1.6f), "SideRamp", palette.ramp));

    // Walls are placed by their centre, so y is half the height: 1.5 for this one, 3 m high.
    add(Shown(testworld::BuildWall({0.0f, 1.5f, 120.0f}, {70.0f, 3.0f, 1.0f}), palette.wall));
    add(Static(testworld::BuildWall({48.0f, 1.0f, 55.0f}, {1.0f, 2.0f, 70.0f}), "SideWall", palette.wall));
    add(Static(testworld::BuildWall({-30.0f, 0.5f, 85.0f}, {12.0f, 1.0f, 1.0f}, 20.0f), "LowWall", palette.wall));
    for (const glm::vec3& at : {glm::vec3(18.0f, 2.0f, 18.0f), glm::vec3(-18.0f, 2.0f, 28.0f),
                                glm::vec3(24.0f, 2.0f, 70.0f), glm::vec3(-6.0f, 2.0f, 95.0f)}) {
        add(Static(testworld::BuildWall(at, {2.0f, 4.0f, 2.0f}, 15.0f), "Pillar", palette.prop));
    }

    // A pyramid of crates: rows of 4, 3, 2 and 1, each resting on the one below.
    const float s = kCrateSize;
    for (int row = 0; row < 4; ++row) {
        const int count = 4 - row;
        for (int i = 0; i < count; ++i) {
            // Centres the row on the base: four crates sit at -1.53, -0.51, 0.51 and 1.53 from it.
            // The factor 1.02 leaves 2 cm between neighbours, so they do not start in contact.
            const float x = kCrateStackBase.x + (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * s * 1.02f;
            // Row 2 has its centre at 2.5 m, exactly on top of the row below.
            const float y = kCrateStackBase.y + s * (0.5f + static_cast<float>(row));
            world.crates.push_back(Crate({x, y, kCrateStackBase.z}, palette.crate));
        }
    }
    // A loose row beside the main ramp's landing.
    for (int i = 0; i < 5; ++i) {
        // The centres run from z = 62 to 72, with 1.5 m free between crates.
        world.crates.push_back(Crate({8.0f, s * 0.5f, 62.0f + 2.5f * static_cast<float>(i)}, palette.crate));
    }
    return world;
}

}  // namespace playground
