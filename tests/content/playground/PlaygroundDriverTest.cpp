// The playground's driver on a car turned to face +X, so "forward" is the car's own
// axis and not the world's: throttle, reverse after braking, steering, the hand brake
// and putting the car back.

#include <gtest/gtest.h>

#include <cmath>

#include "content/playground/PlaygroundCar.h"
#include "content/playground/PlaygroundDriver.h"
#include "content/playground/PlaygroundPalette.h"
#include "content/testworld/TestScenery.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "tests/content/playground/PlaygroundTestFixture.h"

using namespace engine;

namespace playground {
namespace {

// Every test starts with the car at rest on flat ground, and measures distances from where it
// settled.
class PlaygroundDriver_ : public testing::PlaygroundFixture {
protected:
    // The ground has to be there before the car gets its second to settle, and `start` is read
    // after that, so the drop onto the springs isn't counted as travel.
    PlaygroundDriver_() {
        testworld::BuildFlatGround();
        car = PlaygroundCar::Build(PlaygroundPalette::Make(), glm::vec3(0.0f), Rotation::Euler(0.0f, 90.0f, 0.0f));
        RunSeconds(1.0f);  // settle on the springs
        start = position();
    }

    glm::vec3 position() const { return car.car->transform()->position(); }
    // Metres travelled along the car's starting heading (+X) and across it.
    float along() const { return position().x - start.x; }
    float across() const { return position().z - start.z; }
    // In degrees and liable to wrap round at a full turn, so differences have to go through
    // std::remainder.
    float heading() const { return car.car->transform()->eulerAngles().y; }
    // The axes are injected once and count for the whole stretch, until the next call replaces
    // them. With 0 seconds it only changes the input.
    void Drive(float vertical, float horizontal, float seconds) {
        input->InjectAxis("Vertical", vertical);
        input->InjectAxis("Horizontal", horizontal);
        RunSeconds(seconds);
    }

    PlaygroundCar car;
    glm::vec3 start{0.0f};
};

// Forward speed and total speed have to agree within 1 km/h, which shows the car isn't sliding
// sideways.
TEST_F(PlaygroundDriver_, ThrottleDrivesAlongTheCarsOwnForward) {
    Drive(1.0f, 0.0f, 2.0f);
    EXPECT_GT(along(), 8.0f);
    EXPECT_NEAR(across(), 0.0f, 0.3f);
    EXPECT_GT(car.driver->forwardSpeed(), 20.0f);
    EXPECT_NEAR(car.driver->forwardSpeed(), car.driver->speed(), 1.0f);
}

// The limit cuts the drive, not the speed itself, so 3 km/h of overshoot are allowed. The lower
// bound shows the car did get going.
TEST_F(PlaygroundDriver_, NoDriveAboveTopSpeed) {
    car.driver->topSpeed = 20.0f;
    Drive(1.0f, 0.0f, 6.0f);
    EXPECT_LT(car.driver->forwardSpeed(), 23.0f);
    EXPECT_GT(car.driver->forwardSpeed(), 15.0f);
}

TEST_F(PlaygroundDriver_, BackFromAStandstillReverses) {
    Drive(-1.0f, 0.0f, 2.0f);
    EXPECT_LT(along(), -3.0f);
    EXPECT_LT(car.driver->forwardSpeed(), -5.0f);
    EXPECT_GE(car.driver->forwardSpeed(), -car.driver->topReverseSpeed - 3.0f);
}

// The same input has to mean two things in turn: after 0.3 s the car is braking with no throttle
// and still rolling forward, and after 4 s more it has stopped and is going backwards.
TEST_F(PlaygroundDriver_, BackWhileRollingForwardBrakesBeforeReversing) {
    Drive(1.0f, 0.0f, 2.0f);
    const float before = car.driver->forwardSpeed();
    Drive(-1.0f, 0.0f, 0.3f);
    EXPECT_TRUE(car.driver->braking());
    EXPECT_EQ(car.driver->throttle(), 0.0f);
    EXPECT_LT(car.driver->forwardSpeed(), before - 5.0f);
    EXPECT_GT(car.driver->forwardSpeed(), 0.0f);  // still rolling forward, slower
    Drive(-1.0f, 0.0f, 4.0f);
    EXPECT_FALSE(car.driver->braking());
    EXPECT_LT(car.driver->forwardSpeed(), -2.0f);  // stopped, then reversed
}

TEST_F(PlaygroundDriver_, SteeringTurnsTheWayItIsPushed) {
    struct Case {
        float horizontal;
        float turnSign;  // heading change: positive turns right (clockwise from above)
    };
    // Both directions start from the reset car and get half a second without input before the
    // heading is read, so the first turn doesn't leak into the second.
    for (const Case& c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}}) {
        SCOPED_TRACE(c.horizontal);
        car.driver->ResetCar();
        Drive(0.0f, 0.0f, 0.5f);
        const float before = heading();
        Drive(0.6f, c.horizontal, 2.0f);
        // Brings the difference into -180 to 180: from 350 to 20 degrees is -330, which becomes
        // 30, a right turn. The car must therefore turn less than half a circle in these 2 s.
        const float turned = std::remainder(heading() - before, 360.0f);
        EXPECT_GT(turned * c.turnSign, 20.0f);
    }
}

TEST_F(PlaygroundDriver_, HandBrakeSlowsTheCarMuchMoreThanCoasting) {
    // Runs up to speed from the reset position, then measures the km/h lost in one second without
    // throttle. Only the hand brake differs between the two calls, so their results can be
    // compared.
    auto speedLost = [&](bool handBrake) {
        car.driver->ResetCar();
        Drive(1.0f, 0.0f, 2.0f);
        const float from = car.driver->forwardSpeed();
        input->InjectKey(KeyCode::Space, handBrake);
        Drive(0.0f, 0.0f, 1.0f);
        // Released before returning, or the next run-up would start with the hand brake on.
        input->InjectKey(KeyCode::Space, false);
        return from - car.driver->forwardSpeed();
    };
    const float coasting = speedLost(false);
    const float braked = speedLost(true);
    EXPECT_GT(coasting, 0.0f);
    EXPECT_GT(braked, 3.0f * coasting);
    EXPECT_GT(braked, 6.0f);  // km/h in a second, on the locked rear wheels alone
}

TEST_F(PlaygroundDriver_, RPutsTheCarBackAtTheStartAtRest) {
    Drive(1.0f, 1.0f, 2.0f);
    // Makes sure there is something to undo: a car that never left would pass the checks below.
    ASSERT_GT(glm::length(position() - start), 5.0f);
    // Lets go of throttle and steering without asking for any time. Otherwise they would still be
    // held after the reset and drive the car off again.
    Drive(0.0f, 0.0f, 0.0f);
    input->InjectKey(KeyCode::R, true);
    // The key is down for this one frame, then released, so the half second after it shows whether
    // the car stays put.
    runtime.Frame();
    input->InjectKey(KeyCode::R, false);
    RunSeconds(0.5f);
    EXPECT_LT(glm::length(position() - start), 0.2f);
    EXPECT_LT(glm::length(car.car->GetComponent<Rigidbody>()->velocity()), 0.2f);
    // 90 degrees is the yaw the car was built with, so its heading is put back along with its
    // place.
    EXPECT_NEAR(heading(), 90.0f, 1.0f);
}

}  // namespace
}  // namespace playground
