// The real car thrown into a drift on the real physics: the rear wheels' skid detectors
// feed the drifter, whose finished drift is scored by the drift trick ("sweet" and
// points per metre), while the live counter scores the seconds of sliding.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/CarOnTestTrack.h"
#include "content/car/PlayerCar.h"
#include "content/tricks/TrickObjects.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/messages/DisplayTextMessage.h"
#include "game/core/messages/DriftMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "tests/support/TempFolder.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

TEST(CarStunts, AHandbrakeDriftScoresTheDriftTrick) {
    e2etest::CarOnTestTrack track("stuntcar-e2e-drift");
    engine::Runtime& runtime = track.runtime;
    engine::InputSystem& input = *track.input;
    GameManager* manager = track.manager;
    engine::GameObject* car = engine::Instantiate(content::car::PlayerCarTemplate(),
                                                  content::car::CarTestTrack::StraightStart, glm::quat(1, 0, 0, 0));
    content::tricks::BuildTrickDetectors();
    content::tricks::BuildStuntTextCanvas();
    auto* body = car->GetComponent<engine::Rigidbody>();
    auto wheel = [&](const char* name) {
        return car->transform()->Find(std::string("Wheels/") + name)->gameObject()->GetComponent<engine::WheelCollider>();
    };
    std::vector<float> drifts;
    std::vector<std::string> texts;
    auto driftToken = manager->Messenger().Subscribe<DriftMessage>(
        [&](const DriftMessage& m) { drifts.push_back(m.Content().driftDistance); });
    auto textToken = manager->Messenger().Subscribe<DisplayTextMessage>(
        [&](const DisplayTextMessage& m) { texts.push_back(m.Content().message); });
    runtime.RunFrames(25);

    manager->Messenger().Publish(GamestartMessage(manager, 0));
    manager->SetGameState(GameManager::GameStates::Running);
    for (int frame = 0; frame < 600 && glm::length(body->velocity()) * 3.6f < 70.0f; ++frame) {
        input.InjectAxis("Vertical", 1.0f);
        runtime.Frame();
    }
    // Off the throttle, full lock, a short pull of the hand brake: the tail swings out.
    for (int frame = 0; frame < 150; ++frame) {
        input.InjectAxis("Vertical", 0.0f);
        input.InjectAxis("Horizontal", -1.0f);
        runtime.Frame();
        if (frame < 10) {
            for (const char* rear : {"WheelRL", "WheelRR"}) wheel(rear)->SetBrakeTorque(4000.0f);
        }
    }
    input.InjectAxis("Horizontal", 0.0f);
    runtime.RunFor(3.0f);

    ASSERT_FALSE(drifts.empty()) << "the drifter reported no drift";
    std::printf("drifts (m):");
    for (float d : drifts) std::printf(" %.1f", d);
    std::printf("; drift points: %d\n", manager->SessionStats.DriftScore);
    // Each report's points, cut to whole metres, plus the counter's tenths of a second.
    int distancePoints = 0;
    for (float d : drifts) distancePoints += static_cast<int>(d * Common::Score::Drift);
    EXPECT_GE(manager->SessionStats.DriftScore, distancePoints);
    EXPECT_GT(manager->SessionStats.DriftScore, distancePoints) << "the sliding counter added nothing";
    EXPECT_EQ(manager->SessionStats.Score, manager->SessionStats.DriftScore);
    // A drift of more than 12 whole metres is announced.
    bool announced = false;
    for (float d : drifts) announced = announced || static_cast<int>(d) > 12;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "sweet") != texts.end(), announced);
    driftToken->Dispose();
    textToken->Dispose();
    engine::Application::SetPersistentDataPath({});
}
