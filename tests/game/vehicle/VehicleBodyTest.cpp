/*
 * Follows the car body's bookkeeping of its parts from registration through single losses to the
 * death of the car and the end screen. Parts are lost in two ways: a physical blow that breaks a
 * joint, or a removal message published directly. The game state set before a message for the
 * whole car decides how it dies: Water keeps it in one piece, GameRestart bursts it. Recorders
 * subscribed after the car has spawned collect the resulting messages, and the tests compare their
 * order and number. Messages take effect while they are published, so many checks follow without a
 * frame in between.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CarTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Renderer.h"
#include "game/core/messages/BodyPartMessageDisplay.h"
#include "game/core/messages/BodyPartMessageRegister.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/CameraMessage.h"

namespace {

using namespace cartest;
using content::car::CarTestTrack;
using Tarnwick::Common;
using Tarnwick::Vehicle::VehiclePartCollision;
using namespace Tarnwick::Messages;
using Kill = Common::BodyPartKillType;

// Adds to the scene a spawned car, references to its parts and one recorder for each message type
// the tests look at.
class VehicleBodyTest : public CarScene {
protected:
    // The order matters: the base creates the manager, the car must exist before its parts can be
    // looked up, and the recorders come last so that they hold just what the test itself causes.
    void SetUp() override {
        CarScene::SetUp();
        SpawnCar(CarTestTrack::StraightStart);
        for (const char* name : content::car::kPartNames) parts.emplace_back(Part(name)->GetComponent<VehiclePartCollision>());
        kills = std::make_unique<Recorder<BodyPartKillMessage>>(*manager);
        removes = std::make_unique<Recorder<BodyPartMessageRemove>>(*manager);
        displays = std::make_unique<Recorder<BodyPartMessageDisplay>>(*manager);
        cameras = std::make_unique<Recorder<CameraMessage>>(*manager);
        buttons = std::make_unique<Recorder<ButtonEventMessage>>(*manager);
    }

    // Searches the stored references instead of the car's children, so a part is still found after
    // it has left the car. An unknown name gives null, which Knock doesn't check for.
    VehiclePartCollision* PartNamed(const std::string& name) const {
        for (const auto& part : parts) {
            if (part && part->gameObject()->name() == name) return part.Get();
        }
        return nullptr;
    }
    // A blow the part's joint cannot hold: the physics breaks it in the next step.
    void Knock(const std::string& name) {
        // Only this part gets the 30 m/s upwards, so its joint has to take the whole difference to
        // the standing car.
        PartNamed(name)->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 30.0f, 0.0f});
        runtime.Frame();
    }
    // Reports a loss by message alone, without a blow to the joint. The name can also be
    // MESSAGE_ALL, which ends the whole car.
    void Remove(const std::string& name) { manager->Messenger().Publish(BodyPartMessageRemove(manager, name)); }
    int KillbodyEvents(std::string* reason = nullptr) const {
        int n = 0;
        for (const auto& e : engine::services::Analytics::Events()) {
            if (e.name != Common::Analytics::KillBody) continue;
            ++n;
            // Yields the first parameter as "key=value", for example "reason=Water". With several
            // events the last one wins; with none the caller's string stays as it was.
            if (reason && !e.parameters.empty()) *reason = e.parameters[0].first + "=" + e.parameters[0].second;
        }
        return n;
    }
    int Count(Kill kind) const {
        const auto v = kills->values();
        return static_cast<int>(std::count(v.begin(), v.end(), kind));
    }
    // A part that breaks off is detached from its parent and becomes a root object, so a null
    // parent means it has left.
    bool OnCar(const VehiclePartCollision* part) const { return part->transform()->parent() != nullptr; }

    // Filled while each part is still on the car, because Part() searches the car's children and
    // would miss one that has flown off.
    std::vector<engine::Ref<VehiclePartCollision>> parts;
    std::unique_ptr<Recorder<BodyPartKillMessage>> kills;
    std::unique_ptr<Recorder<BodyPartMessageRemove>> removes;
    std::unique_ptr<Recorder<BodyPartMessageDisplay>> displays;
    std::unique_ptr<Recorder<CameraMessage>> cameras;
    std::unique_ptr<Recorder<ButtonEventMessage>> buttons;
};

TEST_F(VehicleBodyTest, EveryPartRegistersWithTheBody) {
    EXPECT_EQ(body->bodyPartsCount, 11);
    // The vectors are compared element by element, so the parts also have to register in the order
    // of kPartNames.
    EXPECT_EQ(body->bodyParts, std::vector<std::string>(content::car::kPartNames.begin(), content::car::kPartNames.end()));
    EXPECT_FALSE(body->IsDamaged());
}

TEST_F(VehicleBodyTest, PartKnockedOffAnnouncesItsLossAndFliesAway) {
    StartRun();
    Knock("Hood");
    VehiclePartCollision* hood = PartNamed("Hood");
    EXPECT_EQ(removes->values(), std::vector<std::string>{"Hood"});
    EXPECT_EQ(displays->values(), std::vector<std::string>{""});
    EXPECT_TRUE(hood->broken());
    EXPECT_FALSE(OnCar(hood));
    EXPECT_TRUE(hood->IsAlive) << "a crash is no kill order";
    EXPECT_EQ(body->removedBodyParts, std::vector<std::string>{"Hood"});
    EXPECT_EQ(body->bodyParts.size(), 10u);
    EXPECT_TRUE(body->IsDamaged());
    EXPECT_TRUE(controller->IsDamaged());
    EXPECT_EQ(manager->GameState(), States::Running);
    runtime.Frame();
    EXPECT_EQ(hood->GetComponent<engine::FixedJoint>(), nullptr) << "the broken joint is gone";
}

TEST_F(VehicleBodyTest, WheelHeldByTwoPartsStaysUntilTheSecondBreaks) {
    StartRun();
    engine::WheelCollider* shared = Wheel("WheelFL");  // FenderFL and BumperFront
    engine::WheelCollider* single = Wheel("WheelFR");  // FenderFR only
    // Fetched while the wheel is whole, to be checked later as a free body.
    engine::GameObject* sharedModel = shared->transform()->GetChild(0)->gameObject();

    Knock("FenderFL");
    EXPECT_NE(shared->transform()->parent(), nullptr);
    EXPECT_TRUE(shared->enabled());
    // The broken part lets go of the wheel while the other keeps its hold; the wheel leaves when
    // its last holder breaks.
    EXPECT_FALSE(PartNamed("FenderFL")->AttachedWheel);
    EXPECT_TRUE(PartNamed("BumperFront")->AttachedWheel);

    Knock("BumperFront");
    EXPECT_EQ(shared->transform()->parent(), nullptr);
    EXPECT_FALSE(shared->enabled());
    auto* flying = sharedModel->GetComponent<engine::Rigidbody>();
    ASSERT_NE(flying, nullptr) << "the wheel model flies off on a body of its own";
    // The wheel model takes its mass from the part whose loss set it free, here the bumper and not
    // the fender that broke first.
    EXPECT_FLOAT_EQ(flying->mass(), PartNamed("BumperFront")->GetComponent<engine::Rigidbody>()->mass());
    EXPECT_NE(sharedModel->GetComponent<engine::BoxCollider>(), nullptr);

    Knock("FenderFR");
    EXPECT_EQ(single->transform()->parent(), nullptr) << "only one part held it";
    EXPECT_TRUE(engine::services::CrashReport::Entries().empty());
}

TEST_F(VehicleBodyTest, AntennaBreaksAwayWithItsPart) {
    StartRun();
    engine::GameObject* antenna = PartNamed("Roof")->AttachedAntenna.Get();
    ASSERT_NE(antenna, nullptr);
    // The antenna's collider is off while it is mounted and is switched on when it breaks away.
    EXPECT_FALSE(antenna->GetComponent<engine::BoxCollider>()->enabled());
    Knock("Roof");
    EXPECT_EQ(antenna->transform()->parent(), nullptr);
    EXPECT_TRUE(antenna->GetComponent<engine::BoxCollider>()->enabled());
    runtime.Frame();
    EXPECT_EQ(antenna->GetComponent<engine::HingeJoint>(), nullptr);
}

// True when every renderer under the object shows through walls; false when none does.
std::optional<bool> ShowsThrough(const engine::GameObject& object) {
    std::optional<bool> all;
    for (const auto* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) {
        // Mixed renderers give no value, and so does an object without renderers; neither equals
        // true or false, so both fail the comparisons in the test below.
        if (all && *all != renderer->silhouetteWhenHidden()) return std::nullopt;
        all = renderer->silhouetteWhenHidden();
    }
    return all;
}

TEST_F(VehicleBodyTest, PiecesThatLeaveTheCarNoLongerShowThroughWalls) {
    StartRun();
    engine::GameObject* root = body->transform()->root()->gameObject();
    ASSERT_EQ(ShowsThrough(*root), true) << "the whole car shows through";
    // Looked up before the knocks: Wheel() searches below the car and would return null once the
    // wheel has been detached.
    engine::GameObject* wheel = Wheel("WheelFR")->gameObject();
    engine::GameObject* antenna = PartNamed("Roof")->AttachedAntenna.Get();
    Knock("FenderFR");
    Knock("Roof");
    for (engine::GameObject* gone : {PartNamed("FenderFR")->gameObject(), wheel, PartNamed("Roof")->gameObject(), antenna}) {
        EXPECT_EQ(ShowsThrough(*gone), false) << gone->name();
        for (const auto* renderer : gone->GetComponentsInChildren<engine::Renderer>(true)) {
            EXPECT_TRUE(renderer->keepsSilhouettesOff()) << gone->name() << ": lying on the wreck, it stays clear";
        }
    }
    // The lost pieces are no longer below the root, so this covers just what stayed attached.
    EXPECT_EQ(ShowsThrough(*root), true) << "what is still on the car keeps it";
}

TEST_F(VehicleBodyTest, CarDiesOnceFewerThanAThirdOfItsPartsRemain) {
    StartRun();
    runtime.Frame();
    // Noted before the losses, to compare with the place where the orbit target is left.
    const glm::vec3 where = car->transform()->position();
    // Eleven parts: 11 / 3 > 3, so the eighth loss (three left) is the last.
    for (int i = 0; i < 7; ++i) Remove(content::car::kPartNames[static_cast<std::size_t>(i)]);
    EXPECT_EQ(manager->GameState(), States::Running);
    EXPECT_EQ(body->bodyParts.size(), 4u);
    EXPECT_TRUE(kills->entries.empty());
    // The share has to be fractional: 11 / 3 is about 3.67, which is above the three parts left.
    // Whole-number division would give 3, and the car would live on.
    Remove(content::car::kPartNames[7]);

    EXPECT_EQ(manager->GameState(), States::Dead);
    EXPECT_EQ(kills->values(), (std::vector<Kill>{Kill::ForceKillNoMessage, Kill::PlayerDead}));
    std::string reason;
    EXPECT_EQ(KillbodyEvents(&reason), 1);
    // The event carries the game state in which the car died, not the text shown on the end
    // screen.
    EXPECT_EQ(reason, "reason=Running");
    for (const auto& part : parts) {
        EXPECT_FALSE(part->IsAlive) << part->gameObject()->name();
        EXPECT_FALSE(OnCar(part.Get())) << "the rest fly off: " << part->gameObject()->name();
    }
    // These eight are the messages this test published; the three parts that were still on add
    // none.
    EXPECT_EQ(removes->size(), 8u) << "the last parts go silently";
    EXPECT_EQ(glm::length(carBody->velocity()), 0.0f);

    ASSERT_TRUE(body->toOrbit);
    EXPECT_EQ(body->toOrbit->name(), "deadplayer");
    // Without a parent the orbit target stays active when the car is deactivated at the end of the
    // sequence.
    EXPECT_EQ(body->toOrbit->transform()->parent(), nullptr);
    EXPECT_LT(glm::distance(body->toOrbit->transform()->position(), where), 0.05f);

    // One second later: the cameras go to the wreck and the end screen opens.
    const float death = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !cameras->entries.empty(); }, 2.0f));
    EXPECT_NEAR(cameras->entries[0].time - death, 1.0f, 0.021f);
    EXPECT_EQ(cameras->values(), std::vector<std::string>{"deadplayer"});
    ASSERT_EQ(buttons->size(), 1u);
    EXPECT_EQ(buttons->entries[0].value, Common::ButtonType::EndScreenStart);
    EXPECT_EQ(manager->SessionStats.Reason, EndReason::PartsLost);
    EXPECT_FALSE(car->activeSelf());
}

// A body on its own, with parts that exist only as registrations.
class VehicleBodyCount : public CarScene {};

TEST_F(VehicleBodyCount, NineRegisteredPartsDieAtTheSeventhLoss) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* holder = engine::GameObject::Create("Body");
    holder->transform()->SetParent(root->transform(), false);
    auto* lone = holder->AddComponent<VehicleBody>();
    // Registration messages are enough for the body to count parts; no part objects exist here.
    for (int i = 0; i < 9; ++i) manager->Messenger().Publish(BodyPartMessageRegister(manager, std::string("p").append(std::to_string(i))));
    ASSERT_EQ(lone->bodyPartsCount, 9);
    manager->SetGameState(States::Running);
    // Six losses leave three parts, and the comparison is strict: 3 > 3 is false, so the car
    // lives. The seventh leaves two, and 3 > 2 ends the run.
    for (int i = 0; i < 6; ++i) manager->Messenger().Publish(BodyPartMessageRemove(manager, std::string("p").append(std::to_string(i))));
    EXPECT_EQ(manager->GameState(), States::Running) << "9 / 3 = 3 is not above the 3 left";
    manager->Messenger().Publish(BodyPartMessageRemove(manager, "p6"));
    EXPECT_EQ(manager->GameState(), States::Dead);
}

TEST_F(VehicleBodyTest, LossesOutsideARunOnlyKeepCount) {
    manager->SetGameState(States::StartCountdown);
    // One part of eleven is left, far below a third, yet outside a run this neither changes the
    // state nor logs a kill event.
    for (int i = 0; i < 10; ++i) Remove(content::car::kPartNames[static_cast<std::size_t>(i)]);
    EXPECT_EQ(manager->GameState(), States::StartCountdown);
    EXPECT_EQ(body->bodyParts, std::vector<std::string>{"FenderRR"});
    EXPECT_EQ(body->removedBodyParts.size(), 10u);
    EXPECT_EQ(KillbodyEvents(), 0);
}

TEST_F(VehicleBodyTest, WaterSinksTheCarWhole) {
    StartRun();
    runtime.Frame();
    // The state must be set before the message, because the body reads it to choose the kind of
    // kill.
    manager->SetGameState(States::Water);
    // This is a speed of about 2.24 m/s, so the check for more than 1 m/s below fails if death
    // stops the body as it does in a running game.
    carBody->SetVelocity({0.0f, -2.0f, 1.0f});
    Remove(Common::MESSAGE_ALL);

    EXPECT_EQ(manager->GameState(), States::Dead);
    EXPECT_EQ(kills->values(), (std::vector<Kill>{Kill::ForceKillDontBreak, Kill::PlayerDead}));
    std::string reason;
    KillbodyEvents(&reason);
    EXPECT_EQ(reason, "reason=Water");
    EXPECT_GT(glm::length(carBody->velocity()), 1.0f) << "a sinking car keeps its motion";
    for (const auto& part : parts) {
        EXPECT_FALSE(part->IsAlive);
        EXPECT_TRUE(OnCar(part.Get())) << part->gameObject()->name();
    }
    // Runs a few physics steps to show that no joint gives way after the kill either.
    runtime.RunFrames(5);
    for (const auto& part : parts) EXPECT_TRUE(OnCar(part.Get())) << "still whole: " << part->gameObject()->name();
    EXPECT_EQ(removes->size(), 1u);
}

TEST_F(VehicleBodyTest, RestartBurstsTheCarSilentlyAndTheSequenceRunsOnce) {
    StartRun();
    runtime.Frame();
    manager->SetGameState(States::GameRestart);
    Remove(Common::MESSAGE_ALL);
    EXPECT_EQ(manager->GameState(), States::Dead);
    EXPECT_EQ(kills->values(), (std::vector<Kill>{Kill::ForceKillNoMessage, Kill::PlayerDead}));
    for (const auto& part : parts) EXPECT_FALSE(OnCar(part.Get()));
    EXPECT_EQ(removes->size(), 1u) << "no part announces itself";
    EXPECT_EQ(displays->size(), 0u);

    // Back in Running the body could die again, so each trigger is repeated: the whole car, a
    // single part and a kill order. A second sequence would show up within the 2.5 s, as its delay
    // is one second.
    manager->SetGameState(States::Running);
    Remove(Common::MESSAGE_ALL);
    Remove("Hood");
    manager->Messenger().Publish(BodyPartKillMessage(manager, Kill::ForceKill));
    runtime.RunFor(2.5f);
    EXPECT_EQ(KillbodyEvents(), 1);
    // Counts one kind instead of comparing the list, since the recorder also holds the ForceKill
    // published above.
    EXPECT_EQ(Count(Kill::PlayerDead), 1);
    EXPECT_EQ(cameras->size(), 1u);
    EXPECT_EQ(buttons->size(), 1u);
}

TEST_F(VehicleBodyTest, KillOrderOfTheIdleTimerBreaksPartsWithAnnouncements) {
    StartRun();
    runtime.Frame();
    manager->Messenger().Publish(BodyPartKillMessage(manager, Kill::None));
    EXPECT_EQ(manager->GameState(), States::Dead);
    // The test publishes no removals here; the parts announce their own. The eighth loss leaves
    // three of eleven and kills the car, and those three then go without a message.
    EXPECT_EQ(removes->size(), 8u) << "announced until the car died, then silent";
    EXPECT_EQ(displays->size(), 0u);
    for (const auto& part : parts) {
        EXPECT_FALSE(part->IsAlive);
        EXPECT_FALSE(OnCar(part.Get()));
    }
}

TEST_F(VehicleBodyTest, PartBrokenEarlierIsLeftAloneByLaterKills) {
    StartRun();
    Knock("Spoiler");
    runtime.RunFrames(3);
    engine::Rigidbody* spoiler = PartNamed("Spoiler")->GetComponent<engine::Rigidbody>();
    const glm::vec3 flight = spoiler->velocity();
    ASSERT_GT(glm::length(flight), 1.0f);
    manager->SetGameState(States::GameRestart);
    Remove(Common::MESSAGE_ALL);
    EXPECT_EQ(spoiler->velocity(), flight) << "not kicked again";
    // The spoiler announced itself once, when it broke; the second entry is this test's own
    // message.
    EXPECT_EQ(removes->values(), (std::vector<std::string>{"Spoiler", Common::MESSAGE_ALL}));
    // The kill order still marks a part that is already off as dead, whereas a crash alone leaves
    // IsAlive true.
    EXPECT_FALSE(PartNamed("Spoiler")->IsAlive);
}

TEST_F(VehicleBodyTest, KickedPartsFlyApartAtRandom) {
    StartRun();
    manager->SetGameState(States::GameRestart);
    Remove(Common::MESSAGE_ALL);
    // The kick is a force, so it takes a physics step to become velocity.
    runtime.RunFrames(2);
    std::vector<glm::vec3> velocities;
    for (const auto& part : parts) velocities.push_back(part->GetComponent<engine::Rigidbody>()->velocity());
    int moving = 0;
    for (const glm::vec3& v : velocities) moving += glm::length(v) > 0.5f ? 1 : 0;
    // 250 N per kg over a 0.02 s step gives at most 5 m/s. Kicks are random and some can be weak,
    // so eight of the eleven parts above 0.5 m/s are enough.
    EXPECT_GE(moving, 8) << "a kick of up to 250 N per kg for one step";
    EXPECT_NE(velocities[0], velocities[1]);
}

}  // namespace
