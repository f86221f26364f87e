// The car's effects on the real car template and physics: skid detection and marks,
// the drifter, the ramp booster, the engine note, the wheel models and tyre trails,
// and the wheel dust.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CarSlideScript.h"
#include "CarTestScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messages/BoostMessage.h"
#include "game/core/messages/DriftMessage.h"
#include "game/core/messages/DriftMessageSimple.h"
#include "game/vehicle/Booster.h"
#include "game/vehicle/Drifter.h"
#include "game/vehicle/EngineSoundManager.h"
#include "game/vehicle/Skidmarks.h"
#include "game/vehicle/Suspension.h"
#include "game/vehicle/TrailEmitter.h"
#include "game/vehicle/WheelParticle.h"
#include "game/vehicle/WheelSkid.h"

namespace {

using namespace cartest;
using Tarnwick::Common;
using namespace Tarnwick::Messages;

// Every DriftMessageSimple with the wheel that sent it.
struct DriftLog {
    struct Entry {
        std::string wheel;
        Common::Drift drift;
        int frame;
    };
    explicit DriftLog(GameManager& manager) {
        // The handler captures this log's address, so the log must stay where it is while
        // subscribed; a copy would not receive the messages.
        token = manager.Messenger().Subscribe<DriftMessageSimple>([this](const DriftMessageSimple& m) {
            // The cast gives null for a sender that is no WheelSkid. Such a message is stored
            // under "?", which matches no wheel asked for by name but still makes `entries`
            // non-empty.
            const auto* skid = dynamic_cast<const WheelSkid*>(m.Sender());
            entries.push_back({skid ? skid->gameObject()->name() : std::string("?"), m.Content(),
                               engine::Time::frameCount()});
        });
    }
    // Runs before the members are destroyed, so no message can reach the handler once `entries` is
    // gone.
    ~DriftLog() { token->Dispose(); }
    int Count(const std::string& wheel, Common::Drift drift) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const Entry& e) { return e.wheel == wheel && e.drift == drift; }));
    }
    // Kept in order of arrival, so the last entry bearing a wheel's name is that wheel's latest
    // state.
    std::vector<Entry> entries;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
};

class CarEffects : public CarScene {
protected:
    // Searches by tag on each call and gives null when nothing carries the tag.
    Skidmarks* Marks() const {
        engine::GameObject* object = engine::GameObject::FindWithTag(Common::TAG_SKIDMARKS_CONTROLLER);
        return object ? object->GetComponent<Skidmarks>() : nullptr;
    }
    WheelSkid* Skid(const char* wheel) const { return Wheel(wheel)->GetComponent<WheelSkid>(); }

    // Up to 70 km/h, then two seconds of full left lock with the throttle off and the
    // rear wheels locked for the first 0.2 s, then straight on until the car grips again. Records where the
    // wheels touched the ground meanwhile.
    void HandbrakeTurn() {
        // A failed ASSERT leaves just this helper, not the test that called it, and it needs the
        // helper to return void.
        ASSERT_TRUE(DriveUpTo(*input, runtime, [this] { return SpeedKmh(); }, 70.0f));
        engine::WheelCollider* rl = Wheel("WheelRL");
        engine::WheelCollider* rr = Wheel("WheelRR");
        // A frame is 0.02 s, so 100 frames make the two seconds. The axes are injected before each
        // frame so that this frame's update reads them.
        for (int frame = 0; frame < 100; ++frame) {
            input->InjectAxis("Vertical", 0.0f);
            input->InjectAxis("Horizontal", -1.0f);
            runtime.Frame();
            // Set after the frame because the controller clears the brake in its frame step; set
            // before it, the torque would be wiped before it could lock the wheels.
            if (frame < 10) LockRear(rl, rr, 4000.0f);  // a short pull of the hand brake
            RecordContacts();
        }
        // Three seconds for the tail to settle. The throttle was last set to zero in the loop
        // above and is left alone here.
        for (int frame = 0; frame < 150; ++frame) {
            input->InjectAxis("Horizontal", 0.0f);
            runtime.Frame();
            RecordContacts();
        }
    }
    void RecordContacts() {
        for (const char* name : content::car::kWheelNames) {
            engine::WheelHit hit;
            // A wheel in the air has no ground hit and adds no point. Points pile up over the
            // whole turn, at most four wheels' worth a frame, and the run-up is not recorded.
            if (Wheel(name)->GetGroundHit(hit)) contacts.push_back(hit.point);
        }
    }
    // Metres from `point` to the nearest recorded wheel contact.
    float NearestContact(const glm::vec3& point) const {
        // With no contacts recorded the result stays at 1e9, so a check for closeness fails
        // instead of passing on no data.
        float best = 1e9f;
        // Measured in the ground plane, leaving height to a separate check: a mark at x 3, z 4 and
        // a contact at x 3, z 4.5 are 0.5 m apart whatever their y.
        for (const glm::vec3& c : contacts) best = std::min(best, glm::distance(glm::vec2(c.x, c.z), glm::vec2(point.x, point.z)));
        return best;
    }

