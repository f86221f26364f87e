// Driving figures of the car template, measured on the manual clock on the test track
// and printed (and recorded as test properties). The checks are loose bounds that catch
// a broken car, not tuning targets.

#include <algorithm>
#include <cstdio>

#include "CarTestScene.h"

namespace {

using namespace cartest;
using content::car::CarTestTrack;

class CarFigures : public CarScene {
protected:
    // Starts a run on the desktop axes with the throttle held.
    void DriveOff(const glm::vec3& start) {
        SpawnCar(start);
        StartRun();
        input->InjectAxis("Vertical", 1.0f);
    }
    // Holds about `kmh` by lifting off above it (the throttle is all or nothing).
    void HoldSpeed(float kmh) { input->InjectAxis("Vertical", SpeedKmh() < kmh ? 1.0f : 0.0f); }

    void Report(const char* name, float value, const char* unit) {
        std::printf("[ figure   ] %s: %.2f %s\n", name, value, unit);
        RecordProperty(name, std::to_string(value));
    }
};

TEST_F(CarFigures, AccelerationOnFlatGround) {
    DriveOff(CarTestTrack::StraightStart);
    const float start = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return SpeedKmh() >= 50.0f; }, 10.0f)) << "never reached 50 km/h";
    const float toFifty = engine::Time::time() - start;
    RunUntil([] { return false; }, 10.0f - toFifty);
    const float afterTen = SpeedKmh();
    Report("seconds_0_to_50_kmh", toFifty, "s");
    Report("kmh_after_10_s", afterTen, "km/h");
    EXPECT_LT(toFifty, 6.0f);
    EXPECT_GT(afterTen, 80.0f);
    EXPECT_EQ(body->bodyParts.size(), content::car::kPartNames.size()) << "driving straight tore parts off";
}

TEST_F(CarFigures, TurningCircleAtThirtyKmh) {
    DriveOff(CarTestTrack::StraightStart);
    RunUntil([&] { return SpeedKmh() >= 30.0f; }, 10.0f);
    input->InjectAxis("Horizontal", 1.0f);
    // Settle into the circle, then trace one and a half turns.
    for (int i = 0; i < 150; ++i) {
        HoldSpeed(30.0f);
        runtime.Frame();
    }
    glm::vec2 low(1e9f), high(-1e9f);
    float speedSum = 0.0f;
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
        HoldSpeed(30.0f);
        runtime.Frame();
        const glm::vec3 p = car->transform()->position();
        low = glm::min(low, glm::vec2(p.x, p.z));
        high = glm::max(high, glm::vec2(p.x, p.z));
        speedSum += SpeedKmh();
    }
    const glm::vec2 span = high - low;
    const float diameter = 0.5f * (span.x + span.y);
    Report("turning_circle_diameter_at_30_kmh", diameter, "m");
    Report("mean_speed_in_the_circle", speedSum / frames, "km/h");
    EXPECT_GT(diameter, 5.0f);
    EXPECT_LT(diameter, 40.0f);
    EXPECT_LT(std::abs(span.x - span.y), 0.3f * diameter) << "not a circle";
    EXPECT_TRUE(body->removedBodyParts.empty()) << "cornering tore parts off";
}

TEST_F(CarFigures, StraightCrashIntoTheWallAtSixtyKmh) {
    DriveOff(CarTestTrack::WallStart);
    float impactSpeed = 0.0f;
    // Drive at 60 until the nose is a metre from the wall, then let it hit.
    while (car->transform()->position().z < CarTestTrack::WallNearFaceZ - 3.3f && engine::Time::time() < 30.0f) {
        HoldSpeed(61.0f);
        runtime.Frame();
        impactSpeed = SpeedKmh();
    }
    input->InjectAxis("Vertical", 0.0f);
    runtime.RunFor(3.0f);
    const int lost = static_cast<int>(body->removedBodyParts.size());
    Report("impact_speed", impactSpeed, "km/h");
    Report("parts_torn_off_at_60_kmh", static_cast<float>(lost), "parts");
    std::string names;
    for (const auto& n : body->removedBodyParts) names += n + " ";
    std::printf("[ figure   ] parts lost: %s\n", names.c_str());
    EXPECT_GT(impactSpeed, 55.0f);
    EXPECT_GE(lost, 1) << "a hard crash tears something off";
}

TEST_F(CarFigures, BadLandingOnTheNoseFromSixMetres) {
    // Dropped nose first (pitched 50 degrees down) from six metres.
    car = engine::Instantiate(content::car::PlayerCarTemplate(), CarTestTrack::StraightStart + glm::vec3(0.0f, 6.0f, 0.0f),
                              engine::Rotation::Euler(50.0f, 0.0f, 0.0f));
    body = car->GetComponentInChildren<VehicleBody>();
    runtime.RunFor(3.0f);
    const int lost = static_cast<int>(body->removedBodyParts.size());
    Report("parts_torn_off_by_a_nose_landing_from_6_m", static_cast<float>(lost), "parts");
    std::string names;
    for (const auto& n : body->removedBodyParts) names += n + " ";
    std::printf("[ figure   ] parts lost: %s\n", names.c_str());
    EXPECT_GE(lost, 1) << "a bad landing tears something off";
}

}  // namespace
