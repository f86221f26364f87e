/*
 * Pins the scalar, angle and vector helpers at the places where similar formulas disagree: clamped
 * against unclamped blending, ties in rounding, negative input to wrapping, and angles across
 * zero. Degenerate input such as an empty range or a zero vector must give a defined value rather
 * than NaN. Results are compared exactly where the helper should return an input or a
 * representable number, and within a tolerance elsewhere. Angles are in degrees throughout.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include "MathTestHelpers.h"

namespace engine {
namespace {

using testing::VectorNear;

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);  // int bounds on a float value keep the float
    EXPECT_EQ(Mathf::Max(2, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // A reversed range still works: (25 - 20) / (10 - 20) = -0.5, which clamps to 0.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 25.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // empty range: no division by zero
}

TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive here; reading the sign bit
    // would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(Mathf, RoundingHalvesGoToEven) {
    // Ties go to the even neighbour, so 2.5 drops to 2 while 3.5 rises to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-1.6f), -2);
    // Floor goes toward negative infinity, whereas a plain cast to int would truncate -0.5 to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The offset has length 5, so a step of 2.5 covers half of it. A step longer than the offset
    // must land exactly on the target.
    EXPECT_TRUE(VectorNear(Mathf::MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.5f), {1.5f, 2, 0}, 1e-6f));
    EXPECT_EQ(Mathf::MoveTowards(Vector3(0), Vector3(3, 4, 0), 9.0f), Vector3(3, 4, 0));
}

// One input with the expected result of both wrapping functions.
struct RepeatCase {
    float t, length, repeat, pingPong;
};

TEST(Mathf, RepeatAndPingPong) {
    // Repeat has period length, PingPong twice that. For t = 4 and length 3, Repeat gives 4 - 3 =
    // 1 and PingPong is on its way back at 6 - 4 = 2. A negative t wraps up into the range: -1
    // repeats as 2.
    const RepeatCase cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 1.0f}, {4.0f, 3.0f, 1.0f, 2.0f},
        {-1.0f, 3.0f, 2.0f, 1.0f}, {7.5f, 3.0f, 1.5f, 1.5f}, {6.0f, 3.0f, 0.0f, 0.0f},
    };
    for (const RepeatCase& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << "t = " << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << "t = " << c.t;
    }
}

struct AngleCase {
    float current, target, delta;
};

TEST(Mathf, DeltaAngleTakesTheShortWay) {
    // Whole turns drop out, so 720 to 45 is 45, and an exact half turn comes out as +180.
    const AngleCase cases[] = {
        {0, 90, 90}, {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {720, 45, 45}, {-30, 30, 60},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
}

TEST(Mathf, LerpAngleAndMoveTowardsAngleCrossZero) {
    // The result is start + t * delta = 350 + 0.5 * 20 and is not wrapped back below 360.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);  // not 180
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f, 1e-4f);  // clamped t
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // Once the step covers the remaining 20 degrees, the target comes back as it was passed, 10
    // and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
}

TEST(Mathf, SmoothStepAndApproximately) {
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // 3t^2 - 2t^3 at t = 0.25 is 0.1875 - 0.03125 = 0.15625, scaled here by 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 0.001 fails at
    // 1. Near zero it is tiny enough to tell 1e-30 from 0.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, 3.14159265f, 1e-6f);
    EXPECT_NEAR(Mathf::Rad2Deg * Mathf::PI, 180.0f, 1e-4f);
}

TEST(Mathf, VectorMeasures) {
    EXPECT_FLOAT_EQ(Mathf::Magnitude(Vector3(3, 4, 12)), 13.0f);
    EXPECT_FLOAT_EQ(Mathf::SqrMagnitude(Vector3(3, 4, 12)), 169.0f);
    EXPECT_FLOAT_EQ(Mathf::Distance(Vector3(1, 1, 1), Vector3(4, 5, 1)), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::Distance(Vector2(0, 0), Vector2(6, 8)), 10.0f);
    EXPECT_EQ(Mathf::Normalized(Vector3(0)), Vector3(0));  // zero stays zero, no NaN
    // Vectors this short count as zero instead of being scaled up to unit length.
    EXPECT_EQ(Mathf::Normalized(Vector3(1e-7f, 0, 0)), Vector3(0));
    EXPECT_TRUE(VectorNear(Mathf::Normalized(Vector3(0, 0, -7)), {0, 0, -1}, 1e-6f));
    EXPECT_TRUE(VectorNear(Mathf::ClampMagnitude(Vector3(0, 30, 40), 5.0f), {0, 3, 4}, 1e-5f));
    EXPECT_EQ(Mathf::ClampMagnitude(Vector3(0, 3, 0), 5.0f), Vector3(0, 3, 0));
}

TEST(Mathf, ProjectionsAndAngles) {
    // The target need not be unit length: dot 8 over squared length 4 gives 2, times (0, 2, 0) is
    // (0, 4, 0).
    EXPECT_TRUE(VectorNear(Mathf::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), {0, 4, 0}, 1e-6f));
    EXPECT_TRUE(VectorNear(Mathf::ProjectOnPlane(Vector3(3, 4, 5), Vector3(0, 2, 0)), {3, 0, 5}, 1e-6f));
    EXPECT_EQ(Mathf::Project(Vector3(3, 4, 5), Vector3(0)), Vector3(0));
    EXPECT_EQ(Mathf::ProjectOnPlane(Vector3(3, 4, 5), Vector3(0)), Vector3(3, 4, 5));

    EXPECT_NEAR(Mathf::Angle(Vector3(1, 0, 0), Vector3(0, 5, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Angle(Vector3(1, 0, 0), Vector3(-1, 0, 0)), 180.0f, 1e-4f);
    // The cosine of 1e-4 radians rounds to 1 in a float, so an angle taken from acos of the dot
    // product would read 0.
    EXPECT_NEAR(Mathf::Angle(Vector3(1, 0, 0), Vector3(1, 1e-4f, 0)), 0.0057296f, 1e-5f);  // small angles stay precise
    EXPECT_EQ(Mathf::Angle(Vector3(0), Vector3(1, 0, 0)), 0.0f);
    // The cross product of +Z and -X points to -Y, against the given axis, hence the negative
    // sign.
    EXPECT_NEAR(Mathf::SignedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90.0f, 1e-4f);
    EXPECT_TRUE(VectorNear(Mathf::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0}, 1e-6f));
}

}  // namespace
}  // namespace engine
