/*
 * Checks how the car's front collider finds the player's controller, and when an obstacle at the
 * nose makes the car reverse by itself. The lookup tests place tagged objects and count the
 * reports logged when no controller turns up. The reversing tests set a block or the track's wall
 * before the car, start a run and poll the controller's reverse request frame by frame. A car has
 * to be spawned before a block can be placed, since the block is positioned from the car's nose.
 */
#include <algorithm>

#include "CarTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "game/vehicle/FrontCollider.h"

namespace {

using namespace cartest;
using content::car::CarTestTrack;
using Tarnwick::Common;

class FrontColliderTest : public CarScene {
protected:
    // A box standing on the ground with its near face 5 cm ahead of the front bumper
    // (inside the front trigger, clear of the car itself).
    engine::GameObject* BlockInFront(bool isStatic, bool dynamic, const std::string& tag) {
        const glm::vec3 nose = car->transform()->TransformPoint({0.0f, 0.0f, 2.3f});
        engine::GameObject* block = engine::GameObject::Create("Block");
        // The box is 1 m deep, so its centre lies 0.05 + 0.5 m past the nose, and y = 0.6 is half
        // its 1.2 m height. The offset runs along world Z, so the car must head +Z.
        block->transform()->SetPosition({nose.x, 0.6f, nose.z + 0.05f + 0.5f});
        block->AddComponent<engine::BoxCollider>(glm::vec3(3.0f, 1.2f, 1.0f));
        block->SetStatic(isStatic);
        block->SetTag(tag);
        if (dynamic) block->AddComponent<engine::Rigidbody>()->SetMass(5000.0f);
        return block;
    }
};

int NotFoundReports() {
    int logged = 0;
    for (const auto& entry : engine::services::CrashReport::Entries()) {
        // The whole text has to match. The scene clears the reports in its set-up, so the count
        // covers the current test.
        logged += entry.text == "FrontCollider cannot find VehicleController" ? 1 : 0;
    }
    return logged;
}

TEST_F(FrontColliderTest, FindsThePlayersControllerPastTaggedPartsWithoutAReport) {
    // Tagged objects without a controller, found before the car (as its own parts are),
    // are skipped: the search succeeds, so nothing is reported.
    engine::GameObject::Create("LooseBumper")->SetTag(Common::TAG_PLAYER);
    engine::GameObject::Create("LooseDoor")->SetTag(Common::TAG_PLAYER);
    SpawnCar(CarTestTrack::WallStart, 0.0f, 2);
    EXPECT_EQ(NotFoundReports(), 0);
    auto* front = car->GetComponentInChildren<Tarnwick::Vehicle::FrontCollider>();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->vehicleController.Get(), controller);
    EXPECT_EQ(front->player.Get(), car);
}

TEST_F(FrontColliderTest, ReportsOnceWhenNoTaggedObjectHasAController) {
    for (const char* name : {"LooseBumper", "LooseDoor", "LooseWheel"}) {
        engine::GameObject::Create(name)->SetTag(Common::TAG_PLAYER);
    }
    engine::GameObject* nose = engine::GameObject::Create("Nose");
    auto* front = nose->AddComponent<Tarnwick::Vehicle::FrontCollider>();
    // Three tagged objects and two frames still have to give a single report: it belongs to the
    // search, not to each object or frame.
    runtime.RunFrames(2);
    EXPECT_EQ(NotFoundReports(), 1);
    EXPECT_EQ(front->vehicleController.Get(), nullptr);
}

TEST_F(FrontColliderTest, BacksUpForOneSecondOffAStaticObstacle) {
    SpawnCar(CarTestTrack::WallStart);
    BlockInFront(true, false, "Untagged");
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return controller->requestReverse(); }, 1.0f));
    const float start = engine::Time::time();
    const float startZ = car->transform()->position().z;
    runtime.Frame();
    EXPECT_EQ(controller->throttle(), -1);
    runtime.RunFor(0.5f);
    // About 0.52 s have passed here; a request that restarted the second would end the reverse
    // near 1.52 s, outside the tolerance of one 0.02 s frame.
    controller->RequestReverse();  // a second request inside the second changes nothing
    ASSERT_TRUE(RunUntil([&] { return !controller->requestReverse(); }, 2.0f));
    EXPECT_NEAR(engine::Time::time() - start, 1.0f, 0.021f);
    EXPECT_EQ(controller->throttle(), 1) << "the reverse ends with the throttle forward";
    EXPECT_LT(car->transform()->position().z, startZ - 0.3f) << "the car backed away";
}

TEST_F(FrontColliderTest, IgnoresMovingBodiesAndThePlayersOwnObjects) {
    struct Case {
        const char* what;
        bool isStatic, dynamic;
        std::string tag;
    };
    const Case cases[] = {
        {"a body that can move", false, true, "Untagged"},
        {"an object tagged as the player's", true, false, Common::TAG_PLAYER},
    };
    for (const Case& c : cases) {
        SpawnCar(CarTestTrack::WallStart);
        engine::GameObject* block = BlockInFront(c.isStatic, c.dynamic, c.tag);
        StartRun();
        EXPECT_FALSE(RunUntil([&] { return controller->requestReverse(); }, 1.5f)) << c.what;
        engine::Destroy(block);
        engine::Destroy(car);
        // Both cases use the same spot, so block, car and running state are cleared before the
        // next car spawns.
        manager->SetGameState(States::MainMenu);
        runtime.Frame();
    }
}

TEST_F(FrontColliderTest, OnlyAnAlmostStoppedCarBacksUp) {
    SpawnCar({CarTestTrack::WallStart.x, 0.0f, CarTestTrack::WallNearFaceZ - 12.0f});
    StartRun();
    input->InjectAxis("Vertical", 1.0f);
    // Into the wall at speed, then pushing against it: the request comes only once the
    // speed of the frame before has dropped below 5 km/h.
    float speedBefore = controller->Speed();
    float peak = 0.0f;
    bool requested = false;
    for (int frame = 0; frame < 400 && !requested; ++frame) {
        // Sampled before the frame runs, so when the loop ends it holds the speed from just before
        // the request. The loop gives up after 400 frames, 8 s of game time.
        speedBefore = controller->Speed();
        runtime.Frame();
        peak = std::max(peak, speedBefore);
        requested = controller->requestReverse();
    }
    ASSERT_TRUE(requested);
    EXPECT_GT(peak, 20.0f) << "the car hit the wall at speed";
    EXPECT_LT(speedBefore, 5.0f);
}

}  // namespace
