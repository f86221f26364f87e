// The car's effects on the real car template and physics: skid detection and marks,
// the drifter, the ramp booster, the engine note, the wheel models and tyre trails,
// and the wheel dust.

#include <algorithm>
#include <cmath>
#include <cstdio>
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
        token = manager.Messenger().Subscribe<DriftMessageSimple>([this](const DriftMessageSimple& m) {
            const auto* skid = dynamic_cast<const WheelSkid*>(m.Sender());
            entries.push_back({skid ? skid->gameObject()->name() : std::string("?"), m.Content(),
                               engine::Time::frameCount()});
        });
    }
    ~DriftLog() { token->Dispose(); }
    int Count(const std::string& wheel, Common::Drift drift) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const Entry& e) { return e.wheel == wheel && e.drift == drift; }));
    }
    std::vector<Entry> entries;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
};

class CarEffects : public CarScene {
protected:
    Skidmarks* Marks() const {
        engine::GameObject* object = engine::GameObject::FindWithTag(Common::TAG_SKIDMARKS_CONTROLLER);
        return object ? object->GetComponent<Skidmarks>() : nullptr;
    }
    WheelSkid* Skid(const char* wheel) const { return Wheel(wheel)->GetComponent<WheelSkid>(); }

    // Up to 70 km/h, then two seconds of full left lock with the throttle off and the
    // rear wheels locked for the first 0.2 s, then straight on until the car grips again. Records where the
    // wheels touched the ground meanwhile.
    void HandbrakeTurn() {
        ASSERT_TRUE(DriveUpTo(*this, *input, runtime, [this] { return SpeedKmh(); }, 70.0f));
        engine::WheelCollider* rl = Wheel("WheelRL");
        engine::WheelCollider* rr = Wheel("WheelRR");
        for (int frame = 0; frame < 100; ++frame) {
            input->InjectAxis("Vertical", 0.0f);
            input->InjectAxis("Horizontal", -1.0f);
            runtime.Frame();
            if (frame < 10) LockRear(rl, rr, 4000.0f);  // a short pull of the hand brake
            RecordContacts();
        }
        for (int frame = 0; frame < 150; ++frame) {
            input->InjectAxis("Horizontal", 0.0f);
            runtime.Frame();
            RecordContacts();
        }
    }
    void RecordContacts() {
        for (const char* name : content::car::kWheelNames) {
            engine::WheelHit hit;
            if (Wheel(name)->GetGroundHit(hit)) contacts.push_back(hit.point);
        }
    }
    // Metres from `point` to the nearest recorded wheel contact.
    float NearestContact(const glm::vec3& point) const {
        float best = 1e9f;
        for (const glm::vec3& c : contacts) best = std::min(best, glm::distance(glm::vec2(c.x, c.z), glm::vec2(point.x, point.z)));
        return best;
    }

    std::vector<glm::vec3> contacts;
};

TEST_F(CarEffects, AHandbrakeTurnSlidesTheRearWheelsAndLaysMarksUnderThem) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    StartRun();
    DriftLog log(*manager);
    HandbrakeTurn();
    for (const char* wheel : {"WheelRL", "WheelRR"}) {
        EXPECT_GE(log.Count(wheel, Common::Drift::Start), 1) << wheel << " never reported a slide";
        EXPECT_GE(log.Count(wheel, Common::Drift::End), 1) << wheel << " never reported the slide's end";
        EXPECT_FALSE(Skid(wheel)->IsSkidding()) << wheel << " still sliding after the car gripped again";
    }
    // Each wheel's last word is the end of its slide.
    for (const char* wheel : content::car::kWheelNames) {
        Common::Drift last = Common::Drift::None;
        for (const auto& e : log.entries) {
            if (e.wheel == wheel) last = e.drift;
        }
        EXPECT_NE(last, Common::Drift::Start) << wheel << " is left sliding";
    }
    Skidmarks* marks = Marks();
    ASSERT_NE(marks, nullptr);
    const int laid = marks->markIndex();
    std::printf("marks laid: %d, drift messages: %zu\n", laid, log.entries.size());
    ASSERT_GT(laid, 20) << "a two-second slide lays a strip of marks";
    for (int i = 0; i < laid; ++i) {
        const MarkSection& mark = marks->section(i);
        EXPECT_LT(NearestContact(mark.Pos), 0.6f) << "mark " << i << " is not where a wheel was";
        EXPECT_NEAR(mark.Pos.y, Skidmarks::GROUND_OFFSET, 0.03f) << "mark " << i << " floats or sinks";
    }
}

TEST_F(CarEffects, AStraightDriveLaysNoMarks) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    StartRun();
    DriftLog log(*manager);
    ASSERT_TRUE(DriveUpTo(*this, *input, runtime, [this] { return SpeedKmh(); }, 80.0f));
    for (int frame = 0; frame < 100; ++frame) {
        input->InjectAxis("Vertical", frame < 50 ? 1.0f : 0.0f);
        runtime.Frame();
    }
    EXPECT_EQ(Marks()->markIndex(), 0);
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace
