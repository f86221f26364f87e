// The real player's car driven through the Harbour world on the real physics: each
// piece does what a player expects of it.

#include <gtest/gtest.h>

#include <fstream>

#include "WorldFixture.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Analytics.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messages/BoostMessage.h"
#include "game/core/messages/LoopTheLoopTriggerMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/vehicle/VehicleController.h"
#include "game/world/TerrainProp.h"
#include "game/world/TerrainPropSpeedKill.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/ToiletRollCollider.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;
using worldtest::Ahead;
using worldtest::WorldFixture;

namespace {

// Drives the player's car at named pieces of the Harbour world and checks what comes of it:
// messages, session stats, sounds, game state and the objects left in the scene. The usual path is
// to load the world, look up a piece, place the car before it, start the run and drive; two tests
// instead announce that the loading screen has closed, so that the game gives the car a spawn
// point and spreads the power-ups. Subscriptions are made before the event they listen for and
// disposed at the end. Extra frames after an event give delayed effects time to show, and a repeat
// time to spoil a "once" check.
engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }

// A count for this moment only: particles die, so a caller looking for a burst has to sample over
// many frames and keep the highest value. The object must exist, as it is dereferenced unchecked.
int LiveParticles(engine::GameObject* under) {
    int count = 0;
    for (auto* system : under->GetComponentsInChildren<engine::ParticleSystem>()) count += system->particleCount();
    return count;
}

}  // namespace

TEST(CarInTheWorld, OverARampItAsksForABoostAndFiresTheConfetti) {
    WorldFixture world("harbour.json");
    const auto& ramp = world.Piece("JumpRamp");
    std::vector<Common::BoostType> boosts;
    // The list is captured by reference, so the subscription has to be disposed before the list
    // goes out of scope.
    auto token = world.manager->Messenger().Subscribe<BoostMessage>([&](const BoostMessage& m) { boosts.push_back(m.Content()); });
    world.PlaceCar(Ahead(ramp.position, ramp.yaw, -30.0f), ramp.yaw);
    world.StartRun();
    int confetti = 0;
    // The callback only watches: it keeps the peak particle count and returns false, so it never
    // asks the drive to end early.
    world.DriveTo(Ahead(ramp.position, ramp.yaw, 30.0f), 50.0f, 4.0f, 400, [&] {
        confetti = std::max(confetti, LiveParticles(Find("/World/JumpRamp")));
        return false;
    });
    // Asserted first because the next checks index the list. The order counts too: the start has
    // to come before the end.
    ASSERT_EQ(boosts.size(), 2u) << "one boost start and one end";
    EXPECT_EQ(boosts[0], Common::BoostType::BoostStart);
    EXPECT_EQ(boosts[1], Common::BoostType::BoostEnd);
    EXPECT_GT(confetti, 10) << "the lip's confetti fired";
    EXPECT_EQ(world.SoundsOf(world.audio->RampParticles), 1);
    EXPECT_EQ(world.manager->GameState(), GameManager::GameStates::Running);
    token->Dispose();
}

TEST(CarInTheWorld, RoundTheLoopTheLoopTheLoopTrickScores) {
    WorldFixture world("harbour.json");
    const auto& loop = world.Piece("Loop");
    // The approach has its own heading, worked out from the loop, because the track leaves the
    // loop shifted sideways from where it enters. The piece's plain yaw would not allow for that.
    const float heading = content::world::LoopApproachYaw(loop);
    int completions = 0;
    auto token = world.manager->Messenger().Subscribe<LoopTheLoopTriggerMessage>([&](const LoopTheLoopTriggerMessage& m) {
        // Other loop trigger messages may arrive on the way round; only the completed one is
        // counted.
        if (m.Content() == Common::RampLoopType::LoopComplete) ++completions;
    });
    world.PlaceCar(Ahead(loop.position, heading, -80.0f), heading);  // on the run-up
    world.StartRun();
    float highest = 0.0f;
    // Straight at the entry, then full throttle with the wheel held straight: the
    // approach heading carries the car along the loop's sideways shift.
    const glm::vec3 runUp = Ahead(loop.position, heading, -80.0f);
    world.FollowLine(runUp, heading, 77.0f, 90.0f);
    world.input->InjectAxis("Horizontal", 0.0f);
    world.input->InjectAxis("Vertical", 1.0f);
    // Height is sampled every frame since the top is passed in a moment and the car is low again
    // by the end.
    for (int frame = 0; frame < 130; ++frame) {
        highest = std::max(highest, world.car()->transform()->position().y);
        world.runtime.Frame();
    }
    world.Coast(80);
    // A circle of radius 10 tops out at 20, so the car must have been above 17. One that climbs
    // the wall and drops back stays below that.
    EXPECT_GT(highest, loop.radius * 1.7f) << "the car went over the top";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.manager->SessionStats.LoopTheLoopScore, Common::Score::LoopTheLoop);
    EXPECT_EQ(world.manager->GameState(), GameManager::GameStates::Running) << "the car survived the loop";
    token->Dispose();
}

TEST(CarInTheWorld, DrivingUnderTheRaisedRampScoresOnce) {
    WorldFixture world("harbour.json");
    const auto& ramp = world.Piece("UnderRamp");
    // Across the ramp's high half, from one side to the other.
    const glm::vec3 under = Ahead(ramp.position, ramp.yaw, ramp.size.z * 0.72f);
    // With a ramp yaw of 0 the car starts 25 to the side at heading -90 and faces 90, so it
    // crosses under the ramp at right angles and ends 25 beyond it, 50 in all.
    world.PlaceCar(Ahead(under, ramp.yaw - 90.0f, 25.0f), ramp.yaw + 90.0f);
    world.StartRun();
    world.DriveTo(Ahead(under, ramp.yaw + 90.0f, 25.0f), 40.0f, 3.0f, 600);
    world.Coast(50);
    // Equal to a single award, so a second one for the same pass would fail.
    EXPECT_EQ(world.manager->SessionStats.UnderScore, Common::Score::Under);
    EXPECT_EQ(world.manager->GameState(), GameManager::GameStates::Running);
}

TEST(CarInTheWorld, ACrateHitBreaksAndBurstsOnceWithItsSound) {
    WorldFixture world("harbour.json");
    const auto& crate = world.Piece("Crate0");
    engine::GameObject* prop = Find("/World/Crate0/Crate0Prop");
    ASSERT_NE(prop, nullptr);
    // From the south, a little to the west, so the car runs on past the other crates.
    const glm::vec3 line = crate.position + glm::vec3(-0.8f, 0.0f, 0.0f);
    world.PlaceCar(Ahead(line, 0.0f, -25.0f), 0.0f);
    world.StartRun();
    // The drive ends as soon as the crate breaks, which leaves the broken pieces to be counted
    // before the delay runs out and they are removed.
    world.DriveTo(line, 30.0f, 1.0f, 300, [&] { return !prop->GetComponent<Tarnwick::Terrain::TerrainProp>()->alive; });
    auto* terrainProp = prop->GetComponent<Tarnwick::Terrain::TerrainProp>();
    ASSERT_FALSE(terrainProp->alive) << "the crate was hit";
    int activePieces = 0;
    for (engine::Transform* piece : prop->transform()->children()) activePieces += piece->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_GE(activePieces, 4) << "its broken pieces show";
    // Turns the delay into frames of 0.02 s and adds 20 to spare: a delay of 3 s gives 150 + 20 =
    // 170 frames.
    world.Coast(static_cast<int>(terrainProp->Delay / 0.02f) + 20);
    EXPECT_EQ(Find("/World/Crate0"), nullptr) << "the crate is gone";
    EXPECT_EQ(world.manager->SessionStats.TerrainPropScore, Common::Score::TerrainProp);
    EXPECT_EQ(world.SoundsOf(world.audio->ObstacleExplosion), 1);
    EXPECT_NE(Find("PropBurst"), nullptr) << "the burst particles appeared";
}

// Broken by the car, a barrel waits its delay; a piece of it flung past 20 m/s bursts it
// a tenth of a second later, scoring once.
TEST(CarInTheWorld, ABrokenBarrelFlungTooFastBurstsATenthOfASecondLater) {
    WorldFixture world("harbour.json");
    const auto& barrel = world.Piece("Barrel0");
    engine::GameObject* prop = Find("/World/Barrel0/Barrel0Prop");
    ASSERT_NE(prop, nullptr);
    auto* terrainProp = prop->GetComponent<Tarnwick::Terrain::TerrainProp>();
    auto* speedKill = prop->GetComponent<Tarnwick::Terrain::TerrainPropSpeedKill>();
    ASSERT_NE(speedKill, nullptr);
    const glm::vec3 line = barrel.position + glm::vec3(-0.4f, 0.0f, 0.0f);
    world.PlaceCar(Ahead(line, 0.0f, -20.0f), 0.0f);
    world.StartRun();
    world.DriveTo(line, 25.0f, 1.0f, 300, [&] { return !terrainProp->alive; });
    ASSERT_FALSE(terrainProp->alive) << "the barrel was hit";
    world.Coast(5);
    // The starting point for the fling: had the first hit already set this off, the check after
    // the fling would prove nothing.
    ASSERT_FALSE(speedKill->sentMessage()) << "a slow hit leaves it to its delay";
    engine::Rigidbody* piece = nullptr;
    // Looks for the highest piece that is active and has a body of its own; children without one
    // can't be given a velocity.
    for (engine::Transform* child : prop->transform()->children()) {
        auto* body = child->gameObject()->GetComponent<engine::Rigidbody>();
        if (!body || !child->gameObject()->activeInHierarchy()) continue;
        if (!piece || child->position().y > piece->transform()->position().y) piece = body;  // the one on top
    }
    ASSERT_NE(piece, nullptr) << "the barrel came apart into pieces";
    // The speed is the root of 26² + 10², about 27.9 m/s, so it is still well over 20 after the
    // two frames that follow.
    piece->SetVelocity({0.0f, 26.0f, 10.0f});  // flung up and away, clear of the other pieces
    world.Coast(2);
    EXPECT_TRUE(speedKill->sentMessage());
    // With the two frames before, 0.2 s have passed since the fling: more than the tenth of a
    // second the burst takes.
    world.Coast(8);  // 0.16 s
    EXPECT_EQ(Find("/World/Barrel0"), nullptr) << "burst long before its " << terrainProp->Delay << " s delay";
    world.Coast(static_cast<int>(terrainProp->Delay / 0.02f));
    // Read only after the barrel's full ordinary delay has passed as well, so a second burst from
    // that delay would show up as a doubled score.
    EXPECT_EQ(world.manager->SessionStats.TerrainPropScore, Common::Score::TerrainProp) << "once";
}

TEST(CarInTheWorld, DrivingIntoThePondEndsTheRunInTheWater) {
    WorldFixture world("harbour.json");
    // Sends the events to this test's own folder, so the file read at the end holds this run's
    // events.
    engine::services::Analytics::SetFolder(world.folder.Path());
    const auto& pond = world.Piece("Pond");
    // The factor (1, 0, 1) sets the height to zero, whatever the pond's own height: (5, -2, 40)
    // becomes (5, 0, 40). The car starts 40 from the pond and faces back towards it.
    world.PlaceCar(Ahead(pond.position, 0.0f, 40.0f) * glm::vec3(1, 0, 1), 180.0f);
    world.StartRun();
    bool sawWater = false;
    world.DriveTo(pond.position, 40.0f, 2.0f, 600, [&] {
        // Kept once true, because the water state gives way to the dead one and would be gone by
        // the time the drive ends.
        sawWater = sawWater || world.manager->GameState() == GameManager::GameStates::Water;
        return world.manager->GameState() == GameManager::GameStates::Dead;
    });
    world.Coast(20);
    EXPECT_TRUE(sawWater) << "the water state came first";
    EXPECT_EQ(world.manager->GameState(), GameManager::GameStates::Dead);
    EXPECT_EQ(world.manager->SessionStats.Reason, EndReason::Drowned);
    EXPECT_GE(world.SoundsOf(world.audio->WaterSplash), 1);
    // At least, not exactly: points won on the way to the water may be in the total.
    EXPECT_GE(world.manager->SessionStats.Score, Common::Score::Water);
    // Ends the redirection before the file is read, so later events don't go into this folder.
    engine::services::Analytics::SetFolder({});
    std::ifstream events(world.folder.Path() + "/analytics.jsonl");
    std::string line, kill;
    while (std::getline(events, line)) {
        // The last matching line wins. If none was written, the string stays empty and the check
        // below fails.
        if (line.find("killbody") != std::string::npos) kill = line;
    }
    EXPECT_NE(kill.find("Water"), std::string::npos) << "the kill's reason is the water: " << kill;
}

