/*
 * Checks axis-aligned boxes, and the matrices that move them, against numbers worked out by hand.
 * A box is built from a centre and a full size but can also be set and read through its corners,
 * so the first tests tie the two views together before later ones grow, query and transform it.
 * The transform test builds its own reference by mapping eight corners, and the last test pins the
 * matrix order.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rotation.h"

namespace engine {
namespace {

using testing::VectorNear;

TEST(Bounds, CentreSizeMinMax) {
    Bounds box({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(box.Extents(), Vector3(1, 2, 3));
    EXPECT_EQ(box.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(box.Max(), Vector3(2, 4, 6));
    EXPECT_EQ(box.Size(), Vector3(2, 4, 6));
    box.SetMinMax({-1, -1, -1}, {3, 1, 1});
    EXPECT_EQ(box.Center(), Vector3(1, 0, 0));
    EXPECT_EQ(box.Extents(), Vector3(2, 1, 1));
    EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {2, 2, 2}), Bounds({1, 1, 1}, {2, 2, 2}));
    // Expand adds to the full size, so each face moves out by half the amount: the width goes from
    // 4 to 6.
    box.Expand(2.0f);
    EXPECT_EQ(box.Size(), Vector3(6, 4, 4));
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
    Bounds box({0, 0, 0}, {2, 2, 2});
    box.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(box.Max(), Vector3(5, 1, 1));
    box.Encapsulate(Vector3(0, 0, 0));  // already inside: no change
    EXPECT_EQ(box.Max(), Vector3(5, 1, 1));
    // Only the low y face moves: -10 minus a half size of 0.5 is -10.5, while the new box's x and
    // z lie within the old ones.
    box.Encapsulate(Bounds({0, -10, 0}, {1, 1, 1}));
    EXPECT_EQ(box.Min(), Vector3(-1, -10.5f, -1));
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Contains({1, 1, 1}));      // a corner
    EXPECT_TRUE(box.Contains({0, 0.5f, -1}));
    EXPECT_FALSE(box.Contains({1.001f, 0, 0}));
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(box.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(box.Intersects(Bounds({0, 0, 5}, {2, 2, 2})));  // apart along one axis only
    EXPECT_TRUE(box.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));  // inside
    EXPECT_EQ(box.ClosestPoint({5, 0, -5}), Vector3(1, 0, -1));
    // The nearest point of the box is (1, 0, 1), leaving offsets of 3 and 4.
    EXPECT_FLOAT_EQ(box.SqrDistance({4, 0, 5}), 9.0f + 16.0f);
}

TEST(Bounds, TransformedBoxHoldsTheTransformedCorners) {
    const Bounds box({1, 0, 0}, {2, 4, 6});
    const Matrix4x4 turnAndMove = Matrix::TRS({10, 0, 0}, Rotation::Euler(0, 90, 0), {1, 1, 1});
    const Bounds turned = box.Transformed(turnAndMove);
    EXPECT_TRUE(VectorNear(turned.Center(), {10, 0, -1}, 1e-5f));   // +X turns to -Z
    EXPECT_TRUE(VectorNear(turned.Extents(), {3, 2, 1}, 1e-5f));     // x and z swap

    const Matrix4x4 tilted = Matrix::TRS({0, 1, 0}, Rotation::Euler(30, 45, 10), {2, 1, 0.5f});
    const Bounds result = box.Transformed(tilted);
    const Vector3 min = box.Min();
    const Vector3 max = box.Max();
    // Seeding with a real corner keeps any unrelated point, such as the origin, out of the
    // reference box.
    Bounds corners = Bounds::FromMinMax(Matrix::MultiplyPoint3x4(tilted, min), Matrix::MultiplyPoint3x4(tilted, min));
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks min or max on one axis: i = 5 gives (max.x, min.y, max.z).
        const Vector3 corner(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
        corners.Encapsulate(Matrix::MultiplyPoint3x4(tilted, corner));
    }
    // The tight box around the eight turned corners is exactly the transformed box.
    EXPECT_TRUE(VectorNear(result.Min(), corners.Min(), 1e-4f));
    EXPECT_TRUE(VectorNear(result.Max(), corners.Max(), 1e-4f));
}

TEST(Matrix, TRSScalesThenRotatesThenMoves) {
    // The point (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0) and moves to (3, 2, 3).
    // MultiplyVector leaves out the move.
    const Matrix4x4 m = Matrix::TRS({1, 2, 3}, Rotation::Euler(0, 90, 0), {2, 2, 2});
    EXPECT_TRUE(VectorNear(Matrix::MultiplyPoint3x4(m, {0, 0, 1}), {3, 2, 3}, 1e-5f));
    EXPECT_TRUE(VectorNear(Matrix::MultiplyPoint(m, {0, 0, 1}), {3, 2, 3}, 1e-5f));
    EXPECT_TRUE(VectorNear(Matrix::MultiplyVector(m, {0, 0, 1}), {2, 0, 0}, 1e-5f));
}

}  // namespace
}  // namespace engine
