#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

using testing::VectorNear;

// Hand-worked steps toward 10 from 0 with smoothing time 1 s and 0.1 s frames:
// omega = 2, x = 0.2, e = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 0.8189472.
TEST(SmoothDamp, FollowsTheCriticallyDampedStep) {
    float velocity = 0.0f;
    float value = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(value, 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(value, 0.6105577f, 1e-5f);
    EXPECT_NEAR(velocity, 5.3653956f, 1e-5f);
}

TEST(SmoothDamp, ApproachesWithoutOvershootAndSettles) {
    // The zoom of the game camera: 8 -> 12 with a 1.7 s smoothing time at 60 frames a second.
    float velocity = 0.0f;
    float value = 8.0f;
    float previous = value;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        value = Mathf::SmoothDamp(value, 12.0f, velocity, 1.7f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 12.0f);
        previous = value;
    }
    EXPECT_NEAR(value, 12.0f, 0.01f);
}

TEST(SmoothDamp, OvershootStopsAtTheGoalWithZeroVelocity) {
    struct Case {
        float current, target, velocity;
    };
    // Velocities large enough to carry the value past the goal in one step.
    const Case cases[] = {{9.9f, 10.0f, 50.0f}, {10.1f, 10.0f, -50.0f}, {-5.0f, -4.0f, 100.0f}};
    for (const Case& c : cases) {
        float velocity = c.velocity;
        EXPECT_EQ(Mathf::SmoothDamp(c.current, c.target, velocity, 1.0f, Mathf::Infinity, 0.1f), c.target);
        EXPECT_EQ(velocity, 0.0f);
    }
    // Moving away from a goal behind is not an overshoot: the value still heads back.
    float velocity = -50.0f;
    const float value = Mathf::SmoothDamp(9.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_LT(value, 9.0f);
    EXPECT_NE(velocity, 0.0f);
}

TEST(SmoothDamp, EdgeInputsStayFinite) {
    float velocity = 0.0f;
    // A smoothing time of 0 is treated as 0.0001 s: it lands on the goal at once.
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.0f, Mathf::Infinity, 0.02f), 10.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity));
    // No time passing leaves the value and its velocity alone.
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(SmoothDamp, MaxSpeedLimitsTheDistanceTakenIntoAccount) {
    // With maxSpeed 10 and smoothing 1 s the goal counts as at most 10 away.
    float limitedVelocity = 0.0f;
    float nearVelocity = 0.0f;
    const float limited = Mathf::SmoothDamp(0.0f, 100.0f, limitedVelocity, 1.0f, 10.0f, 0.1f);
    const float nearGoal = Mathf::SmoothDamp(0.0f, 10.0f, nearVelocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_FLOAT_EQ(limited, nearGoal);
    EXPECT_FLOAT_EQ(limitedVelocity, nearVelocity);
}

TEST(SmoothDamp, VectorRunsEachComponentAndTestsOvershootAlongTheMove) {
    Vector3 velocity(0.0f);
    const Vector3 value = Mathf::SmoothDamp(Vector3(0, 0, 20), Vector3(10, 0, 0), velocity, 1.0f, Mathf::Infinity, 0.1f);
    // Same numbers as the scalar case: x moves 0 -> 10, z moves 20 -> 0 (mirror of 0 -> 20).
    EXPECT_TRUE(VectorNear(value, {0.1726341f, 0, 20 - 2 * 0.1726341f}, 1e-4f));
    EXPECT_TRUE(VectorNear(velocity, {3.2757886f, 0, -2 * 3.2757886f}, 1e-4f));

    Vector3 fast(0, 0, 80.0f);
    EXPECT_EQ(Mathf::SmoothDamp(Vector3(0, 0, 9.9f), Vector3(0, 0, 10), fast, 1.0f, Mathf::Infinity, 0.1f),
              Vector3(0, 0, 10));
    EXPECT_EQ(fast, Vector3(0));

    // A smoothing time equal to the frame time, as the chase camera uses: most of the gap closes.
    Vector3 cameraVelocity(0.0f);
    const Vector3 camera = Mathf::SmoothDamp(Vector3(0), Vector3(10, 0, 0), cameraVelocity, 0.02f, Mathf::Infinity, 0.02f);
    EXPECT_GT(camera.x, 5.0f);
    EXPECT_LE(camera.x, 10.0f);
}

}  // namespace
}  // namespace engine
