/*
 * Checks quaternion rotations: building them from Euler angles, directions and axes, reading
 * angles back, and blending or stepping between them. The convention is degrees, +Z forward, +Y
 * up, and Euler turns applied about Z, then X, then Y. Since q and -q turn vectors alike, and
 * several Euler triples can describe one rotation, results are mostly compared by what they do to
 * vectors. The early tests pin the Euler convention by hand, and later ones use Euler as their
 * reference, so a change there shows up in many tests at once.
 */
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include <random>

#include "MathTestHelpers.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

using testing::SameRotation;
using testing::VectorNear;

// Euler angles in degrees, a vector to turn, and where it must end up.
struct TurnCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(Rotation, EulerTurnsAboutZThenXThenY) {
    const TurnCase cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw right: forward becomes right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch: forward points down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll: right becomes up
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // Z first (X->Y), then X (Y->Z)
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // Z first (X->Y), then Y keeps it
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},   // X first (Y->Z), then Y (Z->X)
        {{-90, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    // The single-axis rows fix the sign of each turn. The two-axis rows fix the order: with X
    // before Z, Euler(90, 0, 90) would leave +X at +Y instead of +Z.
    for (const TurnCase& c : cases) {
        EXPECT_TRUE(VectorNear(Rotation::Euler(c.euler) * c.input, c.expected, 1e-5f))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
    EXPECT_TRUE(SameRotation(Rotation::Euler(10, 20, 30), Rotation::Euler(Vector3(10, 20, 30))));
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Pitch stays within -90 to 90 in these rows, so the same triple can be read back, apart from
    // wrapping negative angles and whole turns.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},     {{-30, 0, 0}, {330, 0, 0}},   {{0, -90, 0}, {0, 270, 0}},
        {{0, 370, 0}, {0, 10, 0}},        {{0, 0, -0.001f}, {0, 0, 359.999f}},
        {{10, 200, 300}, {10, 200, 300}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 angles = Rotation::EulerAngles(Rotation::Euler(c.in));
        EXPECT_TRUE(VectorNear(angles, c.out, 2e-3f)) << "from (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            // The upper bound is strict because adding 360 to a tiny negative angle can round to
            // exactly 360 in a float.
            EXPECT_LT(angles[i], 360.0f);
        }
    }
}

TEST(Rotation, EulerAnglesRoundTripIncludingGimbalPoles) {
    // Pitch exactly +-90 degrees (z is folded into y there) and just off the pole.
    const Vector3 cases[] = {{90, 30, 20}, {-90, 30, 20}, {90, 0, 0}, {270, 45, 10}, {89.99f, 10, 70},
                             {-89.999f, 200, 100}, {120, 40, 50}, {180, 0, 0}, {0, 180, 180}};
    // Angles are not compared here, since a pitch beyond 90 reads back as another triple: (120,
    // 40, 50) is the same turn as (60, 220, 230).
    for (const Vector3& in : cases) {
        const Quaternion q = Rotation::Euler(in);
        const Vector3 angles = Rotation::EulerAngles(q);
        EXPECT_TRUE(SameRotation(Rotation::Euler(angles), q, 1e-4f))
            << "from (" << in.x << ", " << in.y << ", " << in.z << ")";
    }
    const Vector3 pole = Rotation::EulerAngles(Rotation::Euler(90, 30, 20));
    EXPECT_NEAR(pole.x, 90.0f, 1e-3f);
    EXPECT_NEAR(pole.z, 0.0f, 1e-3f);
    EXPECT_NEAR(pole.y, 10.0f, 1e-3f);  // at +90 pitch y and z act as y - z
}

TEST(Rotation, EulerAnglesRoundTripForRandomRotations) {
    std::mt19937 random(1234);
    std::normal_distribution<float> normal;
    for (int i = 0; i < 2000; ++i) {
        // Four independent normal values, once normalised, spread evenly over all rotations, so no
        // orientation is favoured.
        const Quaternion q = Rotation::Normalize(Quaternion(normal(random), normal(random), normal(random), normal(random)));
        EXPECT_TRUE(SameRotation(Rotation::Euler(Rotation::EulerAngles(q)), q, 1e-4f)) << "case " << i;
    }
}

TEST(Rotation, LookRotation) {
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({0, 0, 1}), Rotation::Identity()));
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({1, 0, 0}), Rotation::Euler(0, 90, 0)));
    // Forward stays +Z while up becomes +X, which is a pure roll of -90. The length of 5 must not
    // matter.
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({0, 0, 5}, {1, 0, 0}), Rotation::Euler(0, 0, -90)));

    // A general direction: +Z onto forward, +Y perpendicular to it and leaning toward up.
    const Vector3 forward = glm::normalize(Vector3(1, -2, 3));
    const Vector3 up(0, 1, 0);
    // The factor of 4 checks that forward is normalised inside, which the unit-length check at the
    // end would also catch.
    const Quaternion q = Rotation::LookRotation(forward * 4.0f, up);
    EXPECT_TRUE(VectorNear(Rotation::Forward(q), forward, 1e-5f));
    EXPECT_NEAR(glm::dot(Rotation::Up(q), forward), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(Rotation::Up(q), up), 0.0f);
    EXPECT_NEAR(glm::dot(Rotation::Right(q), up), 0.0f, 1e-5f);  // no roll
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
}

