/*
 * Checks that planes taken from a view-projection matrix cull boxes correctly for perspective and
 * orthographic cameras. Fixed cases cover each kind of miss and overlap, and a randomised test
 * compares the planes with a separate clip-space check that does not use them. Culling may keep a
 * box that is not in view, but it must not drop one that is. The last test covers the signed plane
 * distance that the frustum checks build on.
 */
#include "engine/math/Frustum.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/math/Rotation.h"

namespace engine {
namespace {

// A camera at (0, 2, -10) looking toward +Z: 60 degree vertical view, square image,
// near 0.5 m, far 100 m.
Matrix4x4 CameraViewProjection() {
    const Matrix4x4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 100.0f);
    const Matrix4x4 view = glm::lookAt(Vector3(0, 2, -10), Vector3(0, 2, 0), Vector3(0, 1, 0));
    // With column vectors the right-hand matrix applies first, so world points go to view space
    // and then to clip space.
    return projection * view;
}

// Whether a point is inside the clip volume, straight from the projection.
bool InClipVolume(const Matrix4x4& viewProjection, const Vector3& p) {
    const Vector4 c = viewProjection * Vector4(p, 1.0f);
    // Comparing with w tests |x / w| <= 1 without dividing. The z test expects a depth range of -w
    // to w, so it must match the range the projection was built for.
    return c.w > 0 && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w;
}

TEST(Frustum, PlanesFaceInwardWithUnitNormals) {
    const Frustum frustum(CameraViewProjection());
    // This point lies 15 m ahead on the view axis, so a positive distance to each plane shows that
    // its normal faces inward.
    const Vector3 inside(0, 2, 5);
    for (const Plane& plane : frustum.Planes()) {
        EXPECT_NEAR(glm::length(plane.Normal()), 1.0f, 1e-5f);
        EXPECT_GT(plane.GetDistanceToPoint(inside), 0.0f);
    }
    // Near plane 0.5 m in front of the camera, far plane 100 m, both facing inward.
    EXPECT_NEAR(frustum.Planes()[Frustum::Near].GetDistanceToPoint({0, 2, -9.5f}), 0.0f, 1e-3f);
    // The camera stands at z = -10, so the far plane crosses the axis at z = 90. It gets a looser
    // tolerance than the near plane.
    EXPECT_NEAR(frustum.Planes()[Frustum::Far].GetDistanceToPoint({0, 2, 90}), 0.0f, 1e-2f);
    EXPECT_GT(glm::dot(frustum.Planes()[Frustum::Near].Normal(), Vector3(0, 0, 1)), 0.99f);
    // glm::lookAt is right-handed: looking along +Z with +Y up, the image's right is -X.
    const Vector3 imageRight = glm::cross(Vector3(0, 0, 1), Vector3(0, 1, 0));
    // Inward normals point away from their own side: the left plane's normal leans toward the
    // image's right, and the top plane's points down.
    EXPECT_GT(glm::dot(frustum.Planes()[Frustum::Left].Normal(), imageRight), 0.0f);
    EXPECT_LT(glm::dot(frustum.Planes()[Frustum::Right].Normal(), imageRight), 0.0f);
    EXPECT_GT(glm::dot(frustum.Planes()[Frustum::Top].Normal(), Vector3(0, -1, 0)), 0.0f);
}

TEST(Frustum, CullsBoxesOutsideTheView) {
    const auto planes = CalculateFrustumPlanes(CameraViewProjection());
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // Box sizes are full sizes. The far-plane pair spans z 94 to 96, wholly past 90, and 89 to 91,
    // across it. The box poking in spans x -14.5 to -10.5, which crosses the view edge at 20 *
    // tan(30) = 11.55.
    const Case cases[] = {
        {"straight ahead", Bounds({0, 2, 10}, {1, 1, 1}), true},
        {"behind the camera", Bounds({0, 2, -20}, {1, 1, 1}), false},
        {"beyond the far plane", Bounds({0, 2, 95}, {2, 2, 2}), false},
        {"straddling the far plane", Bounds({0, 2, 90}, {2, 2, 2}), true},
        {"far to the left", Bounds({-30, 2, 10}, {1, 1, 1}), false},
        {"far above", Bounds({0, 40, 10}, {1, 1, 1}), false},
        {"edge poking into view", Bounds({-12.5f, 2, 10}, {4, 1, 1}), true},  // half-width at z=10 is 11.55
        {"around the camera", Bounds({0, 2, -10}, {3, 3, 3}), true},
        {"huge, containing it all", Bounds({0, 0, 0}, {1000, 1000, 1000}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(TestPlanesAABB(planes, c.box), c.visible) << c.what;
}

TEST(Frustum, NeverCullsABoxWithAPointInView) {
    // Random boxes: any box with a sampled point inside the clip volume must pass the test,
    // and a box whose corners all lie outside one plane must fail it.
    const Matrix4x4 vp = CameraViewProjection();
    const Frustum frustum(vp);
    // The fixed seed repeats the same generator sequence on each run, so a failing box index can
    // be reproduced.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> position(-60.0f, 120.0f);
    std::uniform_real_distribution<float> size(0.1f, 20.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int seenVisible = 0, seenCulled = 0;
    for (int i = 0; i < 3000; ++i) {
        const Bounds box({position(random) * 0.5f, position(random) * 0.3f, position(random)},
                         {size(random), size(random), size(random)});
        bool anyInside = false;
        // A hit proves that the box is in view, but 64 misses prove nothing, since a thin overlap
        // can slip between samples. That is why a miss leads to no assertion below.
        for (int s = 0; s < 64 && !anyInside; ++s) {
            const Vector3 p = box.Min() + box.Size() * Vector3(unit(random), unit(random), unit(random));
            anyInside = InClipVolume(vp, p);
        }
        bool allOutsideOnePlane = false;
        for (const Plane& plane : frustum.Planes()) {
            bool allOut = true;
            for (int k = 0; k < 8; ++k) {
                const Vector3 corner(k & 1 ? box.Max().x : box.Min().x, k & 2 ? box.Max().y : box.Min().y,
                                     k & 4 ? box.Max().z : box.Min().z);
                // The comparison is strict, so a corner lying on the plane does not count as
                // outside.
                allOut = allOut && plane.GetDistanceToPoint(corner) < 0.0f;
            }
            allOutsideOnePlane = allOutsideOnePlane || allOut;
        }
        // A box can be in neither group, for example near a frustum edge, where it is out of view
        // yet not wholly behind one plane. Either answer is accepted there.
        const bool visible = frustum.Intersects(box);
        if (anyInside) {
            ASSERT_TRUE(visible) << "box " << i;
        }
        if (allOutsideOnePlane) {
            ASSERT_FALSE(visible) << "box " << i;
        }
        (visible ? seenVisible : seenCulled)++;
    }
    // Without these counts, a test that gave one answer for nearly everything could pass with few
    // of the checks above exercised.
    EXPECT_GT(seenVisible, 100);  // the sample covers both outcomes
    EXPECT_GT(seenCulled, 100);
}

TEST(Frustum, OrthographicVolume) {
    const Matrix4x4 projection = glm::ortho(-8.0f, 8.0f, -8.0f, 8.0f, 0.3f, 50.0f);
    // Looking straight down needs an up vector other than Y, which would be parallel to the view
    // direction. From y = 20 the depth range of 0.3 to 50 covers y = 19.7 down to -30.
    const Matrix4x4 view = glm::lookAt(Vector3(0, 20, 0), Vector3(0, 0, 0), Vector3(0, 0, 1));  // looking down
    const Frustum frustum(projection * view);
    EXPECT_TRUE(frustum.Intersects(Bounds({0, 0, 0}, {1, 1, 1})));
    // This box spans 7.4 to 8.4 on x and z, so it straddles the side planes at 8. The next one
    // starts at 8.5 and is outside.
    EXPECT_TRUE(frustum.Intersects(Bounds({7.9f, 0, 7.9f}, {1, 1, 1})));
    EXPECT_FALSE(frustum.Intersects(Bounds({9, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(frustum.Intersects(Bounds({0, 25, 0}, {1, 1, 1})));  // above the camera
    EXPECT_FALSE(frustum.Intersects(Bounds({0, -31, 0}, {1, 1, 1})));  // under the far plane
    EXPECT_TRUE(frustum.Contains({0, 0, 0}));
    EXPECT_FALSE(frustum.Contains({0, 0, 8.5f}));
}

TEST(Plane, SignedDistanceAndSides) {
    // The normal is given with length 2 and must be normalised, or the distances below would come
    // out doubled.
    const Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, facing up
    EXPECT_EQ(ground.Normal(), Vector3(0, 1, 0));
    // The stored distance is -dot(normal, point), so dot(normal, p) + distance is the signed
    // height: 4 - 1 = 3 for a point at y = 4.
    EXPECT_FLOAT_EQ(ground.Distance(), -1.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, 5}), 3.0f);
    EXPECT_TRUE(ground.GetSide({0, 1.5f, 0}));
    EXPECT_FALSE(ground.GetSide({0, 0, 0}));
    EXPECT_EQ(ground.ClosestPointOnPlane({3, 7, 2}), Vector3(3, 1, 2));
    EXPECT_FLOAT_EQ(ground.Flipped().GetDistanceToPoint({5, 4, 5}), -3.0f);
    // The order of the points sets the facing: (b - a) x (c - a) = (0, 0, 1) x (1, 0, 0) = +Y.
    const Plane fromPoints(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    EXPECT_EQ(fromPoints.Normal(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(fromPoints.GetDistanceToPoint({0, 3, 0}), 2.0f);
}

}  // namespace
}  // namespace engine