TEST(CarInTheWorld, APowerUpIsCollectedActsAndComesBackOnAnotherPoint) {
    WorldFixture world("harbour.json");
    // Enough points for the car and for several power-ups of each kind; with 6 the sum further
    // down gives (6 - 1) / 2 = 2 for each.
    ASSERT_GE(world.manager->spawnPoints().size(), 6u);
    // The car takes a point as the loading screen closes; the run spreads the power-ups.
    world.manager->Messenger().Publish(ButtonEventMessage(world.manager, Common::ButtonType::LoadingScreenClose));
    world.runtime.RunFrames(40);
    world.StartRun();
    world.runtime.RunFrames(40);
    std::vector<PowerUpMessageBody> messages;
    auto token = world.manager->Messenger().Subscribe<PowerUpMessage>([&](const PowerUpMessage& m) { messages.push_back(m.Content()); });
    engine::GameObject* boost = Find("PowerUpBoost");
    ASSERT_NE(boost, nullptr) << "boosts were spread over the points";
    const glm::vec3 at = boost->transform()->position();
    // Stops at the first message, so the boost is checked on the car while it still acts. The
    // removal message is waited for afterwards.
    world.DriveTo(at, 35.0f, 0.5f, 900, [&] { return !messages.empty(); });
    ASSERT_NE(world.car(), nullptr);
    EXPECT_TRUE(world.car()->GetComponent<Tarnwick::Vehicle::VehicleController>()->BoostSpeedEnabled())
        << "the boost acts on the car";
    world.runtime.RunFrames(30);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].Type, Common::PowerUpType::Boost);
    EXPECT_EQ(messages[1].Type, Common::PowerUpType::BoostRemoved);
    EXPECT_GE(world.SoundsOf(world.audio->PickupCollected), 1);
    // The replacement stands on another spawn point.
    int boosts = 0;
    bool replacedElsewhere = false;
    for (const auto& object : world.runtime.scene().objects()) {
        // Destroyed objects can still be in the scene's list; counting them would take the
        // collected boost for a live one.
        if (object->name() != "PowerUpBoost" || object->IsDestroyed()) continue;
        ++boosts;
        const glm::vec3 p = object->transform()->position();
        if (p.x != at.x || p.z != at.z) replacedElsewhere = true;
    }
    // One point is left out and the rest are shared between two kinds, rounded down: 8 points give
    // (8 - 1) / 2 = 3, and a PowerUpCount of 2 would cap that at 2. The same number after the
    // pickup as before means one replacement, neither none nor two.
    const int perKind = std::min(world.manager->PowerUpCount, (static_cast<int>(world.manager->spawnPoints().size()) - 1) / 2);
    EXPECT_EQ(boosts, perKind) << "the collected power-up was replaced once";
    EXPECT_TRUE(replacedElsewhere);
    token->Dispose();
}

