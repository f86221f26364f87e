// The traffic vehicle on the real physics: pulling away, following its path under each
// end rule, braking for the player's car, dying on its side, forced removal, sounds and
// bad input.

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/Ref.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/core/Destroy.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/vehicle/VehicleController.h"
#include "game/world/Water.h"
#include "tests/game/traffic/TrafficScene.h"

namespace traffictest {
namespace {

using engine::EndOfPathInstruction;

TEST(AutomaticVehicleAngles, RollAndPitchTiltBeyondTenDegreesEitherWay) {
    const struct {
        float angle;
        bool tilted;
    } cases[] = {{0.0f, false},  {10.0f, false}, {11.0f, true},  {349.0f, true}, {350.0f, true},
                 {351.0f, false}, {360.0f, false}, {-11.0f, true}, {-5.0f, false}, {725.0f, false},
                 {90.0f, true},   {180.0f, true}};
    for (const auto& c : cases) EXPECT_EQ(AutomaticVehicle::IsTilted(c.angle), c.tilted) << c.angle;
    EXPECT_FLOAT_EQ(AutomaticVehicle::Clamp0360(725.0f), 5.0f);
    EXPECT_FLOAT_EQ(AutomaticVehicle::Clamp0360(-30.0f), 330.0f);
    EXPECT_FLOAT_EQ(AutomaticVehicle::Clamp0360(360.0f), 0.0f);
}

using AutomaticVehicleDriving = TrafficScene;

TEST_F(AutomaticVehicleDriving, PullsAwayToExactlyItsCruiseSpeed) {
    AutomaticVehicle* car = PlaceCar(StraightPath(-100.0f, 100.0f));
    runtime.Frame();  // starts
    EXPECT_TRUE(static_cast<bool>(car->slowAndRemove));
    float previous = car->currentSpeed;
    ASSERT_TRUE(RunUntil(
        [&] {
            EXPECT_GE(car->currentSpeed, previous);  // only ever faster while pulling away
            previous = car->currentSpeed;
            return !car->slowAndRemove;
        },
        3.0f));
    EXPECT_EQ(car->currentSpeed, car->Speed);
    RunSeconds(1.0f);
    EXPECT_EQ(car->currentSpeed, car->Speed);
    EXPECT_TRUE(car->Alive());
    EXPECT_TRUE(car->IsMoving);
}

TEST_F(AutomaticVehicleDriving, StandsStillWhileTheGameIsPausedAndGoesOnAfter) {
    AutomaticVehicle* car = PlaceCar(StraightPath(-100.0f, 100.0f));
    RunSeconds(0.3f);  // half way to its cruise speed
    const float speed = car->currentSpeed, distance = car->distanceTravelled;
    engine::Time::SetTimeScale(0.0f);
    runtime.RunFrames(100);
    EXPECT_EQ(car->currentSpeed, speed);
    EXPECT_EQ(car->distanceTravelled, distance);
    engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(RunUntil([&] { return !car->slowAndRemove; }, 2.0f));
    EXPECT_EQ(car->currentSpeed, car->Speed);
}

TEST_F(AutomaticVehicleDriving, FollowsItsPathUnderEachEndRule) {
    // A 40 m straight; at 8 m/s the car reaches its end after about 5.5 s.
    const struct {
        EndOfPathInstruction end;
        float expectedX;  // where it is after 8 s (it starts at x = 0)
    } cases[] = {{EndOfPathInstruction::Loop, 20.0f}, {EndOfPathInstruction::Reverse, 20.0f},
                 {EndOfPathInstruction::Stop, 40.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        auto* path = StraightPath(0.0f, 40.0f, 20.0f * static_cast<float>(c.end));
        AutomaticVehicle* car = PlaceCar(path, 0.0f, c.end);
        float lowestX = 1e9f, highestX = -1e9f;
        bool wentBack = false;
        float lastX = 0.0f;
        for (float t = 0.0f; t < 8.0f; t += 0.02f) {
            runtime.Frame();
            const glm::vec3 p = car->transform()->position();
            // On its path, upright, in the path's heading (or against it on the way back).
            EXPECT_LT(glm::length(p - path->path.PointAtDistance(car->distanceTravelled, c.end)), 0.01f);
            EXPECT_FALSE(AutomaticVehicle::IsTilted(car->transform()->eulerAngles().z));
            wentBack = wentBack || (p.x < lastX - 1e-4f && p.x > lastX - 1.0f);  // not the wrap round
            lastX = p.x;
            lowestX = std::min(lowestX, p.x);
            highestX = std::max(highestX, p.x);
        }
        EXPECT_TRUE(car->Alive());
        EXPECT_GT(highestX, 39.9f);  // reached the end
        const glm::vec3 p = car->transform()->position();
        const float expected = c.expectedX;
        // 8 s at 8 m/s, less half of the 0.8 s it took to pull away at 10 m/s².
        const float travelled = car->distanceTravelled;
        EXPECT_NEAR(travelled, 8.0f * car->Speed - 0.5f * (car->Speed / 10.0f) * car->Speed, 0.5f);
        if (c.end == EndOfPathInstruction::Stop) {
            EXPECT_NEAR(p.x, expected, 0.01f);
        } else if (c.end == EndOfPathInstruction::Loop) {
            EXPECT_NEAR(p.x, std::fmod(travelled, 40.0f), 0.01f);
            EXPECT_FALSE(wentBack);
        } else {
            EXPECT_NEAR(p.x, 80.0f - travelled, 0.01f);
            EXPECT_TRUE(wentBack);
            // Facing its way back along the path.
            EXPECT_LT(engine::Rotation::Forward(car->transform()->rotation()).x, -0.99f);
        }
        engine::Destroy(car->gameObject());
        runtime.Frame();
    }
}

TEST_F(AutomaticVehicleDriving, ThePlayersBumpBrakesItToAStandstillThenItPullsAwayAgain) {
    AutomaticVehicle* car = PlaceCar(StraightPath(-200.0f, 200.0f), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return !car->slowAndRemove && car->currentSpeed == car->Speed; }, 3.0f));
    // The player's car waits beside the road, 5 m ahead of where the traffic car will
    // be in one second, and rolls into its side.
    const float meetX = car->transform()->position().x + car->Speed * 1.0f;
    engine::GameObject* player = engine::Instantiate(content::car::PlayerCarTemplate(), {meetX, 0.0f, -6.0f},
                                                     engine::Rotation::Identity());
    runtime.Frame();
    // Rolling freely: no engine, no hand brake.
    player->GetComponent<Tarnwick::Vehicle::VehicleController>()->SetEnabled(false);
    for (auto* wheel : player->GetComponentsInChildren<engine::WheelCollider>()) {
        wheel->SetBrakeTorque(0.0f);
        wheel->SetMotorTorque(0.0f);
    }
    for (auto* body : player->GetComponentsInChildren<engine::Rigidbody>()) body->SetVelocity({0.0f, 0.0f, 5.0f});
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(car->slowAndRemove); }, 2.0f)) << "never bumped";
    EXPECT_TRUE(car->Alive());
    // It brakes to a standstill (the last step may overshoot below zero for one frame
    // before it is set to exactly 0), then pulls away to exactly its cruise speed.
    float lowest = car->currentSpeed;
    bool stood = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            lowest = std::min(lowest, car->currentSpeed);
            stood = stood || car->currentSpeed == 0.0f;
            return !car->slowAndRemove;
        },
        5.0f));
    EXPECT_TRUE(stood);
    EXPECT_GT(lowest, -10.0f * 0.02f - 1e-4f);
    EXPECT_EQ(car->currentSpeed, car->Speed);
    EXPECT_TRUE(car->Alive());
    EXPECT_TRUE(car->IsMoving);
}

