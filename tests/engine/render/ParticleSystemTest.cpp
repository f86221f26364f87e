// Particle emission over the manual clock (1/60 s per frame): rates, bursts, cycles,
// stopping, limits, motion and emission shapes.

#include "RenderTestSupport.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace {

using namespace engine;

// Runs particle systems inside the null-render runtime and checks them by stepping frames and
// reading the particles back. Make() returns an emitter that is already playing but has a rate of
// 0, so particles come from what a test then switches on. A test changes the settings, advances
// the runtime or emits by hand, and compares counts, positions or velocities. A setting that must
// be in place before the system wakes has to go through a Template, since Make() returns too late
// for it.
class ParticleTest : public rendertest::NullRenderTest {
protected:
    ParticleSystem* Make(const char* name = "Particles") {
        GameObject* go = GameObject::Create(name);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        // Longer than the runs of the tests that keep it, so their counts never drop through
        // expiry.
        ps->main().startLifetime = 10.0f;
        ps->emission().rateOverTime = 0.0f;
        return ps;
    }
};

using ParticleEmission = ParticleTest;

TEST_F(ParticleEmission, RateOverTimeEmitsThatManyPerSecond) {
    ParticleSystem* ps = Make();
    ps->emission().rateOverTime = 30.0f;
    EXPECT_TRUE(ps->isPlaying());  // plays on awake
    // Sixty frames are one second, so about 30 particles; the tolerance of one allows for rounding
    // in the accumulated time.
    runtime.RunFrames(60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->emission().rateOverTime = 100.0f;
    runtime.RunFrames(30);
    // The first 30 are still alive, and half a second at 100 per second adds 50.
    EXPECT_NEAR(ps->particleCount(), 80, 1);
}

TEST_F(ParticleEmission, BurstsFireOncePerCycleAtTheirTimes) {
    ParticleSystem* ps = Make();
    ps->main().duration = 1.0f;
    ps->emission().bursts = {{0.0f, 5}, {0.5f, 20}};
    struct Step {
        int frames;  // run this many more frames
        int count;   // then expect this many particles
    };
    // The checks fall at about 0.02, 0.48, 0.53, 1.03 and 1.53 s: the burst of 5 at once, nothing
    // new before 0.5, then 20 more, and in the second cycle 5 and 20 again.
    const Step steps[] = {{1, 5}, {28, 5}, {3, 25}, {30, 30}, {30, 50}};
    for (const Step& s : steps) {
        runtime.RunFrames(s.frames);
        EXPECT_EQ(ps->particleCount(), s.count) << "at t = " << Time::time();
    }
}

TEST_F(ParticleEmission, ABurstSkippedOverByALongFrameStillFires) {
    ParticleSystem* ps = Make();
    ps->main().duration = 2.0f;
    ps->emission().bursts = {{0.3f, 4}, {0.31f, 6}};
    // The first step ends at 0.25, short of both bursts; the second must fire both, 4 + 6 = 10.
    runtime.SetFrameStep(0.25f);
    runtime.Frame();
    EXPECT_EQ(ps->particleCount(), 0);
    runtime.Frame();  // 0.25 -> 0.5 passes both burst times
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleEmission, NonLoopingSystemsStopAfterTheirDurationAndDrain) {
    ParticleSystem* ps = Make();
    ps->main().loop = false;
    ps->main().duration = 0.5f;
    ps->main().startLifetime = 0.25f;
    ps->emission().rateOverTime = 60.0f;
    // Emission ended at 0.5 s, but particles born after 0.3 s are still within their 0.25 s
    // lifetime.
    runtime.RunFrames(33);  // 0.55 s
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    // Not playing differs from stopped: a system counts as stopped once its last particle is gone
    // as well.
    EXPECT_FALSE(ps->isStopped());
    // Now at about 0.88 s, past 0.75 s, when the last particle born at 0.5 s expires.
    runtime.RunFrames(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleEmission, StopLetsParticlesLiveOutAndPlayStartsAnewCycle) {
    ParticleSystem* ps = Make();
    // Long enough that the burst cannot repeat by looping, so a second one has to come from
    // Play().
    ps->main().duration = 10.0f;
    ps->emission().bursts = {{0.0f, 8}};
    runtime.Frame();
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    runtime.RunFrames(10);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Play();
    runtime.Frame();
    EXPECT_EQ(ps->particleCount(), 16);  // the burst at time 0 again
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleEmission, LimitsSwitchesAndManualEmits) {
    ParticleSystem* ps = Make();
    ps->main().maxParticles = 50;
    ps->emission().rateOverTime = 1000.0f;
    runtime.RunFrames(60);
    // A second at this rate would give 1000 particles; the limit holds the count at 50.
    EXPECT_EQ(ps->particleCount(), 50);
    // Emptied first, so that the later zero shows that nothing new was emitted.
    ps->Clear();
    ps->emission().enabled = false;
    EXPECT_FALSE(ps->isEmitting());
    runtime.RunFrames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    // A manual emit works even with the emission module switched off.
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleEmission, WithChildrenReachesSystemsBelow) {
    ParticleSystem* parent = Make("Parent");
    ParticleSystem* child = Make("Child");
    child->transform()->SetParent(parent->transform());
    // Called without arguments, Stop() reaches the child too, while Play(false) below starts the
    // parent alone.
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleEmission, PlayOnAwakeOffWaitsForPlay) {
    // Inside a template the settings are made before the object wakes.
    const Template quiet("Quiet", [] {
        GameObject* go = GameObject::Create("Quiet");
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->main().playOnAwake = false;
        ps->emission().rateOverTime = 60.0f;
        return go;
    });
    ParticleSystem* ps = Instantiate(quiet)->GetComponent<ParticleSystem>();
    // If this idle time were counted as emission time, the count after Play() would come to about
    // 20 instead of 10.
    runtime.RunFrames(10);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    runtime.RunFrames(10);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

using ParticleMotion = ParticleTest;

TEST_F(ParticleMotion, GravityPullsDownAndLifetimeRemoves) {
    ParticleSystem* ps = Make();
    ps->main().startSpeed = 0.0f;
    ps->main().gravityModifier = 1.0f;
    // After 60 frames the particle is 1 s old and alive; after 91 it is 1.517 s old and gone.
    ps->main().startLifetime = 1.5f;
    ps->shape().enabled = false;  // start at the emitter
    ps->Emit(1);
    // If each step updates velocity before position, the fall is 9.81 / 3600 * (1 + 2 + ... + 60),
    // about 4.99 m, which is inside the 0.1 tolerance.
    runtime.RunFrames(60);
    ASSERT_EQ(ps->particleCount(), 1);
    // y = -g t^2 / 2 = -4.9 m after a second (the step rule adds a frame's worth).
    EXPECT_NEAR(ps->particles()[0].position.y, -4.9f, 0.1f);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f, 0.01f);
    runtime.RunFrames(31);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleMotion, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    for (auto space : {ParticleSystemSimulationSpace::World, ParticleSystemSimulationSpace::Local}) {
        ParticleSystem* ps = Make();
        ps->main().simulationSpace = space;
        ps->main().startSpeed = 0.0f;
        ps->shape().enabled = false;
        ps->Emit(1);
        // Moved after the emit: a world-space particle stays at x = 0, a local one is carried
        // along to 10.
        ps->transform()->SetPosition(Vector3(10, 0, 0));
        const float x = ps->WorldPosition(ps->particles()[0]).x;
        EXPECT_FLOAT_EQ(x, space == ParticleSystemSimulationSpace::World ? 0.0f : 10.0f);
        EXPECT_TRUE(ps->bounds().Contains(Vector3(x, 0, 0)));
    }
}

TEST_F(ParticleMotion, ShapesPlaceAndAimNewParticles) {
    ParticleSystem* cone = Make();
    // World space lets the stored positions and velocities be compared with the world axes
    // directly.
    cone->main().simulationSpace = ParticleSystemSimulationSpace::World;
    cone->shape().angle = 20.0f;
    cone->shape().radius = 0.5f;
    cone->transform()->SetRotation(Rotation::Euler(0, 90, 0));  // local +Z is world +X
    cone->Emit(200);
    for (const Particle& p : cone->particles()) {
        const Vector3 dir = glm::normalize(p.velocity);
        // The x of a unit direction is the cosine of its angle from the axis, so anything within
        // 20 degrees has at least 0.94.
        EXPECT_GE(dir.x, std::cos(glm::radians(20.0f)) - 1e-4f);
        EXPECT_LE(glm::length(Vector3(0, p.position.y, p.position.z)), 0.5f + 1e-5f);
        EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
    }
    ParticleSystem* sphere = Make();
    sphere->shape().shapeType = ParticleSystemShapeType::Sphere;
    sphere->shape().radius = 2.0f;
    sphere->Emit(200);
    float farthest = 0.0f;
    for (const Particle& p : sphere->particles()) {
        farthest = std::max(farthest, glm::length(p.position));
        // The small negative bound admits rounding for a particle born almost at the centre.
        EXPECT_GT(glm::dot(p.velocity, p.position), -1e-5f);  // outward
    }
    EXPECT_LE(farthest, 2.0f + 1e-5f);
    // Rules out a shape that bunches its particles near the middle.
    EXPECT_GT(farthest, 1.5f);
}

TEST_F(ParticleMotion, TheSameSeedRepeatsTheSameParticles) {
    ParticleSystem* a = Make("A");
    ParticleSystem* b = Make("B");
    a->SetRandomSeed(99);
    b->SetRandomSeed(99);
    a->Emit(20);
    b->Emit(20);
    // Exact equality is meant: equal seeds must give the same sequence, not merely similar values.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
    b->SetRandomSeed(100);
    // Without this, index 0 would still be a particle from the old seed.
    b->Clear();
    b->Emit(1);
    EXPECT_NE(a->particles()[0].velocity, b->particles()[0].velocity);
}

}  // namespace
