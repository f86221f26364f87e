// Each world's course can be driven: from the spawn point the manager gives the car, a
// scripted drive reaches the loop-the-loop and goes round it, then reaches a ramp and
// rides it, and the car never dies on the way.

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "game/core/messages/BoostMessage.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/LoopTheLoopTriggerMessage.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;
using worldtest::Ahead;
using worldtest::WorldFixture;

namespace {

// Drives one car through a whole course per world, using the fixture's autopilot for steering and
// throttle. Each leg starts where the last one left the car: spawn, waypoints, run-up, loop,
// braking, more waypoints, ramp. A leg that must be reached is therefore an ASSERT, since the
// later ones would mean nothing without it. Message subscriptions count the loop completions and
// boosts that prove the tricks happened.
struct Course {
    const char* layout;
    // Must match a piece name in the layout, because "Piece" records a failure for an unknown one.
    const char* ramp;                      // the ramp driven after the loop
    // May be empty, in which case the car heads straight for the run-up.
    std::vector<glm::vec3> beforeLoop;     // waypoints from the spawn that keep clear of the loop's frame
    std::vector<glm::vec3> afterLoop;      // waypoints from the loop's exit to the ramp's approach
};

class Reachability : public ::testing::TestWithParam<Course> {};

TEST_P(Reachability, FromTheSpawnTheCarReachesTheLoopAndARamp) {
    const Course& course = GetParam();
    WorldFixture world(course.layout);
    ASSERT_GE(world.manager->spawnPoints().size(), 6u) << "spawn points registered";
    int completions = 0, boosts = 0;
    auto loopToken = world.manager->Messenger().Subscribe<LoopTheLoopTriggerMessage>([&](const LoopTheLoopTriggerMessage& m) {
        if (m.Content() == Common::RampLoopType::LoopComplete) ++completions;
    });
    auto boostToken = world.manager->Messenger().Subscribe<BoostMessage>([&](const BoostMessage& m) {
        if (m.Content() == Common::BoostType::BoostStart) ++boosts;
    });
    world.manager->Messenger().Publish(ButtonEventMessage(world.manager, Common::ButtonType::LoadingScreenClose));
    world.runtime.RunFrames(60);
    ASSERT_NE(world.car(), nullptr);
    const glm::vec3 spawn = world.car()->transform()->position();
    bool onAPoint = false;
    for (const auto& [record, occupied] : world.manager->spawnPoints()) {
        onAPoint = onAPoint || (occupied && glm::length(glm::vec2(record->position.x - spawn.x, record->position.z - spawn.z)) < 0.5f);
    }
    EXPECT_TRUE(onAPoint) << "the car stands on its spawn point";
    world.StartRun();
    // Only meaningful after "StartRun", which sets the Running state this looks for.
    auto alive = [&] { return world.manager->GameState() == GameManager::GameStates::Running; };

    const auto& loop = world.Piece("Loop");
    const float heading = content::world::LoopApproachYaw(loop);
    const glm::vec3 runUp = Ahead(loop.position, heading, -85.0f);
    for (const glm::vec3& waypoint : course.beforeLoop) {
        // The limit of 1500 frames is 30 s of game time. At a target of 30 km/h the autopilot
        // brakes only above 55.
        ASSERT_TRUE(world.DriveTo(waypoint, 30.0f, 6.0f, 1500)) << "reached " << waypoint.x << ", " << waypoint.z << "; " << world.Where();
    }
    // This point and the next lie 115 m and 95 m before the loop on its approach line, so passing
    // them in turn swings the car onto the heading.
    ASSERT_TRUE(world.DriveTo(Ahead(runUp, heading, -30.0f), 35.0f, 5.0f, 2000)) << "reached the run-up; " << world.Where();
    ASSERT_TRUE(world.DriveTo(Ahead(runUp, heading, -10.0f), 30.0f, 4.0f, 600));
    // Following 82 m of the 85 m run-up measures the sideways error 3 m short of the loop's
    // position. A failed run returns a huge distance and fails here too.
    EXPECT_LT(world.FollowLine(runUp, heading, 82.0f, 90.0f), 0.8f) << "lined up with the loop";
    world.input->InjectAxis("Horizontal", 0.0f);
    world.input->InjectAxis("Vertical", 1.0f);
    for (int frame = 0; frame < 150 && completions == 0; ++frame) world.runtime.Frame();
    world.input->InjectAxis("Vertical", 0.0f);  // coast down the far side
    // Braking waits until the car is back near the ground, for 60 frames at most.
    for (int frame = 0; frame < 60 && world.car()->transform()->position().y > 0.5f; ++frame) world.runtime.Frame();
    world.input->InjectAxis("Vertical", -1.0f);  // brake once out of the loop
    // Stops at 30 km/h, since holding the negative axis longer would drive the car backwards.
    for (int frame = 0; frame < 200 && world.Kmh() > 30.0f; ++frame) world.runtime.Frame();
    EXPECT_EQ(completions, 1) << "went round the loop";
    ASSERT_TRUE(alive());

    for (const glm::vec3& waypoint : course.afterLoop) {
        ASSERT_TRUE(world.DriveTo(waypoint, 40.0f, 6.0f, 2500)) << "reached " << waypoint.x << ", " << waypoint.z << "; " << world.Where();
        ASSERT_TRUE(alive());
    }
    const auto& ramp = world.Piece(course.ramp);
    // The tighter 3 m radius lines the car up before the ramp.
    ASSERT_TRUE(world.DriveTo(Ahead(ramp.position, ramp.yaw, -20.0f), 40.0f, 3.0f, 1500));
    // The target lies beyond the ramp so the throttle stays on across it. The result is ignored
    // because the boost message is the proof.
    world.DriveTo(Ahead(ramp.position, ramp.yaw, ramp.size.z + 15.0f), 45.0f, 3.0f, 400);
    // Two seconds without input let a bad landing show before the final state is read.
    world.Coast(100);
    EXPECT_GE(boosts, 1) << "rode the ramp";
    EXPECT_TRUE(alive()) << "the car survived the course";
    // Ends the subscriptions while the counters their handlers write to still exist.
    loopToken->Dispose();
    boostToken->Dispose();
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, Reachability,
    ::testing::Values(Course{"harbour.json", "JumpRamp", {{45.0f, 0.0f, -40.0f}}, {{60.0f, 0.0f, 38.0f}, {0.0f, 0.0f, 40.0f}, {-60.0f, 0.0f, 16.0f}}},
                      Course{"canyon.json", "StuntRamp", {}, {{60.0f, 0.0f, -100.0f}, {0.0f, 0.0f, -95.0f}, {-70.0f, 0.0f, -48.0f}}}),
    [](const ::testing::TestParamInfo<Course>& info) { const std::string file = info.param.layout;
        return file.substr(0, file.find('.'));
    });

}  // namespace