TEST_F(AutomaticVehicleDriving, HitsWhileASpeedChangeRunsOrFromIgnoredTagsChangeNothing) {
    AutomaticVehicle* car = PlaceCar(StraightPath(-200.0f, 200.0f));
    runtime.Frame();
    const engine::Coroutine pullingAway = car->slowAndRemove;
    engine::Collision hit;
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->SetTag(Tarnwick::Common::TAG_PLAYER);
    hit.collider = other->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    car->OnCollisionEnter(hit);  // still pulling away: ignored
    EXPECT_EQ(car->slowAndRemove, pullingAway);
    EXPECT_TRUE(car->IsMoving);
    ASSERT_TRUE(RunUntil([&] { return !car->slowAndRemove; }, 3.0f));
    // Cruising now: a listed tag is ignored even when it is "Player".
    car->collidingTags = {Tarnwick::Common::TAG_PLAYER};
    car->OnCollisionEnter(hit);
    EXPECT_FALSE(car->slowAndRemove);
    car->collidingTags.clear();
    car->OnCollisionEnter(hit);
    EXPECT_TRUE(static_cast<bool>(car->slowAndRemove));
    EXPECT_NE(car->slowAndRemove, pullingAway);
}

TEST_F(AutomaticVehicleDriving, APitchTiltHaltsItOnThePathButItStaysAlive) {
    AutomaticVehicle* car = PlaceCar(StraightPath(-200.0f, 200.0f));
    ASSERT_TRUE(RunUntil([&] { return !car->slowAndRemove; }, 3.0f));
    auto* body = car->GetComponent<engine::Rigidbody>();
    body->SetUseGravity(false);  // hold the pitch the test gives it
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    const glm::vec3 euler = car->transform()->eulerAngles();
    car->transform()->SetRotation(engine::Rotation::Euler(15.0f, euler.y, 0.0f));
    runtime.Frame();
    EXPECT_FALSE(car->IsMoving);
    EXPECT_TRUE(car->Alive());
    const float halted = car->distanceTravelled;
    RunSeconds(2.0f);
    EXPECT_EQ(car->distanceTravelled, halted);
    EXPECT_TRUE(car->Alive());
}

