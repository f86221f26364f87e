#pragma once
// Comparisons for the math tests: vectors within a tolerance, and rotations that turn
// vectors the same way (q and -q are the same rotation).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Types.h"

namespace engine::testing {

inline ::testing::AssertionResult VectorNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-5f) {
    // Compare the turned axes: independent of the quaternion's sign.
    const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vector3& axis : axes) {
        if (glm::length(actual * axis - expected * axis) > tolerance) {
            return ::testing::AssertionFailure()
                   << "rotations differ: (" << actual.w << ", " << actual.x << ", " << actual.y << ", "
                   << actual.z << ") vs (" << expected.w << ", " << expected.x << ", " << expected.y << ", "
                   << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
