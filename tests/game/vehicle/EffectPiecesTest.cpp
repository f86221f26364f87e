// The small pieces of the car's effects on their own: the drift report rule, the puff
// that removes itself, the boost power-up's particles.

#include <gtest/gtest.h>

#include "CarTestScene.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/vehicle/CarPuffDelay.h"
#include "game/vehicle/Drifter.h"
#include "game/vehicle/SpeedParticle.h"

namespace {

using Tarnwick::Common;
using namespace Tarnwick::Messages;

// The distances pin both edges: below 3 m nothing is reported, from 3 m up to just under 13 m the
// drift is reported without display, and from 13 m on it is displayed. The rule is asked directly,
// with no frames run.
TEST(Drifter, ReportsOnlyDriftsPastTheThresholdAndAnnouncesLongOnes) {
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    auto* drifter = engine::GameObject::Create("Car")->AddComponent<Drifter>();
    const struct {
        float metres;
        Common::Drift report;
    } cases[] = {{2.9f, Common::Drift::None},       {3.0f, Common::Drift::NoDisplay},
                 {3.5f, Common::Drift::NoDisplay},  {12.5f, Common::Drift::NoDisplay},
                 {12.99f, Common::Drift::NoDisplay}, {13.0f, Common::Drift::Display},
                 {40.0f, Common::Drift::Display}};
    for (const auto& c : cases) EXPECT_EQ(drifter->ReportFor(c.metres), c.report) << c.metres << " m";
}

TEST(CarPuffDelay, RemovesItsObjectAfterItsDelay) {
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    engine::GameObject* puff = engine::GameObject::Create("Puff");
    puff->AddComponent<CarPuffDelay>()->DelayTime = 0.5f;
    // The reference can still be asked once the object is gone, when the raw pointer would dangle.
    engine::Ref<engine::GameObject> ref(puff);
    // The two runs straddle the 0.5 s delay: about 0.45 s is too early, about 0.55 s in total is
    // past it.
    runtime.RunFor(0.45f);
    EXPECT_TRUE(ref.Get());
    runtime.RunFor(0.1f);
    EXPECT_FALSE(ref.Get());
}

class SpeedParticleTest : public cartest::CarScene {};

TEST_F(SpeedParticleTest, TheBoostPowerUpShowsItsJetUntilItEndsOrTheCarDies) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    auto* effect = car->GetComponentInChildren<Tarnwick::Vehicle::SpeedParticle>();
    ASSERT_NE(effect, nullptr);
    engine::ParticleSystem* jet = effect->particle.Get();
    ASSERT_NE(jet, nullptr);
    EXPECT_FALSE(jet->isPlaying());
    // The steps share one jet, so their order matters. PartFix arrives while the jet plays and
    // must not stop it, and the final Boost leaves it playing for the death check below.
    const struct {
        Common::PowerUpType type;
        bool playing;
    } steps[] = {{Common::PowerUpType::Boost, true},   {Common::PowerUpType::PartFix, true},
                 {Common::PowerUpType::BoostEnd, false}, {Common::PowerUpType::Boost, true}};
    for (const auto& step : steps) {
        manager->Messenger().Publish(PowerUpMessage(manager, PowerUpMessageBody(step.type)));
        // No frame runs between the message and this check, so the effect has to react inside its
        // message handler.
        EXPECT_EQ(jet->isPlaying(), step.playing) << "after power-up " << static_cast<int>(step.type);
    }
    // The jet is playing at this point, so the death message itself is what stops it.
    manager->Messenger().Publish(BodyPartKillMessage(manager, Common::BodyPartKillType::PlayerDead));
    EXPECT_FALSE(jet->isPlaying());
    manager->Messenger().Publish(PowerUpMessage(manager, PowerUpMessageBody(Common::PowerUpType::Boost)));
    EXPECT_FALSE(jet->isPlaying()) << "a dead car shows no more boosts";
}

}  // namespace