TEST(Rotation, LookRotationDegenerateCases) {
    // A zero forward has no direction to face and falls back to the identity.
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({0, 0, 0}), Rotation::Identity()));
    const Vector3 straightDown(0, -1, 0);
    // The cross product of up and forward is zero here, so right cannot be derived from it and a
    // substitute is needed. The expected result leaves the right axis at +X.
    const Quaternion down = Rotation::LookRotation(straightDown);  // forward parallel to up
    EXPECT_TRUE(VectorNear(Rotation::Forward(down), straightDown, 1e-5f));
    EXPECT_TRUE(SameRotation(down, Rotation::Euler(90, 0, 0)));  // plain pitch, no spin
    EXPECT_TRUE(VectorNear(Rotation::Forward(Rotation::LookRotation({0, 3, 0})), {0, 1, 0}, 1e-5f));
}

TEST(Rotation, AngleBetweenRotations) {
    EXPECT_NEAR(Rotation::Angle(Rotation::Euler(0, 30, 0), Rotation::Euler(0, 75, 0)), 45.0f, 1e-3f);
    // A 270 degree yaw is a 90 degree turn the other way, and the smaller angle counts.
    EXPECT_NEAR(Rotation::Angle(Rotation::Euler(0, 0, 0), Rotation::Euler(0, 270, 0)), 90.0f, 1e-3f);
    // The 0.01 degree check below needs more than acos of the dot product, because the cosine of
    // so small a half angle rounds to 1 in a float.
    const Quaternion q = Rotation::Euler(20, 40, 60);
    EXPECT_NEAR(Rotation::Angle(q, -q), 0.0f, 1e-4f);  // same rotation, other sign
    // Small angles keep their precision.
    EXPECT_NEAR(Rotation::Angle(q, q * Rotation::AngleAxis(0.01f, {0, 1, 0})), 0.01f, 1e-4f);
}

TEST(Rotation, AngleAxisAndInverse) {
    // The axis has length 2 and must be normalised to give a pure rotation.
    EXPECT_TRUE(VectorNear(Rotation::AngleAxis(90, {0, 2, 0}) * Vector3(0, 0, 1), {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(SameRotation(Rotation::AngleAxis(45, {0, 0, 0}), Rotation::Identity()));
    const Quaternion q = Rotation::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(q * Rotation::Inverse(q), Rotation::Identity()));
    // A zero quaternion cannot be scaled to unit length, so it becomes the identity rather than
    // NaN.
    EXPECT_TRUE(SameRotation(Rotation::Normalize(Quaternion(0, 0, 0, 0)), Rotation::Identity()));
}

TEST(Rotation, SlerpAndLerpTakeTheShortWayAndClamp) {
    const Quaternion a = Rotation::Euler(0, 0, 0);
    const Quaternion b = Rotation::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Rotation::Slerp(a, b, 0.5f), Rotation::Euler(0, 45, 0)));
    // Negating b makes the dot product with a negative. One end must be flipped before blending,
    // or the path would run 270 degrees the other way.
    EXPECT_TRUE(SameRotation(Rotation::Slerp(a, -b, 0.5f), Rotation::Euler(0, 45, 0)));  // not the long way
    EXPECT_TRUE(SameRotation(Rotation::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Rotation::Slerp(a, b, -1.0f), a));
    // Unclamped, t = 2 carries on past b to twice the 90 degree turn.
    EXPECT_TRUE(SameRotation(Rotation::SlerpUnclamped(a, b, 2.0f), Rotation::Euler(0, 180, 0), 1e-4f));

    // Lerp blends the components and must renormalise: the plain midpoint of a and b has length
    // cos(22.5) = 0.924. The negated b again needs flipping first.
    const Quaternion half = Rotation::Lerp(a, -b, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(half, Rotation::Euler(0, 45, 0), 1e-4f));  // symmetric case: nlerp = slerp
    EXPECT_TRUE(SameRotation(Rotation::Lerp(a, b, 5.0f), b));
    // Off the midpoint nlerp lags slerp near the ends: 21.6 degrees rather than 22.5.
    EXPECT_NEAR(Rotation::Angle(a, Rotation::Lerp(a, b, 0.25f)), 21.6f, 0.1f);
}

