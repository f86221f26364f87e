/*
 * Drives an axis smoother through scripted key holds at 60 steps per second and compares the value
 * it ends on with one worked out by hand. Each table row gets a fresh smoother, so nothing carries
 * over from one case to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/AxisSmoother.h"

using engine::AxisSmoother;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Hold {
    int direction;
    int frames;
};

float Drive(AxisSmoother& axis, const std::vector<Hold>& holds) {
    for (const Hold& h : holds) {
        for (int i = 0; i < h.frames; ++i) axis.Step(h.direction, kFrame);
    }
    return axis.value();
}

// One step at 3 units/s moves the value by 3 / 60 = 0.05. In the snap row ten steps reach 0.5,
// then the first opposite step restarts from 0 and lands on -0.05.
TEST(AxisSmoother, MovesAtSensitivityAndFallsBackAtGravity) {
    struct Case {
        const char* what;
        std::vector<Hold> holds;
        float expected;
    };
    const Case cases[] = {
        {"10 frames held: 3 units/s x 1/6 s", {{1, 10}}, 0.5f},
        {"held past full: stops at 1", {{1, 30}}, 1.0f},
        {"negative direction", {{-1, 4}}, -0.2f},
        {"released: gravity 3 units/s", {{1, 30}, {0, 10}}, 0.5f},
        {"released long enough: 0", {{1, 30}, {0, 30}}, 0.0f},
        {"snap: the opposite key starts from 0", {{1, 10}, {-1, 1}}, -0.05f},
        {"snap: held on the other side", {{-1, 30}, {1, 6}}, 0.3f},
    };
    for (const Case& c : cases) {
        AxisSmoother axis;
        EXPECT_NEAR(Drive(axis, c.holds), c.expected, 1e-5f) << c.what;
    }
}

TEST(AxisSmoother, WithoutSnapTheValueTravelsBackThroughZero) {
    AxisSmoother axis({.sensitivity = 3.0f, .gravity = 3.0f, .dead = 0.001f, .snap = false});
    EXPECT_NEAR(Drive(axis, {{1, 10}, {-1, 1}}), 0.45f, 1e-5f);
}

TEST(AxisSmoother, ValuesInsideTheDeadZoneReadZero) {
    AxisSmoother axis({.sensitivity = 0.048f, .gravity = 3.0f, .dead = 0.001f, .snap = true});
    // The value is only hidden while it is below 0.001, not discarded: the second step builds on
    // it.
    axis.Step(1, kFrame);  // 0.048 / 60 = 0.0008
    EXPECT_EQ(axis.value(), 0.0f);
    axis.Step(1, kFrame);  // 0.0016
    EXPECT_NEAR(axis.value(), 0.0016f, 1e-6f);
}

}  // namespace
