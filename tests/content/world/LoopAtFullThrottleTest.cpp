// A player's straight entry into the loop-the-loop at full throttle (the car's top speed
// on the run-up) goes round it with the car whole, in each world. The peak joint loads
// of the car's parts on the way round are printed for tuning the break forces.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>

#include "WorldFixture.h"
#include "engine/physics/FixedJoint.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/LoopTheLoopTriggerMessage.h"
#include "game/vehicle/VehiclePartCollision.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;
using worldtest::Ahead;
using worldtest::WorldFixture;

namespace {

struct Peak {
    float force = 0.0f, torque = 0.0f;
    float angle = 0.0f;  // degrees round the loop where the force peaked, 0 at the bottom
};

class LoopAtFullThrottle : public ::testing::TestWithParam<const char*> {};

TEST_P(LoopAtFullThrottle, AStraightEntryAtTopSpeedGoesRoundWithNoPartLost) {
    WorldFixture world(GetParam());
    int completions = 0;
    auto loopToken = world.manager->Messenger().Subscribe<LoopTheLoopTriggerMessage>([&](const LoopTheLoopTriggerMessage& m) {
        if (m.Content() == Common::RampLoopType::LoopComplete) ++completions;
    });
    world.manager->Messenger().Publish(ButtonEventMessage(world.manager, Common::ButtonType::LoadingScreenClose));
    world.runtime.RunFrames(60);
    const auto& loop = world.Piece("Loop");
    const float heading = content::world::LoopApproachYaw(loop);
    const glm::vec3 runUp = Ahead(loop.position, heading, -85.0f);
    ASSERT_NE(world.PlaceCar(Ahead(runUp, heading, -5.0f), heading), nullptr);
    world.StartRun();
    // An unreachable speed on the line keeps the throttle down all the way in.
    EXPECT_LT(world.FollowLine(runUp, heading, 82.0f, 200.0f), 0.8f) << "lined up with the loop";
    const float entryKmh = world.Kmh();
    EXPECT_GT(entryKmh, 93.0f) << "entered at top speed";

    std::map<std::string, Peak> peaks;
    world.input->InjectAxis("Horizontal", 0.0f);
    world.input->InjectAxis("Vertical", 1.0f);
    const glm::vec3 centre = loop.position + glm::vec3(0.0f, loop.radius, 0.0f);
    const glm::vec3 along = Ahead(glm::vec3(0.0f), loop.yaw, 1.0f);
    for (int frame = 0; frame < 150 && completions == 0 && world.car(); ++frame) {
        world.runtime.Frame();
        if (!world.car()) break;
        const glm::vec3 offset = world.car()->transform()->position() - centre;
        const float angle = glm::degrees(std::atan2(glm::dot(offset, along), -offset.y));
        for (auto* joint : world.car()->GetComponentsInChildren<engine::FixedJoint>()) {
            Peak& peak = peaks[joint->gameObject()->name()];
            const float force = glm::length(joint->currentForce());
            if (force > peak.force) {
                peak.force = force;
                peak.angle = angle;
            }
            peak.torque = std::max(peak.torque, glm::length(joint->currentTorque()));
        }
    }
    std::cout << GetParam() << " entry " << entryKmh << " km/h\n";
    for (const auto& [name, peak] : peaks) {
        std::cout << "  " << name << " peak " << peak.force << " N at " << peak.angle << " deg, torque " << peak.torque << " N m\n";
    }
    EXPECT_EQ(completions, 1) << "went round the loop";
    ASSERT_NE(world.car(), nullptr);
    for (auto* part : world.car()->GetComponentsInChildren<Tarnwick::Vehicle::VehiclePartCollision>(true)) {
        EXPECT_FALSE(part->broken()) << part->gameObject()->name() << " came off in the loop";
    }
    EXPECT_EQ(world.manager->GameState(), GameManager::GameStates::Running);
    loopToken->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Worlds, LoopAtFullThrottle, ::testing::Values("harbour.json", "canyon.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string file = info.param;
                             return file.substr(0, file.find('.'));
                         });

}  // namespace
