// The ramps' components: boosts by tag, the under-ramp window, the confetti's rest, the
// rocking bridge's swing and the running stripes.

#include "WorldTestFixture.h"

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/RampBridgeRotator.h"
#include "game/world/RampCollider.h"
#include "game/world/RampParticleTrigger.h"
#include "game/world/RampUnderCollider.h"
#include "game/world/StuntRampColorAnimator.h"

using Tarnwick::Terrain::RampUnderCollider;

// The ramp keeps a list of tags, not of colliders. The car's parts share one tag, so the first
// entry starts the boost and the first exit ends it, whichever part makes them.
TEST_F(WorldTest, RampColliderBoostsOncePerTagAndOnlyWithGroundBelow) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    // Centred on the origin, the box reaches 10 to each side with its top at 0.5. Colliders at x =
    // 0 and 1 are above it, while the one at x = 50 has nothing below.
    ground->AddComponent<engine::BoxCollider>(glm::vec3(20.0f, 1.0f, 20.0f));
    auto* ramp = engine::GameObject::Create("Ramp")->AddComponent<RampCollider>();
    Frames(1);

    engine::Collider* body = Collider(Common::TAG_PLAYER, {0.0f, 3.0f, 0.0f});
    engine::Collider* wheel = Collider(Common::TAG_PLAYER, {1.0f, 3.0f, 0.0f}, "Wheel");
    // The colliders were placed after the last frame, so their positions are handed to the physics
    // world before the ramp looks for ground.
    engine::Physics::SyncTransforms();
    ramp->OnTriggerEnter(*body);
    ramp->OnTriggerEnter(*wheel);  // the same tag: no second start
    ramp->OnTriggerExit(*wheel);   // the first of them to leave ends it
    ramp->OnTriggerExit(*body);
    EXPECT_EQ(boosts, (std::vector<Common::BoostType>{Common::BoostType::BoostStart, Common::BoostType::BoostEnd}));
    EXPECT_TRUE(ramp->collidingTags.empty());

    // Beside the ground, nothing is below: the tag is remembered but no boost starts,
    // and a second collider of the tag starts none either until the first has left.
    boosts.clear();
    engine::Collider* flying = Collider(Common::TAG_PLAYER, {50.0f, 3.0f, 0.0f});
    engine::Physics::SyncTransforms();
    ramp->OnTriggerEnter(*flying);
    // This collider is above the ground and would start a boost by itself; the tag left by the
    // flying one holds it back.
    ramp->OnTriggerEnter(*body);
    EXPECT_TRUE(boosts.empty());
    EXPECT_EQ(ramp->collidingTags, std::vector<std::string>{Common::TAG_PLAYER});
    ramp->OnTriggerEnter(*Collider("Untagged"));
    // Three colliders are inside but only two tags are listed, since a repeated tag is not added
    // again.
    EXPECT_EQ(ramp->collidingTags.size(), 2u);
}

// Exits count here, not entries, and traffic scores like the player. On the test's clock the exits
// come at 0, 1, 4.5 and 8.5 s; the second falls into the first one's window, which leaves three
// scores.
TEST_F(WorldTest, UnderRampScoresOncePerWindowOfThreeSeconds) {
    auto* under = engine::GameObject::Create("UnderZone")->AddComponent<RampUnderCollider>();
    Frames(1);
    engine::Collider* traffic = Collider(Common::TAG_AUTOMATIC_CAR);
    engine::Collider* car = Collider(Common::TAG_PLAYER);

    under->OnTriggerExit(*traffic);
    Seconds(1.0f);
    under->OnTriggerExit(*car);  // within the window: extends it
    Seconds(1.0f);
    EXPECT_EQ(manager->SessionStats.UnderScore, Common::Score::Under);
    // Now at 3.5 s: the first window would have closed at 3 s, but the exit at 1 s moved its end
    // to 4 s. One more second passes that end.
    Seconds(1.5f);
    EXPECT_TRUE(under->windowOpen()) << "the second exit extended the window";
    Seconds(1.0f);
    EXPECT_FALSE(under->windowOpen());

    under->OnTriggerExit(*car);
    Seconds(4.0f);
    under->OnTriggerExit(*traffic);
    Seconds(1.0f);
    EXPECT_EQ(manager->SessionStats.UnderScore, 3 * Common::Score::Under) << "4 s apart: both score";
}