TEST(CarInTheWorld, TheRockingBridgeSwingsOnItsHingeAndCarriesTheCarAcross) {
    WorldFixture world("harbour.json");
    const auto& bridge = world.Piece("RockingBridge");
    engine::GameObject* deck = Find("/World/RockingBridge/Deck");
    engine::GameObject* drive = Find("/World/RockingBridge/DeckDrive");
    ASSERT_TRUE(deck && drive);
    // Euler angles run from 0 to 360, so a tilt just below level reads as nearly a full turn. This
    // brings it back to a signed angle: 350 becomes -10, and 10 stays 10.
    auto tilt = [](engine::GameObject* o) {
        const float x = engine::Rotation::EulerAngles(o->transform()->rotation()).x;
        return x > 180.0f ? x - 360.0f : x;
    };
    float lowest = 0.0f, worstLag = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        world.runtime.Frame();
        lowest = std::min(lowest, tilt(deck));
        // The first 21 frames are left out, so the deck has time to catch up with its drive before
        // the lag counts.
        if (frame > 20) worstLag = std::max(worstLag, std::abs(tilt(deck) - tilt(drive)));
    }
    // With a range of 10 the deck must tilt beyond -8 at some point.
    EXPECT_LT(lowest, -bridge.range * 0.8f) << "the deck rocks down";
    EXPECT_LT(worstLag, 1.0f) << "and follows its drive";
    // Half the deck's thickness below 1.6: a deck 0.4 thick has its middle at 1.4. Read after all
    // the rocking, so a hinge that lets the deck sag or drift would show.
    EXPECT_NEAR(deck->transform()->position().y, 1.6f - bridge.size.y * 0.5f, 0.05f) << "on its axle";

    // The car comes only now, so its weight had no part in the tilt and lag measured above.
    world.PlaceCar(Ahead(bridge.position, bridge.yaw, -30.0f), bridge.yaw);
    world.StartRun();
    const glm::vec3 farBank = Ahead(bridge.position, bridge.yaw, 17.0f);
    EXPECT_TRUE(world.DriveTo(farBank, 40.0f, 2.5f, 400)) << world.Where();
    // Time for a car that slipped off near the end to reach the water before the state is read.
    world.Coast(30);
    EXPECT_EQ(world.manager->GameState(), GameManager::GameStates::Running) << "across, not in the canal";
}

TEST(CarInTheWorld, ARepairKitReplacesADamagedCarWithAFreshOne) {
    WorldFixture world("harbour.json");
    world.manager->Messenger().Publish(ButtonEventMessage(world.manager, Common::ButtonType::LoadingScreenClose));
    world.runtime.RunFrames(40);
    world.StartRun();
    world.runtime.RunFrames(40);
    // Held by a Ref because it is compared after the game has put another car in its place.
    engine::Ref<engine::GameObject> damaged(world.car());
    // The hood is taken off by message instead of a crash, so the damage is the same each time and
    // the car can still drive to the kit.
    world.manager->Messenger().Publish(BodyPartMessageRemove(world.manager, std::string("Hood")));
    world.runtime.RunFrames(2);
    auto* controller = world.car()->GetComponent<Tarnwick::Vehicle::VehicleController>();
    ASSERT_TRUE(controller->IsDamaged()) << "the hood came off";
    engine::GameObject* kit = Find("PowerUpPartFix");
    ASSERT_NE(kit, nullptr);
    const glm::vec3 at = kit->transform()->position();
    // Ends when the manager's car is another one; reaching the kit alone is not enough.
    world.DriveTo(at, 30.0f, 0.5f, 900, [&] { return world.car() != damaged.Get(); });
    world.runtime.RunFrames(5);
    ASSERT_NE(world.car(), nullptr);
    EXPECT_NE(world.car(), damaged.Get()) << "a fresh car took the damaged one's place";
    EXPECT_FALSE(world.car()->GetComponent<Tarnwick::Vehicle::VehicleController>()->IsDamaged());
    // Measured on the ground plane only, as the new car may stand at another height than the kit:
    // offsets of 1 and 2 give about 2.24, within the limit.
    EXPECT_LT(glm::length(glm::vec2(world.car()->transform()->position().x - at.x, world.car()->transform()->position().z - at.z)),
              3.0f)
        << "where the kit stood";
    EXPECT_EQ(world.SoundsOf(world.audio->RepairSpawn), 1);
}

TEST(CarInTheWorld, ThroughTheToiletRollGateScoresFiftyOnce) {
    WorldFixture world("harbour.json");
    const auto& gate = world.Piece("ToiletRollGate");
    world.PlaceCar(Ahead(gate.position, gate.yaw, -15.0f), gate.yaw);
    world.StartRun();
    world.DriveTo(Ahead(gate.position, gate.yaw, 6.0f), 30.0f, 1.5f, 300);
    // Full reverse on the throttle axis once the car is through, so it slows down instead of
    // running on into other scoring pieces.
    world.input->InjectAxis("Vertical", -1.0f);
    world.runtime.RunFrames(40);
    // Compares the whole score, so a second award from the gate, or points from anything else,
    // would fail it.
    EXPECT_EQ(world.manager->SessionStats.Score, Tarnwick::Terrain::ToiletRollCollider::Points);
}