TEST(Rotation, RotateTowardsStepsWithoutPassing) {
    const Quaternion from = Rotation::Euler(0, 0, 0);
    const Quaternion to = Rotation::Euler(0, 100, 0);
    // The step is a limit in degrees, not a fraction: 30 of the 100 degrees between the two.
    EXPECT_TRUE(SameRotation(Rotation::RotateTowards(from, to, 30.0f), Rotation::Euler(0, 30, 0), 1e-4f));
    EXPECT_TRUE(SameRotation(Rotation::RotateTowards(from, to, 500.0f), to));
    // The angle between equal rotations is 0, so dividing the step by it must be avoided.
    EXPECT_TRUE(SameRotation(Rotation::RotateTowards(to, to, 5.0f), to));
}

TEST(Rotation, FromToRotation) {
    // The third and fourth pairs are opposite directions, where the cross product vanishes and any
    // perpendicular axis will do. Using both Y and X shows that one fixed substitute axis is not
    // enough, as X cannot turn +X around.
    const Vector3 pairs[][2] = {{{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 1, 0}, {0, -2, 0}},
                                {{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, 0, 3}}};
    for (const auto& pair : pairs) {
        const Quaternion q = Rotation::FromToRotation(pair[0], pair[1]);
        // The inputs differ in length, so only their directions are compared.
        EXPECT_TRUE(VectorNear(q * glm::normalize(pair[0]), glm::normalize(pair[1]), 1e-5f));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    // The smallest turn: its axis is perpendicular to both directions.
    const Quaternion q = Rotation::FromToRotation({0, 0, 1}, {0, 1, 1});
    // The two directions are 45 degrees apart. A rotation with extra twist could still map one
    // onto the other but would measure more.
    EXPECT_NEAR(Rotation::Angle(Rotation::Identity(), q), 45.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(Rotation::FromToRotation({0, 0, 0}, {1, 0, 0}), Rotation::Identity()));
}

TEST(Rotation, AxesOfARotation) {
    const Quaternion yawRight = Rotation::Euler(0, 90, 0);
    EXPECT_TRUE(VectorNear(Rotation::Forward(yawRight), {1, 0, 0}, 1e-5f));
    // Yawing right swings the right axis from +X to -Z, behind the old forward, while up stays on
    // the turn axis.
    EXPECT_TRUE(VectorNear(Rotation::Right(yawRight), {0, 0, -1}, 1e-5f));
    EXPECT_TRUE(VectorNear(Rotation::Up(yawRight), {0, 1, 0}, 1e-5f));
}

TEST(Rotation, SignedAngleAgreesWithAngleAxis) {
    const Vector3 from(0, 0, 1);
    // The angles stay inside -180 to 180, where the signed result is unique.
    for (float degrees : {-170.0f, -45.0f, 0.0f, 30.0f, 120.0f}) {
        const Vector3 to = Rotation::AngleAxis(degrees, {0, 1, 0}) * from;
        EXPECT_NEAR(Mathf::SignedAngle(from, to, {0, 1, 0}), degrees, 1e-3f);
    }
    // The loop would still pass if both functions flipped their sign together; this fixed case
    // ties a positive angle to +Z turning toward +X about +Y.
    EXPECT_NEAR(Mathf::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