    std::vector<glm::vec3> contacts;
};

TEST_F(CarEffects, AHandbrakeTurnSlidesTheRearWheelsAndLaysMarksUnderThem) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    StartRun();
    // Subscribed before the turn, so the first slide's start is caught.
    DriftLog log(*manager);
    HandbrakeTurn();
    for (const char* wheel : {"WheelRL", "WheelRR"}) {
        // At least one, not exactly one: a wheel may catch and slide again several times within a
        // turn.
        EXPECT_GE(log.Count(wheel, Common::Drift::Start), 1) << wheel << " never reported a slide";
        EXPECT_GE(log.Count(wheel, Common::Drift::End), 1) << wheel << " never reported the slide's end";
        EXPECT_FALSE(Skid(wheel)->IsSkidding()) << wheel << " still sliding after the car gripped again";
    }
    // Each wheel's last word is the end of its slide.
    for (const char* wheel : content::car::kWheelNames) {
        // A wheel that reported nothing keeps None and passes, since the front wheels are not
        // required to slide.
        Common::Drift last = Common::Drift::None;
        for (const auto& e : log.entries) {
            if (e.wheel == wheel) last = e.drift;
        }
        EXPECT_NE(last, Common::Drift::Start) << wheel << " is left sliding";
    }
    Skidmarks* marks = Marks();
    ASSERT_NE(marks, nullptr);
    // Read as the number of marks laid, so sections 0 to `laid - 1` are the ones to check.
    const int laid = marks->markIndex();
    std::printf("marks laid: %d, drift messages: %zu\n", laid, log.entries.size());
    ASSERT_GT(laid, 20) << "a two-second slide lays a strip of marks";
    for (int i = 0; i < laid; ++i) {
        const MarkSection& mark = marks->section(i);
        // At 70 km/h a wheel covers about 0.39 m in a 0.02 s frame and contacts are sampled once a
        // frame, so 0.6 m leaves room for a mark that falls between two samples.
        EXPECT_LT(NearestContact(mark.Pos), 0.6f) << "mark " << i << " is not where a wheel was";
        // Comparing with the offset alone takes the track surface here to be at height zero.
        EXPECT_NEAR(mark.Pos.y, Skidmarks::GROUND_OFFSET, 0.03f) << "mark " << i << " floats or sinks";
    }
}

TEST_F(CarEffects, AStraightDriveLaysNoMarks) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    StartRun();
    DriftLog log(*manager);
    ASSERT_TRUE(DriveUpTo(*input, runtime, [this] { return SpeedKmh(); }, 80.0f));
    for (int frame = 0; frame < 100; ++frame) {
        // One second under power, then one second coasting, so neither driving nor rolling free
        // may count as a slide.
        input->InjectAxis("Vertical", frame < 50 ? 1.0f : 0.0f);
        runtime.Frame();
    }
    EXPECT_EQ(Marks()->markIndex(), 0);
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace

namespace {

// Every rigid body of the car that a push on its root moves too (the root and the
// parts on their joints).
float CarMass(engine::GameObject& car) {
    // The parts ride on joints and are pushed along with the root, so dividing a force by the
    // root's mass alone would predict too large a gain.
    float mass = 0.0f;
    for (auto* body : car.GetComponentsInChildren<engine::Rigidbody>(true)) mass += body->mass();
    return mass;
}

TEST_F(CarEffects, ARampBoostPushesWithItsForceUntilTheRampEnds) {
    // Two identical coasting runs at 40 km/h, one of them boosted for one second: the
    // difference in speed is what the boost force gives the car's mass.
    float gain[2] = {0.0f, 0.0f};
    for (int boosted = 0; boosted < 2; ++boosted) {
        // `boosted` is 0 or 1, so the second run starts 8 m to the side of the first.
        SpawnCar(content::car::CarTestTrack::StraightStart + glm::vec3(8.0f * boosted, 0.0f, 0.0f));
        StartRun();
        ASSERT_TRUE(DriveUpTo(*input, runtime, [this] { return SpeedKmh(); }, 40.0f));
        input->InjectAxis("Vertical", 0.0f);
        auto* booster = car->GetComponent<Booster>();
        // The dot product keeps just the speed along the car's nose, in m/s, so sideways drift
        // does not count as gain.
        const float before = glm::dot(carBody->velocity(), car->transform()->forward());
        if (boosted) manager->Messenger().Publish(BoostMessage(manager, Common::BoostType::BoostStart));
        runtime.RunFor(1.0f);
        EXPECT_EQ(booster->Boosting, boosted == 1);
        if (boosted) {
            // The net drain is 1 - 0.2 = 0.8 a second, so a full reservoir of 10 stands at about
            // 9.2 here.
            EXPECT_NEAR(booster->Boost(), booster->MaxBoost() - 0.8f, 0.05f) << "one second drains 1 and refills 0.2";
            EXPECT_TRUE(booster->BoostParticles.front()->isPlaying());
            EXPECT_TRUE(booster->BoostAudioSource->isPlaying());
        }
        // Taken before BoostEnd is published and another frame runs, so the gain covers exactly
        // the one second.
        gain[boosted] = glm::dot(carBody->velocity(), car->transform()->forward()) - before;
        if (boosted) {
            manager->Messenger().Publish(BoostMessage(manager, Common::BoostType::BoostEnd));
            runtime.Frame();
            EXPECT_FALSE(booster->Boosting);
            EXPECT_FALSE(booster->BoostParticles.front()->isPlaying());
            EXPECT_FLOAT_EQ(booster->Boost(), booster->MaxBoost()) << "full again for the next ramp";
        }
        // Speed gained is force times time over mass: 10000 N for 1 s on 2000 kg would give 5 m/s.
        const float expected = booster->BoostForce() * 1.0f / CarMass(*car);  // m/s
        if (boosted) {
            std::printf("boost gain %.2f m/s, expected %.2f m/s\n", gain[1] - gain[0], expected);
            // Checked in the second pass, when both gains are known. Subtracting the coasting run
            // takes out the speed that both runs lose to rolling and drag; the 10% covers losses
            // that differ with speed.
            EXPECT_NEAR(gain[1] - gain[0], expected, expected * 0.1f);
        }
        // The old car goes, and a frame passes, before the next pass spawns its own and overwrites
        // `car`.
        engine::Destroy(car);
        runtime.Frame();
    }
}

TEST_F(CarEffects, ABoostEndsByItselfWhenTheReservoirRunsDry) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    StartRun();
    auto* booster = car->GetComponent<Booster>();
    manager->Messenger().Publish(BoostMessage(manager, Common::BoostType::BoostStart));
    // (10 - 0.1) / (1 - 0.2) = 12.4 s of boosting from a full reservoir.
    runtime.RunFor(12.2f);
    // After 12.2 s about 10 - 12.2 * 0.8 = 0.24 is left, still above the 0.1 at which the boost
    // ends.
    EXPECT_TRUE(booster->Boosting);
    runtime.RunFor(0.4f);
    EXPECT_FALSE(booster->Boosting);
    // The 0.2 a second refill could add only about 0.04 since the end, so a full reservoir here
    // shows that ending a boost fills it at once.
    EXPECT_FLOAT_EQ(booster->Boost(), booster->MaxBoost());
}