TEST_F(AutomaticVehicleDriving, KnockedOnItsSideItDiesAndIsRemovedThreeSecondsLater) {
    AutomaticVehicle* car = PlaceCar(StraightPath(-200.0f, 200.0f));
    engine::Ref<engine::GameObject> carObject = car->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !car->slowAndRemove; }, 3.0f));
    // A hard shove low on its side from the right rolls it over.
    auto* body = car->GetComponent<engine::Rigidbody>();
    body->SetAngularVelocity(car->transform()->forward() * 9.0f);
    body->SetVelocity(body->velocity() + glm::vec3(0.0f, 3.0f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return !car->Alive(); }, 2.0f));
    const float diedAt = engine::Time::time();
    EXPECT_FALSE(car->IsMoving);
    engine::Ref<engine::Animation> removal = car->GetComponentInChildren<engine::Animation>();
    RunUntil([&] { return !car->rb; }, 4.0f);
    EXPECT_NEAR(engine::Time::time() - diedAt, 3.0f, 0.05f);
    EXPECT_TRUE(removal->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return !carObject; }, 2.0f)) << "never taken away";
    EXPECT_NEAR(engine::Time::time() - diedAt, 3.0f + content::traffic::kRemoveSeconds, 0.1f);
}

TEST_F(AutomaticVehicleDriving, ForcedRemovalTakesACruisingVehicleAway) {
    AutomaticVehicle* car = PlaceCar(StraightPath(-200.0f, 200.0f));
    engine::Ref<engine::GameObject> carObject = car->gameObject();
    manager->AutomaticCars() = {"Other", car->gameObject()->tag(), car->gameObject()->tag()};
    ASSERT_TRUE(RunUntil([&] { return !car->slowAndRemove; }, 3.0f));
    car->OnRemove(false);  // cruising: a plain request removes it too
    EXPECT_FALSE(car->Alive());
    EXPECT_EQ(manager->AutomaticCars().size(), 2u);  // one entry of its tag gone
    car->OnRemove(false);  // already dying: refused
    EXPECT_EQ(manager->AutomaticCars().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return !carObject; }, 1.5f));
}

TEST_F(AutomaticVehicleDriving, DrivingIntoWaterRemovesItAndItsSpawnerReplacesIt) {
    auto* path = StraightPath(0.0f, 200.0f);
    auto* spawner = path->gameObject()->AddComponent<PathVehicleSpawner>();
    spawner->Cars = content::traffic::TrafficCarTemplates();
    AutomaticVehicle* car = PlaceCar(path, 0.0f, EndOfPathInstruction::Loop, path->transform());
    engine::Ref<engine::GameObject> carObject = car->gameObject();
    // A flooded stretch of road 20 m ahead: a trigger volume whose top is just above the road.
    engine::GameObject* water = engine::GameObject::Create("Water");
    water->transform()->SetPosition({25.0f, -0.8f, 0.0f});
    water->AddComponent<engine::BoxCollider>(glm::vec3(10.0f, 2.0f, 10.0f))->SetIsTrigger(true);
    water->AddComponent<Tarnwick::Terrain::Water>();
    ASSERT_TRUE(RunUntil([&] { return !car->Alive(); }, 6.0f)) << "drove through the water";
    EXPECT_NEAR(car->transform()->position().x, 20.0f - 1.7f, 1.0f);  // its nose at the water's edge
    ASSERT_TRUE(RunUntil([&] { return !carObject; }, 1.0f));
    // The replacement came 0.1 s after the removal, at the start of the road (out of the
    // camera's view), and has only just pulled away.
    const auto vehicles = path->GetComponentsInChildren<AutomaticVehicle>();
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_LT(vehicles[0]->transform()->position().x, 4.0f);
    EXPECT_TRUE(vehicles[0]->Alive());
}

