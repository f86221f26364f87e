// The way to the stunt pieces: in a world, the HUD's arrow points from the edge of the
// safe area toward the nearest ramp, loop or bridge not yet driven on, never over the
// HUD, and moves on to the next piece once the car has had that one under its wheels.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "content/camera/GameCamera.h"
#include "content/car/PlayerCar.h"
#include "content/ui/InterfacePanels.h"
#include "content/world/GameWorlds.h"
#include "content/world/WorldLayout.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/camera/ScreenSafeArea.h"
#include "game/core/GameManager.h"
#include "game/ui/StuntPieceHint.h"
#include "tests/support/TempFolder.h"

namespace {

using content::world::PieceKind;
using content::world::PieceLayout;

// Drives one run of the hint from the spawn point to the car's death, in a world loaded from its
// layout file. The layout is the independent measure: the test works out the nearest unused piece
// from it and compares that with the object the hint chose. Three rounds share the set of visited
// names; each checks target and arrow, then drops the car on the target so that the next round
// must choose another. The order matters, since the arrow is expected only between the Running and
// Dead states.
TEST(PieceHint, PointsToTheNearestUnusedStuntPieceAndMovesOnOnceItIsUsed) {
    testsupport::TempFolder folder("stuntcar-piece-hint");
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetPersistentDataPath(folder.Path());
    // Declared after the folder, so it is destroyed before it. With the manual clock a frame is
    // 0.02 s, which makes the 30 frames below 0.6 s.
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f});
    engine::PhysicsWorld::Install(runtime);
    // The arrow checks divide by these same 1280 and 720, so a new size must be changed there too.
    engine::ui::UISystem::Install(runtime).SetScreenSize({1280.0f, 720.0f});
    std::string error;
    auto layout = content::world::LoadWorldLayout(std::string(STUNTCAR_WORLD_LAYOUT_DIR) + "/harbour.json", error);
    ASSERT_TRUE(layout) << error;
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->CurrentPlayerCar = content::car::PlayerCarTemplate();
    content::camera::BuildGameCamera();
    manager->CurrentGameWorld = content::world::InstantiateWorld(*layout);
    engine::GameObject* hud = engine::Instantiate(content::ui::HudTemplate());
    auto* hint = hud->GetComponent<StuntPieceHint>();
    ASSERT_NE(hint, nullptr);
    runtime.Frame();

    std::set<std::string> stuntPieces;
    // A set keeps a repeated name once, so the size comparison below also relies on the layout
    // naming its stunt pieces uniquely.
    for (const PieceLayout& piece : layout->pieces) {
        if (piece.kind == PieceKind::Ramp || piece.kind == PieceKind::StuntRamp || piece.kind == PieceKind::UnderRamp ||
            piece.kind == PieceKind::Bridge || piece.kind == PieceKind::Loop) {
            stuntPieces.insert(piece.name);
        }
    }
    // The layout must hold at least one spawn point: front() on an empty list is undefined.
    const PieceLayout* spawn = layout->OfKind(PieceKind::SpawnPoint).front();
    manager->InstantiatePlayer(spawn->position + glm::vec3(0.0f, 0.5f, 0.0f), engine::Rotation::Euler(0.0f, spawn->yaw, 0.0f));
    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    runtime.RunFrames(5);
    EXPECT_FALSE(hint->arrowShown()) << "no arrow before the run";
    manager->SetGameState(GameManager::GameStates::Running);
    runtime.RunFrames(30);
    std::string found;
    // Gathered only for the failure message, to show which piece is missing or extra.
    for (const auto& p : hint->pieces()) found += p.root->name() + " ";
    EXPECT_EQ(hint->pieces().size(), stuntPieces.size()) << "every ramp, the loop and the bridge: " << found;

    std::set<std::string> visited;
    for (std::size_t round = 0; round < 3; ++round) {
        engine::GameObject* target = hint->target();
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(stuntPieces.count(target->name())) << target->name();
        EXPECT_FALSE(visited.count(target->name())) << "a used piece is not shown again";
        // The nearest of the pieces not used yet.
        float nearest = std::numeric_limits<float>::max();
        for (const PieceLayout& piece : layout->pieces) {
            if (!stuntPieces.count(piece.name) || visited.count(piece.name)) continue;
            // Distance is measured on the ground plane, x and z only, so a high bridge is no
            // farther than a ramp below it.
            const glm::vec3 d = piece.position - car->transform()->position();
            nearest = std::min(nearest, glm::length(glm::vec2(d.x, d.z)));
        }
        const glm::vec3 d = target->transform()->position() - car->transform()->position();
        EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), nearest, 0.01f);

        engine::Camera* camera = engine::Camera::main();
        const glm::vec2 onScreen(camera->WorldToViewportPoint(target->transform()->position()));
        const ViewportArea safe = ScreenSafeArea::Now();
        // Viewport coordinates run from 0 to 1; the 0.02 margin is about 26 pixels across and 14
        // up and down.
        const bool inSight = onScreen.x > 0.02f && onScreen.x < 0.98f && onScreen.y > 0.02f && onScreen.y < 0.98f;
        EXPECT_EQ(hint->arrowShown(), !inSight) << "shown while the piece is out of sight";
        if (hint->arrowShown()) {
            const engine::ScreenRect r = hint->Arrow->screenRect();
            // The rectangle's y grows downward and the viewport's upward, hence the flip. A 40 by
            // 40 arrow at x 1200, y 340 has its centre at 1220 / 1280 = 0.953 and 1 - 360 / 720 =
            // 0.5.
            const glm::vec2 centre((r.x + r.width * 0.5f) / 1280.0f, 1.0f - (r.y + r.height * 0.5f) / 720.0f);
            EXPECT_TRUE(safe.Contains(centre));
            const ViewportArea covers{{r.x / 1280.0f, 1.0f - (r.y + r.height) / 720.0f},
                                      {(r.x + r.width) / 1280.0f, 1.0f - r.y / 720.0f}};
            // The whole rectangle is tested, as an arrow with a free centre could still overlap
            // the HUD with an edge.
            for (const ViewportArea& blocked : ScreenSafeArea::BlockedNow()) EXPECT_FALSE(blocked.Overlaps(covers));
            // It points at the piece: its tip (its +X, turned) leads toward it on screen.
            const std::array<engine::Vector2, 4> corners = hint->Arrow->GetScreenCorners();
            // Middle of the +X edge minus middle of the opposite one: corners (0,0), (10,0),
            // (10,4), (0,4) give (10,0), a tip to the right.
            const glm::vec2 tip = ((corners[1] + corners[2]) * 0.5f - (corners[0] + corners[3]) * 0.5f);
            // Scaled back to pixels with y downward, to match the corners; raw viewport
            // differences would skew the angle on a screen that is not square.
            const glm::vec2 toPiece((onScreen.x - centre.x) * 1280.0f, -(onScreen.y - centre.y) * 720.0f);
            // A cosine of 0.97 allows about 14 degrees of error.
            EXPECT_GT(glm::dot(glm::normalize(tip), glm::normalize(toPiece)), 0.97f) << "pointing away from the piece: tip " << tip.x << ", " << tip.y << " piece " << toPiece.x << ", " << toPiece.y << " at " << onScreen.x << ", " << onScreen.y << " rot " << hint->Arrow->transform()->localEulerAngles().z;
        }

        // Driven on: the car is put on the piece's surface.
        bool placed = false;
        // Probes from 2 to 19 m along the piece, one metre apart, until one finds a surface. Each
        // ray starts 30 m above the piece's origin and ends 10 m below it.
        for (float along = 2.0f; along < 20.0f && !placed; along += 1.0f) {
            const glm::vec3 above = target->transform()->position() + target->transform()->forward() * along + glm::vec3(0.0f, 30.0f, 0.0f);
            for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(above, {0.0f, -1.0f, 0.0f}, 40.0f)) {
                // The ray also reports ground and neighbouring pieces, so only a collider
                // belonging to the target counts.
                if (hit.collider && hit.transform()->IsChildOf(*target->transform())) {
                    car->transform()->SetPosition(hit.point + glm::vec3(0.0f, 0.6f, 0.0f));
                    placed = true;
                    break;
                }
            }
        }
        ASSERT_TRUE(placed) << "no surface found on " << target->name();
        runtime.RunFrames(3);
        visited.insert(target->name());
        // A null target would pass here; the next round's assertion catches it.
        EXPECT_NE(hint->target(), target) << "the used piece is passed over";
    }
    manager->SetGameState(GameManager::GameStates::Dead);
    runtime.Frame();
    EXPECT_FALSE(hint->arrowShown()) << "the arrow leaves with the run";
    // The path is static state, so it is cleared to keep this folder from carrying over into later
    // tests.
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
