/*
 * Checks cubic Bezier paths that are addressed by distance travelled and not by curve parameter. A
 * straight line and a circle supply answers that can be worked out by hand, and a brute-force walk
 * or search supplies them where there is no simple formula. The same paths then go through the
 * rules for distances beyond the ends, the seam of a closed path and the closest-point search. The
 * last tests cover degenerate and malformed control points, and paths fitted through a list of
 * anchors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/math/BezierPath.h"
#include "engine/math/Rotation.h"
#include "tests/engine/math/MathTestHelpers.h"

namespace {

using engine::BezierPath;
using engine::EndOfPathInstruction;
using engine::Vector3;
using engine::testing::VectorNear;

// Path units are taken as metres, so this is the position tolerance for comparisons that are not
// expected to be exact.
constexpr float kMillimetres3 = 0.003f;

// Two straight segments along +Z from the origin to z = 20, handles at the thirds.
BezierPath StraightLine() {
    // An open path of n segments takes 3n + 1 points, since neighbours share an anchor: two
    // segments need 7. With handles at the thirds, z grows evenly with the curve parameter.
    return BezierPath({{0, 0, 0}, {0, 0, 10.0f / 3}, {0, 0, 20.0f / 3}, {0, 0, 10},
                       {0, 0, 40.0f / 3}, {0, 0, 50.0f / 3}, {0, 0, 20}},
                      false);
}

// A closed circle of radius 10 round the origin in the ground plane, four segments,
// starting at (10, 0, 0) and running towards +Z.
BezierPath Circle() {
    // Handles of 0.5523 times the radius make a cubic follow a quarter circle to within a few
    // millimetres at this size. A closed path takes 3 points per segment, here 12, because the
    // last segment ends on the first anchor.
    const float r = 10.0f, k = 0.5523f * r;
    return BezierPath({{r, 0, 0}, {r, 0, k}, {k, 0, r}, {0, 0, r}, {-k, 0, r}, {-r, 0, k}, {-r, 0, 0},
                       {-r, 0, -k}, {-k, 0, -r}, {0, 0, -r}, {k, 0, -r}, {r, 0, -k}},
                      true);
}

// The point at arc length `d` by brute-force integration of the curve, for reference.
Vector3 ReferencePoint(const BezierPath& path, float d) {
    // Adding up 20000 tiny chords per segment needs a double total: in a float the rounding error
    // could grow towards the tolerance being tested.
    constexpr int kSteps = 20000;
    double travelled = 0.0;
    Vector3 previous = path.SegmentPoint(0, 0.0f);
    for (int s = 0; s < path.segmentCount(); ++s) {
        for (int i = 1; i <= kSteps; ++i) {
            const Vector3 p = path.SegmentPoint(s, static_cast<float>(i) / kSteps);
            const double step = glm::length(p - previous);
            // The wanted distance falls inside this chord, so the point is interpolated along it
            // and not rounded to a step. A distance beyond the end falls through to the last
            // point.
            if (travelled + step >= d) return glm::mix(previous, p, static_cast<float>((d - travelled) / step));
            travelled += step;
            previous = p;
        }
    }
    return previous;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(BezierPath, PositionsAreExactAlongAStraightLineWhateverTheHandleSpacing) {
    // Handles bunched at the start make the curve parameter run unevenly along the line.
    const BezierPath bunched({{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1.0f}, {0, 0, 20}}, false);
    for (const BezierPath& path : {StraightLine(), bunched}) {
        EXPECT_NEAR(path.length(), 20.0f, 1e-3f);
        for (float d : {0.0f, 0.37f, 5.0f, 9.99f, 10.0f, 13.3f, 19.9f, 20.0f}) {
            // Stop is needed for the last distance: under Loop, 20 would wrap round to z = 0.
            EXPECT_TRUE(VectorNear(path.PointAtDistance(d, EndOfPathInstruction::Stop), {0, 0, d}, kMillimetres3))
                << "at " << d;
        }
    }
}

TEST(BezierPath, PositionsOnACurveMatchTheArcLength) {
    const BezierPath circle = Circle();
    const Vector3 start = ReferencePoint(circle, 0.0f);
    EXPECT_TRUE(VectorNear(start, {10, 0, 0}, 1e-4f));
    for (float d : {0.5f, 7.0f, 15.7f, 31.0f, 47.3f, 62.0f}) {
        EXPECT_TRUE(VectorNear(circle.PointAtDistance(d), ReferencePoint(circle, d), kMillimetres3)) << "at " << d;
    }
    // The tolerance is wider here because the four cubics only approximate a true circle, whose
    // circumference is 62.83.
    EXPECT_NEAR(circle.length(), 2.0f * 3.14159265f * 10.0f, 0.05f);
}

struct EndCase {
    EndOfPathInstruction end;
    float distance;  // asked for
    float expectedZ;  // where the line puts it
    float travelZ;   // +1 when facing +Z, -1 when facing back
};

TEST(BezierPath, EndRulesAtAndBeyondBothEnds) {
    const BezierPath line = StraightLine();  // 20 m along +Z
    // Loop wraps with period 20, so -5 becomes 15 and 65 becomes 5. Reverse has period 40: 25 is 5
    // into the way back, at z = 15 facing -Z, and 45 is on the second way out, at 5. At exactly 20
    // Loop is already back at 0, while Reverse is at the far end still facing forward. Stop clamps
    // the position and keeps the forward heading.
    const EndCase cases[] = {
        {EndOfPathInstruction::Loop, 0.0f, 0.0f, 1},      {EndOfPathInstruction::Loop, 20.0f, 0.0f, 1},
        {EndOfPathInstruction::Loop, 25.0f, 5.0f, 1},     {EndOfPathInstruction::Loop, -5.0f, 15.0f, 1},
        {EndOfPathInstruction::Loop, 65.0f, 5.0f, 1},     {EndOfPathInstruction::Reverse, 0.0f, 0.0f, 1},
        {EndOfPathInstruction::Reverse, 20.0f, 20.0f, 1}, {EndOfPathInstruction::Reverse, 25.0f, 15.0f, -1},
        {EndOfPathInstruction::Reverse, 39.0f, 1.0f, -1}, {EndOfPathInstruction::Reverse, 45.0f, 5.0f, 1},
        {EndOfPathInstruction::Reverse, -5.0f, 5.0f, -1}, {EndOfPathInstruction::Stop, 0.0f, 0.0f, 1},
        {EndOfPathInstruction::Stop, 20.0f, 20.0f, 1},    {EndOfPathInstruction::Stop, 25.0f, 20.0f, 1},
        {EndOfPathInstruction::Stop, -5.0f, 0.0f, 1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rule " << static_cast<int>(c.end) << " at " << c.distance);
        EXPECT_TRUE(VectorNear(line.PointAtDistance(c.distance, c.end), {0, 0, c.expectedZ}, kMillimetres3));
        EXPECT_TRUE(VectorNear(line.DirectionAtDistance(c.distance, c.end), {0, 0, c.travelZ}, 1e-4f));
        const engine::Quaternion facing = line.RotationAtDistance(c.distance, c.end);
        EXPECT_TRUE(VectorNear(engine::Rotation::Forward(facing), {0, 0, c.travelZ}, 1e-4f));
        // On the way back the rotation has to turn about the up axis. A half turn about a sideways
        // axis would also face -Z, but upside down.
        EXPECT_TRUE(VectorNear(engine::Rotation::Up(facing), {0, 1, 0}, 1e-4f));
    }
}

TEST(BezierPath, ClosedPathRunsOnAcrossItsSeam) {
    const BezierPath circle = Circle();
    const float length = circle.length();
    EXPECT_TRUE(VectorNear(circle.PointAtDistance(length - 0.01f), circle.PointAtDistance(-0.01f), kMillimetres3));
    EXPECT_TRUE(VectorNear(circle.PointAtDistance(length + 0.5f), circle.PointAtDistance(0.5f), kMillimetres3));
    // The heading turns smoothly through the seam: tangent +Z at the start of the circle.
    EXPECT_TRUE(VectorNear(circle.DirectionAtDistance(length), {0, 0, 1}, 2e-3f));
    // The handles on either side of the seam, at z = -5.523 and z = 5.523, lie on one line through
    // the first anchor, so both segments share the tangent +Z there.
    EXPECT_TRUE(VectorNear(circle.DirectionAtDistance(-0.001f), {0, 0, 1}, 2e-3f));
}

TEST(BezierPath, ClosestPointNearTheSeamOfAClosedPath) {
    const BezierPath circle = Circle();
    const float length = circle.length();
    // Just before the seam (below the start, which runs towards +Z) and just after it.
    // On a circle the closest point lies along the radius through the probe.
    const auto before = circle.ClosestPoint({10.5f, 0.3f, -0.2f});
    // The probe sits atan2(0.2, 10.5) = 0.019 rad before the start, which on a radius of 10 is
    // 0.19 short of the full length. Its height does not matter, because the circle lies flat.
    EXPECT_NEAR(before.distance, length - 10.0f * std::atan2(0.2f, 10.5f), 0.01f);
    const auto after = circle.ClosestPoint({9.5f, -0.3f, 0.2f});
    EXPECT_NEAR(after.distance, 10.0f * std::atan2(0.2f, 9.5f), 0.01f);
    const auto on = circle.ClosestPoint({11.0f, 0.0f, 0.0f});
    // Distance 0 and the full length name the same place on a closed path; the answer expected at
    // the seam is 0.
    EXPECT_NEAR(on.distance, 0.0f, 0.01f);
    EXPECT_TRUE(VectorNear(on.point, {10, 0, 0}, kMillimetres3));
}

TEST(BezierPath, ClosestPointAgreesWithABruteForceSearch) {
    const BezierPath circle = Circle();
    // The first probe is above the centre, about equally far from the whole circle. Many points
    // would be right answers there, so the test compares how far away the found point is and not
    // where it lies.
    const Vector3 probes[] = {{0, 5, 0}, {3, 0, 15}, {-20, -4, 1}, {7, 2, -7}, {0.1f, 0, -30}, {-9, 0, 9}};
    for (const Vector3& probe : probes) {
        float bestSq = std::numeric_limits<float>::max();
        // With samples 0.001 apart, the nearest one is at most 0.0005 along the path from the true
        // closest point, well inside the tolerance.
        for (float d = 0.0f; d < circle.length(); d += 0.001f) {
            const Vector3 q = circle.PointAtDistance(d);
            bestSq = std::min(bestSq, glm::dot(q - probe, q - probe));
        }
        const auto found = circle.ClosestPoint(probe);
        EXPECT_NEAR(glm::length(found.point - probe), std::sqrt(bestSq), kMillimetres3)
            << "probe " << probe.x << ", " << probe.y << ", " << probe.z;
        // The point and its distance along the path name the same place.
        EXPECT_TRUE(VectorNear(found.point, circle.PointAtDistance(found.distance), 1e-4f));
    }
}

TEST(BezierPath, DegenerateInputGivesPlainAnswers) {
    // These are no points, one anchor without a segment, and an open and a closed segment whose
    // points coincide. All of them have zero length, so any division by the length has to be
    // avoided.
    const BezierPath empty;
    const BezierPath single({{1, 2, 3}}, false);
    const BezierPath coincident({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, false);
    const BezierPath closedPoint({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, true);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const BezierPath* path;
        Vector3 expected;
    } cases[] = {{&empty, {0, 0, 0}}, {&single, {1, 2, 3}}, {&coincident, {1, 2, 3}}, {&closedPoint, {1, 2, 3}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.path->length(), 0.0f);
        for (auto end : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
            for (float d : {0.0f, 3.0f, -3.0f, nan, inf}) {
                EXPECT_TRUE(VectorNear(c.path->PointAtDistance(d, end), c.expected, 0.0f));
                // With no tangent to follow, the heading falls back to +Z. The zero tolerance
                // demands exactly that vector, even for a NaN or infinite distance.
                EXPECT_TRUE(VectorNear(c.path->DirectionAtDistance(d, end), {0, 0, 1}, 0.0f));
            }
        }
        const auto closest = c.path->ClosestPoint({5, 5, 5});
        EXPECT_TRUE(VectorNear(closest.point, c.expected, 0.0f));
        EXPECT_EQ(closest.distance, 0.0f);
    }
    // Handles on their anchors: a straight line whose ends have no tangent of their own.
    const BezierPath flatHandles({{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}}, false);
    EXPECT_NEAR(flatHandles.length(), 4.0f, 1e-3f);
    for (float d : {0.0f, 2.0f, 4.0f}) {
        EXPECT_TRUE(VectorNear(flatHandles.DirectionAtDistance(d, EndOfPathInstruction::Stop), {1, 0, 0}, 1e-4f));
    }
    // A NaN distance is read as the start of the path.
    EXPECT_TRUE(VectorNear(StraightLine().PointAtDistance(nan), {0, 0, 0}, 0.0f));
    // Near 1e30 neighbouring floats are much further apart than the path is long, so no particular
    // place is right and only a finite result is asked for.
    EXPECT_TRUE(Finite(StraightLine().PointAtDistance(1e30f, EndOfPathInstruction::Loop)));
}

TEST(BezierPath, MalformedControlPointsAreRefused) {
    // Two points are too few for an open segment. Four make a valid open path but not a closed
    // one, which needs a multiple of three. The last case has a valid count and is refused for its
    // NaN.
    EXPECT_THROW(BezierPath({{0, 0, 0}, {1, 0, 0}}, false), std::invalid_argument);
    EXPECT_THROW(BezierPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true), std::invalid_argument);
    EXPECT_THROW(BezierPath({{0, 0, 0}, {1, std::nanf(""), 0}, {2, 0, 0}, {3, 0, 0}}, false), std::invalid_argument);
}

TEST(BezierPath, ThroughPointsPassesEveryAnchorSmoothly) {
    // Eight points round a 20 m square, unevenly spaced.
    const std::vector<Vector3> anchors = {{0, 0, 0},   {5, 0, 0},   {20, 0, 0},  {20, 0, 12},
                                          {20, 0, 20}, {8, 0, 20},  {0, 0, 20},  {0, 0, 3}};
    const BezierPath path = BezierPath::ThroughPoints(anchors, true);
    EXPECT_TRUE(path.closed());
    // Closing the path adds a segment from the last anchor back to the first; eight anchors left
    // open would give seven.
    EXPECT_EQ(path.segmentCount(), 8);
    // Where each anchor falls along the path is not known in advance, so the closest point is used
    // to show that the curve passes through it.
    for (const Vector3& a : anchors) EXPECT_LT(glm::length(path.ClosestPoint(a).point - a), kMillimetres3);
    // Through the corners it swings a little outside the square, never far.
    EXPECT_GT(path.length(), 80.0f);
    EXPECT_LT(path.length(), 86.0f);
    for (float d = 0.0f; d < path.length(); d += 0.5f) {
        const Vector3 p = path.PointAtDistance(d);
        EXPECT_GT(p.x, -2.0f);
        EXPECT_LT(p.x, 22.0f);
        EXPECT_GT(p.z, -2.0f);
        EXPECT_LT(p.z, 22.0f);
        // The heading never flips between two nearby places.
        EXPECT_GT(glm::dot(path.DirectionAtDistance(d), path.DirectionAtDistance(d + 0.25f)), 0.5f);
    }
    // Asking for a closed path is allowed even with too few anchors to form a segment: none gives
    // an empty path, and one gives a path that stays at that point.
    EXPECT_EQ(BezierPath::ThroughPoints({}, true).length(), 0.0f);
    EXPECT_TRUE(VectorNear(BezierPath::ThroughPoints({{1, 1, 1}}, true).PointAtDistance(5.0f), {1, 1, 1}, 0.0f));
}

}  // namespace
