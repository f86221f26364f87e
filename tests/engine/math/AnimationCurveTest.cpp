#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct Sample {
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples, float tolerance = 1e-3f) {
    for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.value, tolerance) << "at " << s.time;
}

TEST(AnimationCurve, FlatKeysEaseBetweenAndHoldBeyondTheEnds) {
    // Engine torque by speed: 200 at rest, 300 at 50 km/h, 0 from 200 km/h.
    const AnimationCurve torque{{0, 200}, {50, 300}, {200, 0}};
    ExpectSamples(torque, {{0, 200}, {50, 300}, {200, 0},          // at the keys
                           {-10, 200}, {250, 0}, {1e6f, 0},         // beyond the ends
                           {25, 250}, {12.5f, 215.625f},           // smooth ease: h01(0.25) = 0.15625
                           {125, 150}, {87.5f, 253.125f}});
    // Flat tangents: no overshoot above the peak key anywhere between.
    for (float speed = 0; speed <= 200; speed += 0.5f) ASSERT_LE(torque.Evaluate(speed), 300.0f + 1e-3f);
}

TEST(AnimationCurve, LinearIsAStraightLineAndConstantOutside) {
    const AnimationCurve stiffness = AnimationCurve::Linear(0, 3, 1, 1);
    ExpectSamples(stiffness, {{0, 3}, {0.25f, 2.5f}, {0.5f, 2}, {0.9f, 1.2f}, {1, 1}, {1.5f, 1}, {80, 1}, {-1, 3}}, 1e-5f);

    const AnimationCurve steer = AnimationCurve::Linear(-1, -1, 1, 1);
    ExpectSamples(steer, {{-1, -1}, {-0.3f, -0.3f}, {0, 0}, {0.7f, 0.7f}, {2, 1}}, 1e-5f);
}

TEST(AnimationCurve, ConstantAndEaseInOut) {
    ExpectSamples(AnimationCurve::Constant(0, 5, 7), {{-1, 7}, {2.5f, 7}, {9, 7}});
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    ExpectSamples(ease, {{0, 0}, {1, 5}, {0.5f, 1.5625f}, {1.5f, 8.4375f}, {2, 10}});
    // Degenerate ranges give one key.
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 4, 1, 9).Length(), 1u);
    EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 9).Evaluate(5), 4.0f);
}

TEST(AnimationCurve, EmptyAndSingleKey) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    const AnimationCurve single{{2, 5}};
    ExpectSamples(single, {{-100, 5}, {2, 5}, {100, 5}});
    EXPECT_EQ(single.Evaluate(std::numeric_limits<float>::quiet_NaN()), 5.0f);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // Out tangent 4 from (0, 0) and in tangent 0 at (1, 1): Hermite h10 term adds 4 * s(1-s)^2.
    const AnimationCurve curve{Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)};
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f + 4 * 0.125f, 1e-5f);
    // A key spaced 2 apart scales the tangent by the segment length.
    const AnimationCurve wide{Keyframe(0, 0, 0, 1), Keyframe(2, 2, 1, 0)};
    EXPECT_NEAR(wide.Evaluate(0.5f), 0.5f, 1e-5f);
    // An infinite tangent is a step: the earlier value holds until the next key.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)};
    ExpectSamples(step, {{0, 1}, {0.99f, 1}, {1, 5}});
}

TEST(AnimationCurve, KeysStaySortedThroughEdits) {
    AnimationCurve curve{{10, 1}, {0, 0}, {5, 3}};
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].time, 5.0f);
    EXPECT_EQ(curve[2].time, 10.0f);
    EXPECT_NEAR(curve.Evaluate(5), 3.0f, 1e-6f);

    EXPECT_EQ(curve.AddKey(7, 2), 2);
    EXPECT_EQ(curve.AddKey(7, 9), -1);  // a key already sits at 7
    EXPECT_EQ(curve.Evaluate(7), 2.0f);
    EXPECT_EQ(curve.AddKey(-1, 4), 0);

    // Move the key at time 10 (index 4) to time 3: it lands at index 2.
    EXPECT_EQ(curve.MoveKey(4, Keyframe(3, 6)), 2);
    EXPECT_EQ(curve.Evaluate(3), 6.0f);
    EXPECT_EQ(curve.Keys().back().time, 7.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 0)), -1);  // time taken by another key
    EXPECT_EQ(curve.MoveKey(99, Keyframe(50, 0)), -1);

    curve.RemoveKey(0);
    curve.RemoveKey(99);  // ignored
    EXPECT_EQ(curve.Length(), 4u);
    EXPECT_EQ(curve.Evaluate(-5), 0.0f);  // first key now (0, 0)
}

}  // namespace
}  // namespace engine
