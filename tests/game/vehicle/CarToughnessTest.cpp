// How much the car takes: straight hits on the test track's wall at a table of speeds
// against the parts they cost, three city-speed knocks in a row, landings off a big
// jump, and the reverse gear's top speed.

#include <cstdio>
#include <string>

#include "CarTestScene.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace cartest;
using content::car::CarTestTrack;

class CarToughness : public CarScene {
protected:
    // The car at rest with its nose `gap` metres short of the wall, the run on.
    void AtTheWall(float gap) {
        SpawnCar({CarTestTrack::WallStart.x, 0.0f, CarTestTrack::WallNearFaceZ - 2.25f - gap});
        StartRun();
    }

    // Sends the whole car (its body and every part on it) at the wall at `kmh` and lets
    // it come to rest; the parts this hit cost.
    int HitTheWall(float kmh) {
        const std::size_t before = body->removedBodyParts.size();
        const glm::vec3 velocity = car->transform()->forward() * (kmh / 3.6f);
        for (auto* rigidbody : car->GetComponentsInChildren<engine::Rigidbody>()) rigidbody->SetVelocity(velocity);
        input->InjectAxis("Vertical", 0.0f);
        runtime.RunFor(3.0f);
        return static_cast<int>(body->removedBodyParts.size() - before);
    }

    // Reverses away from the wall for `seconds`, then lets the car stand.
    void BackOff(float seconds) {
        input->InjectAxis("Vertical", -1.0f);
        runtime.RunFor(seconds);
        input->InjectAxis("Vertical", 0.0f);
        runtime.RunFor(1.0f);
    }

    bool Alive() const { return manager->GameState() == States::Running; }
};

struct Hit {
    float kmh;
    int mostLost;   // parts
    bool fatal;
};

TEST_F(CarToughness, WallHitsCostPartsByTheirSpeed) {
    // Up to a little over city speed a bump costs the front bumper (at most two parts is
    // the promise; the car keeps a margin); a hit at 100 km/h or more is the end.
    const Hit table[] = {{30.0f, 1, false}, {50.0f, 1, false}, {60.0f, 1, false}, {100.0f, 11, true}, {130.0f, 11, true}};
    for (const Hit& hit : table) {
        SCOPED_TRACE(std::to_string(hit.kmh) + " km/h");
        AtTheWall(4.0f);
        const int lost = HitTheWall(hit.kmh);
        std::string names;
        for (const auto& n : body->removedBodyParts) names += " " + n;
        std::printf("[ figure   ] wall hit at %.0f km/h: %d parts lost, %s (%s )\n", hit.kmh, lost, Alive() ? "alive" : "dead",
                    names.c_str());
        EXPECT_LE(lost, hit.mostLost);
        EXPECT_EQ(!Alive(), hit.fatal);
        engine::Destroy(car);
        manager->SetGameState(States::MainMenu);
        runtime.RunFrames(80);  // the death sequence of the wreck runs out
    }
}

TEST_F(CarToughness, ThreeKnocksAtFiftyLeaveTheCarDriving) {
    AtTheWall(4.0f);
    for (int knock = 1; knock <= 3; ++knock) {
        const int lost = HitTheWall(50.0f);
        std::printf("[ figure   ] knock %d at 50 km/h: %d parts lost, %zu left\n", knock, lost, body->bodyParts.size());
        EXPECT_LE(lost, 2) << "knock " << knock;
        ASSERT_TRUE(Alive()) << "knock " << knock;
        BackOff(1.5f);
    }
    // Still a car: it drives off.
    input->InjectAxis("Vertical", -1.0f);
    runtime.RunFor(1.0f);
    EXPECT_GT(SpeedKmh(), 10.0f);
}

TEST_F(CarToughness, OffABigJumpANoseDiveIsFatalAndAFlatLandingIsNot) {
    // Coming down from 18 m, flying on: the nose dug in steeply ends the run; wheels first
    // (or nearly) the car lands hard but drives on.
    struct Landing {
        float pitch;  // degrees, nose down
        float kmh;    // forward speed
        bool fatal;
    };
    for (const Landing landing : {Landing{60.0f, 60.0f, true}, Landing{60.0f, 100.0f, true}, Landing{0.0f, 100.0f, false}}) {
        SCOPED_TRACE(std::to_string(landing.pitch) + " degrees at " + std::to_string(landing.kmh) + " km/h");
        car = engine::Instantiate(content::car::PlayerCarTemplate(), CarTestTrack::StraightStart + glm::vec3(0.0f, 18.0f, 0.0f),
                                  engine::Rotation::Euler(landing.pitch, 0.0f, 0.0f));
        body = car->GetComponentInChildren<VehicleBody>();
        StartRun();
        const glm::vec3 velocity(0.0f, 0.0f, landing.kmh / 3.6f);
        for (auto* rigidbody : car->GetComponentsInChildren<engine::Rigidbody>()) rigidbody->SetVelocity(velocity);
        runtime.RunFor(4.0f);
        std::printf("[ figure   ] landing from 18 m at %.0f km/h pitched %.0f: %zu parts lost, %s\n", landing.kmh, landing.pitch,
                    body->removedBodyParts.size(), Alive() ? "alive" : "dead");
        EXPECT_EQ(!Alive(), landing.fatal);
        engine::Destroy(car);
        manager->SetGameState(States::MainMenu);
        runtime.RunFrames(80);
    }
}

TEST_F(CarToughness, ReversingTopsOutLikeAReverseGear) {
    SpawnCar(CarTestTrack::StraightStart + glm::vec3(0.0f, 0.0f, 200.0f));
    StartRun();
    input->InjectAxis("Vertical", -1.0f);
    runtime.RunFor(8.0f);
    const float backwards = -glm::dot(carBody->velocity(), car->transform()->forward()) * 3.6f;
    std::printf("[ figure   ] reverse top speed: %.1f km/h\n", backwards);
    EXPECT_GT(backwards, 24.0f);
    EXPECT_LT(backwards, 33.0f);
}

}  // namespace