TEST_F(CarEffects, TheEngineNoteStartsThenRisesWithSpeedAndStopsOnceAtDeath) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    auto* source = car->GetComponent<engine::AudioSource>();
    auto* sound = car->GetComponent<Tarnwick::Vehicle::EngineSoundManager>();
    EXPECT_FALSE(source->isPlaying()) << "silent on the hand brake before the start";
    StartRun();
    runtime.RunFor(0.3f);
    EXPECT_EQ(source->clip(), sound->Starting.Get());
    EXPECT_TRUE(source->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return source->clip() == sound->Rolling.Get(); }, 3.0f))
        << "the rolling loop follows the start clip";
    EXPECT_TRUE(source->loop());

    // The pitch heads for MinPitch + speed / FlatoutSpeed, rising with the speed.
    std::vector<std::pair<float, float>> samples;  // km/h, pitch
    for (float kmh : {20.0f, 45.0f, 70.0f}) {
        // Each run-up continues from the speed the last one reached, so the samples come from one
        // long acceleration.
        ASSERT_TRUE(DriveUpTo(*input, runtime, [this] { return SpeedKmh(); }, kmh));
        samples.emplace_back(controller->Speed(), source->pitch());
    }
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // The pitch may trail its target while the car accelerates, so the samples are compared
        // with one another and not with TargetPitch.
        EXPECT_GT(samples[i].second, samples[i - 1].second + 0.2f) << "at " << samples[i].first << " km/h";
    }
    // Held at a steady speed the pitch settles on its target.
    for (int frame = 0; frame < 150; ++frame) {
        // The throttle is all or nothing, so it is switched around 70 km/h. Three seconds of this
        // give the pitch time to catch up.
        input->InjectAxis("Vertical", SpeedKmh() < 70.0f ? 1.0f : 0.0f);
        runtime.Frame();
    }
    EXPECT_NEAR(source->pitch(), sound->TargetPitch(controller->Speed()), 0.1f);
    std::printf("pitch %.2f at %.0f km/h\n", source->pitch(), controller->Speed());

    // Created just before the death so that earlier sound messages are not counted.
    Recorder<Tarnwick::AudioSourceMessage> stops(*manager);
    manager->SetGameState(States::Dead);
    runtime.RunFrames(5);
    // Setting the same state again must not send the stop clip a second time.
    manager->SetGameState(States::Dead);
    runtime.RunFrames(5);
    ASSERT_EQ(stops.size(), 1u) << "the stop clip goes once";
    EXPECT_EQ(stops.entries.front().value.audioClip, sound->Stopping.Get());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(CarEffects, WheelModelsSitOnTheirWheelsPosesAsTheSuspensionWorks) {
    // Over the slope under the left wheels: the suspension travels, the wheels steer and spin.
    SpawnCar(content::car::CarTestTrack::SlopeStart);
    StartRun();
    // The extremes start the wrong way round, so for a travel between 0 and 1 the first reading
    // replaces both.
    float lowest = 1.0f, highest = 0.0f, spun = 0.0f;
    std::map<std::string, float> lastSteer;
    glm::quat firstSpin{1, 0, 0, 0};
    for (int frame = 0; frame < 200; ++frame) {
        input->InjectAxis("Vertical", 1.0f);
        input->InjectAxis("Horizontal", frame > 120 ? 1.0f : 0.0f);
        runtime.Frame();
        for (const char* name : content::car::kWheelNames) {
            engine::WheelCollider* wheel = Wheel(name);
            glm::vec3 position;
            glm::quat rotation;
            wheel->GetWorldPose(position, rotation);
            // The model is found by position, so it must stay the wheel's first child.
            engine::Transform* model = wheel->transform()->GetChild(0);
            ASSERT_LT(glm::distance(model->position(), position), 0.01f) << name << " at frame " << frame;
            // A new steer angle set in this frame's update shows from the next physics step on.
            float& steer = lastSteer[name];
            // A wheel's first lookup creates an entry of 0, which matches wheels that start out
            // straight. In a frame where the angle has just changed, the rotation check is skipped
            // and the position is still checked.
            if (steer == wheel->steerAngle()) {
                // A quaternion and its negative are the same rotation, hence the absolute value. A
                // limit of 0.9999 allows about 1.6 degrees between model and wheel.
                ASSERT_GT(std::fabs(glm::dot(model->rotation(), rotation)), 0.9999f) << name << " at frame " << frame;
            }
            steer = wheel->steerAngle();
            lowest = std::min(lowest, wheel->travel());
            highest = std::max(highest, wheel->travel());
        }
        if (frame == 10) firstSpin = Wheel("WheelFL")->transform()->GetChild(0)->localRotation();
    }
    spun = std::fabs(glm::dot(firstSpin, Wheel("WheelFL")->transform()->GetChild(0)->localRotation()));
    EXPECT_GT(highest - lowest, 0.2f) << "the suspension hardly moved";
    // Below 0.999 means the two rotations are more than about 5 degrees apart.
    EXPECT_LT(spun, 0.999f) << "the wheel model did not turn";
}

TEST_F(CarEffects, SlidingWheelsLayTyreTrailsThatFadeAway) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    StartRun();
    auto* emitter = Wheel("WheelRL")->GetComponentInChildren<Tarnwick::Vehicle::Trails::TrailEmitter>();
    ASSERT_NE(emitter, nullptr);
    int most = 0;
    ASSERT_TRUE(DriveUpTo(*input, runtime, [this] { return SpeedKmh(); }, 70.0f));
    for (int frame = 0; frame < 100; ++frame) {
        input->InjectAxis("Vertical", 0.0f);
        input->InjectAxis("Horizontal", -1.0f);
        runtime.Frame();
        if (frame < 10) LockRear(Wheel("WheelRL"), Wheel("WheelRR"), 4000.0f);
        // The peak is kept because a trail may already have gone by the time the loop ends.
        most = std::max(most, emitter->trailCount());
    }
    EXPECT_GE(most, 1) << "no trail while the rear wheel slid";
    input->InjectAxis("Horizontal", 0.0f);
    runtime.RunFor(4.0f);
    EXPECT_FALSE(emitter->Trailing);
    EXPECT_EQ(emitter->trailCount(), 0) << "finished trails fade out and go";
}

TEST_F(CarEffects, RearWheelDustFollowsTheRearWheelsAndStopsWhenItsWheelDrops) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    StartRun();
    engine::WheelCollider* rearLeft = Wheel("WheelRL");
    auto* dust = rearLeft->GetComponentInChildren<WheelParticle>();
    ASSERT_NE(dust, nullptr);
    ASSERT_EQ(Wheel("WheelFL")->GetComponentInChildren<WheelParticle>(), nullptr) << "dust only from the drive wheels";
    ASSERT_TRUE(DriveUpTo(*input, runtime, [this] { return SpeedKmh(); }, 20.0f));
    EXPECT_TRUE(dust->particle->isPlaying());
    // The cases run in this order on the same dust, each starting from the state the last one
    // left: RearEnd shows the dust coming back after RearStart stopped it. LeftStart must leave it
    // running although this is a left wheel.
    const struct {
        Common::WheelOffGround state;
        bool dusty;
    } cases[] = {{Common::WheelOffGround::LeftStart, true},  {Common::WheelOffGround::RearStart, false},
                 {Common::WheelOffGround::RearEnd, true},    {Common::WheelOffGround::AllStart, false},
                 {Common::WheelOffGround::AllEnd, true}};
    for (const auto& c : cases) {
        // The test publishes the state itself; the wheels need not really leave the ground.
        manager->Messenger().Publish(WheelsOffGroundMessage(manager, WheelsOffGroundMessageBody(c.state)));
        runtime.Frame();
        EXPECT_EQ(dust->particle->isPlaying(), c.dusty) << "after state " << static_cast<int>(c.state);
    }
    // The parts holding the rear-left wheel break off: the dropped wheel's dust stops for good.
    for (const char* holder : {"DoorLeft", "FenderRL"}) {
        Part(holder)->GetComponent<Tarnwick::Vehicle::VehiclePartCollision>()->KillPart(true, false, false);
    }
    runtime.Frame();
    EXPECT_EQ(rearLeft->transform()->parent(), nullptr) << "the wheel is off the car";
    EXPECT_FALSE(dust->alive);
    // AllEnd restarted the dust in the table above, so it is the message to show that a dropped
    // wheel's dust stays off.
    manager->Messenger().Publish(WheelsOffGroundMessage(manager, WheelsOffGroundMessageBody(Common::WheelOffGround::AllEnd)));
    runtime.RunFrames(3);
    EXPECT_FALSE(dust->particle->isPlaying());
}

TEST_F(CarEffects, ADriftNeverSpeedsTheCarUp) {
    // The car thrown sideways into a slide: heading 35 degrees left of its motion at
    // 80 km/h, off the throttle, at full left lock. The drifter pushes it sideways while
    // the rear wheels slide; friction only ever slows it down.
    SpawnCar(content::car::CarTestTrack::StraightStart, -35.0f);
    StartRun();
    runtime.RunFor(0.3f);  // the hand brake comes off
    for (auto* rigidbody : car->GetComponentsInChildren<engine::Rigidbody>(true)) {
        // Every body gets the same velocity so that the joints are not wrenched by parts moving at
        // different speeds. 80 km/h is 22.2 m/s along world z; with the car turned 35 degrees,
        // about 12.7 m/s of that is sideways to it.
        rigidbody->SetVelocity(glm::vec3(0.0f, 0.0f, 80.0f / 3.6f));
    }
    auto* drifter = car->GetComponent<Drifter>();
    bool drifted = false;
    float fastest = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        // With no throttle the engine cannot add speed, so a rise would have to come from the
        // drifter's push.
        input->InjectAxis("Vertical", 0.0f);
        input->InjectAxis("Horizontal", -1.0f);
        runtime.Frame();
        fastest = std::max(fastest, SpeedKmh());
        // Latched over the frames, since the drift may be over before the loop is.
        drifted = drifted || drifter->driftState() == Common::Drift::Start;
    }
    std::printf("fastest %.0f km/h, now %.0f km/h\n", fastest, SpeedKmh());
    EXPECT_TRUE(drifted) << "the drifter never took hold";
    // The car starts at 80 km/h, so this leaves 1 km/h for small disturbances in the physics.
    EXPECT_LT(fastest, 81.0f);
}

}  // namespace