TEST_F(WorldTest, RampParticlesFireAtMostOnceASecond) {
    engine::GameObject* lip = engine::GameObject::Create("Lip");
    auto* trigger = lip->AddComponent<RampParticleTrigger>();
    engine::GameObject* confetti = engine::GameObject::Create("Confetti");
    confetti->transform()->SetParent(lip->transform(), false);
    auto* system = confetti->AddComponent<engine::ParticleSystem>();
    system->main().playOnAwake = false;
    system->main().loop = false;
    // With no steady rate and no loop, the single burst of 12 is the only source, so the particle
    // count is exact.
    system->emission().rateOverTime = 0.0f;
    system->emission().bursts = {engine::ParticleBurst{0.0f, 12}};
    system->Stop();  // it woke (and played) before it was told not to
    Frames(1);
    ASSERT_EQ(trigger->particleSystems.size(), 1u);

    trigger->OnTriggerEnter(*Collider(Common::TAG_PLAYER));
    Frames(1);
    EXPECT_EQ(system->particleCount(), 12);
    trigger->OnTriggerEnter(*Collider(Common::TAG_AUTOMATIC_CAR));  // within the second
    Frames(1);
    EXPECT_EQ(SoundsOf(audio->RampParticles), 1);
    // With the two single frames before it, this makes 1.1 s since the first firing, just past the
    // one-second pause.
    Seconds(1.0f);
    trigger->OnTriggerEnter(*Collider("Untagged"));
    EXPECT_EQ(SoundsOf(audio->RampParticles), 2);

    audio->RampParticles = nullptr;  // no clip: the particles fire silently
    Seconds(1.1f);
    trigger->OnTriggerEnter(*Collider("Untagged"));
    // Counts all sounds, because SoundsOf has no clip to look for once the slot is null.
    EXPECT_EQ(sounds.size(), 2u);
    // The trigger is in its pause again, which shows that it fired although no sound was sent.
    EXPECT_FALSE(trigger->canTrigger);
}

// At 10 degrees a second a 20 degree range takes 2 s down and 2 s back, so the tilt is -10, -20, 0
// and -10 after 1, 2, 4 and 5 s. One frame turns 0.5 degrees: a tolerance of 0.6 allows one frame
// of lag and 1.1 allows two.
TEST_F(WorldTest, BridgeRocksDownToItsRangeAndBack) {
    engine::GameObject* deck = engine::GameObject::Create("Deck");
    deck->transform()->SetRotation(engine::Rotation::Euler(0.0f, 30.0f, 0.0f));
    auto* rotator = deck->AddComponent<RampBridgeRotator>();
    rotator->RotationRange = 20.0f;
    rotator->Speed = 10.0f;
    auto tilt = [&] {
        const float x = engine::Rotation::EulerAngles(deck->transform()->rotation()).x;
        // Euler angles may come back as 0 to 360, so a tilt of -10 can read as 350; this maps it
        // to -10 again.
        return x > 180.0f ? x - 360.0f : x;
    };
    Frames(1);  // the first frame returns to the start and turns down
    EXPECT_NEAR(tilt(), 0.0f, 0.01f);
    Seconds(1.0f);
    EXPECT_NEAR(tilt(), -10.0f, 0.6f);
    Seconds(1.0f);
    EXPECT_NEAR(tilt(), -20.0f, 0.6f);
    Seconds(2.0f);
    EXPECT_NEAR(tilt(), 0.0f, 0.6f);
    Seconds(1.0f);
    EXPECT_NEAR(tilt(), -10.0f, 1.1f) << "and again, a frame behind for the return";
    EXPECT_NEAR(engine::Rotation::EulerAngles(deck->transform()->rotation()).y, 30.0f, 0.01f) << "the heading stays";
}

TEST_F(WorldTest, StuntRampStripesTurnEveryFifthOfASecond) {
    engine::GameObject* ramp = engine::GameObject::Create("StuntRamp");
    auto* renderer = ramp->AddComponent<engine::MeshRenderer>();
    // Three separate objects, although they are made alike: the checks compare pointers, so the
    // order can be told.
    auto a = std::make_shared<engine::Material>("Standard"), b = std::make_shared<engine::Material>("Standard"),
         c = std::make_shared<engine::Material>("Standard");
    renderer->SetSharedMaterials({a, b, c});
    ramp->AddComponent<StuntRampColorAnimator>();
    Frames(1);
    Seconds(0.2f);
    // Each step moves every material one slot on and brings the last to the front: abc, cab, bca,
    // and after the third step abc again.
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{c, a, b}));
    Seconds(0.2f);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{b, c, a}));
    engine::Time::SetTimeScale(0.0f);  // real time: they run on while paused
    Seconds(0.2f);
    // The scale is a static setting, so the test puts it back rather than leave time stopped.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{a, b, c}));
}