TEST_F(AutomaticVehicleDriving, OnlyAForcedRemovalTakesAHaltedVehicle) {
    AutomaticVehicle* car = PlaceCar(StraightPath(-200.0f, 200.0f));
    engine::Ref<engine::GameObject> carObject = car->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !car->slowAndRemove; }, 3.0f));
    car->IsMoving = false;  // halted, as a pitch tilt leaves it
    car->OnRemove(false);
    EXPECT_TRUE(car->Alive());
    EXPECT_TRUE(static_cast<bool>(car->rb));
    car->OnRemove(true);  // what the water does
    EXPECT_FALSE(car->Alive());
    runtime.Frame();
    EXPECT_FALSE(car->rb);
    ASSERT_TRUE(RunUntil([&] { return !carObject; }, 1.5f));
}

TEST_F(AutomaticVehicleDriving, PlaysItsFamilysSoundNowAndThenAndStopsWhenDead) {
    std::vector<std::pair<const engine::Object*, engine::AudioClip*>> played;
    auto token = manager->Messenger().Subscribe<Tarnwick::AudioSourceMessage>(
        [&](const Tarnwick::AudioSourceMessage& m) { played.emplace_back(m.Sender(), m.Content().audioClip); });
    AutomaticVehicle* car = PlaceCar(StraightPath(-200.0f, 200.0f));
    engine::GameObject* boatObject = engine::Instantiate(content::traffic::TrafficBoatTemplate(), {0, 0, 50},
                                                         engine::Rotation::Identity());
    auto* boat = boatObject->GetComponent<AutomaticVehicle>();
    RunSeconds(31.0f);  // at least two pauses of 5..15 s each
    int carSounds = 0, boatSounds = 0;
    for (const auto& [sender, clip] : played) {
        if (sender == car) {
            ++carSounds;
            EXPECT_TRUE(clip == audio->AutomaticCarClips[0] || clip == audio->AutomaticCarClips[1]);
        } else if (sender == boat) {
            ++boatSounds;
            EXPECT_TRUE(clip == audio->AutomaticBoatClips[0] || clip == audio->AutomaticBoatClips[1]);
        }
    }
    EXPECT_GE(carSounds, 2);
    EXPECT_LE(carSounds, 6);
    EXPECT_GE(boatSounds, 2);
    // An empty sound list plays nothing and the schedule goes on; a dead car schedules no more.
    audio->AutomaticCarClips.clear();
    played.clear();
    RunSeconds(16.0f);
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.first == car; }), 0);
    SetTrafficClips();
    RunSeconds(16.0f);
    EXPECT_GE(std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.first == car; }), 1);
    token->Dispose();
}

TEST_F(AutomaticVehicleDriving, WithoutAPathItStandsStillReportsOnceAndTheRestDrives) {
    AutomaticVehicle* lost = PlaceCar(nullptr);
    AutomaticVehicle* driver = PlaceCar(StraightPath(-200.0f, 200.0f, 30.0f));
    const glm::vec3 start = lost->transform()->position();
    RunSeconds(3.0f);
    EXPECT_EQ(CrashLines("has no path"), 1);
    EXPECT_LT(glm::length(lost->transform()->position() - start), 0.05f);
    EXPECT_TRUE(lost->IsMoving);
    EXPECT_TRUE(lost->Alive());
    EXPECT_GT(driver->distanceTravelled, 15.0f);
    // It still dies and goes like the others.
    engine::Ref<engine::GameObject> lostObject = lost->gameObject();
    lost->OnRemove(true);
    EXPECT_TRUE(RunUntil([&] { return !lostObject; }, 1.5f));
}

TEST_F(AutomaticVehicleDriving, WithoutARemovalAnimationItGoesAtOnceAndIsStillReplaced) {
    auto* path = StraightPath(-200.0f, 200.0f);
    auto* spawner = path->gameObject()->AddComponent<PathVehicleSpawner>();
    spawner->Cars = content::traffic::TrafficCarTemplates();
    AutomaticVehicle* car = PlaceCar(path, 0.0f, EndOfPathInstruction::Loop, path->transform());
    engine::Ref<engine::GameObject> carObject = car->gameObject();
    runtime.Frame();
    engine::Destroy(car->GetComponentInChildren<engine::Animation>());
    runtime.Frame();
    car->OnRemove(true);
    runtime.Frame();
    EXPECT_FALSE(carObject);
    EXPECT_EQ(CrashLines("has no removal animation"), 1);
    // The replacement arrives 0.1 s later at the spawn point, which nothing blocks now.
    ASSERT_TRUE(RunUntil([&] { return path->GetComponentsInChildren<AutomaticVehicle>().size() == 1; }, 0.5f));
}

}  // namespace
}  // namespace traffictest
