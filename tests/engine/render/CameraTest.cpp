// Camera matrices, screen and world conversions, frustum tests and the main camera.

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/render/RenderTexture.h"

namespace {

using namespace engine;
using rendertest::kScreenHeight;
using rendertest::kScreenWidth;
using rendertest::MakeCamera;
using rendertest::NullRenderTest;

// Each axis is held to the tolerance on its own, so a failure names the component that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

using CameraProjection = NullRenderTest;

TEST_F(CameraProjection, PlusXInFrontAppearsOnTheRightHalf) {
    // Looking along +Z with +Y up: +X to the right, +Y up (screen y grows upward).
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    // Both points sit 2 units off the axis at depth 10, one per axis, so swapped or flipped screen
    // axes would show.
    const Vector3 right = camera->WorldToScreenPoint(Vector3(2, 0, 10));
    const Vector3 up = camera->WorldToScreenPoint(Vector3(0, 2, 10));
    EXPECT_GT(right.x, kScreenWidth / 2.0f + 10.0f);
    EXPECT_NEAR(right.y, kScreenHeight / 2.0f, 0.01f);
    EXPECT_GT(up.y, kScreenHeight / 2.0f + 10.0f);
    // The z of a screen point is the depth along the view direction in world units, not a
    // normalised 0 to 1 depth.
    EXPECT_NEAR(right.z, 10.0f, 1e-4f);

    // Turned to look along +X, the world's -Z is now on the right.
    camera->transform()->SetRotation(Rotation::Euler(0, 90, 0));
    EXPECT_GT(camera->WorldToScreenPoint(Vector3(10, 0, -2)).x, kScreenWidth / 2.0f + 10.0f);
    // A pure rotation and translation has determinant +1. The negative sign shows that the view
    // matrix also flips handedness, so it can't be treated as a rigid transform.
    EXPECT_LT(glm::determinant(camera->worldToCameraMatrix()), 0.0f);  // the mirror
}

TEST_F(CameraProjection, PerspectiveEdgesFollowFieldOfViewAndAspect) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    camera->SetFieldOfView(90.0f);
    // Half-height at depth d is d * tan(45 deg) = d; half-width is aspect times that.
    const float aspect = static_cast<float>(kScreenWidth) / kScreenHeight;
    // At depth 4 the half-height is 4, so y = 4 lands exactly on the top edge, viewport 1, while z
    // keeps the depth of 4.
    ExpectNear(camera->WorldToViewportPoint(Vector3(0, 4, 4)), Vector3(0.5f, 1.0f, 4.0f), 1e-4f);
    // The opposite corner: x is minus the half-width at depth 4 and y minus the half-height, which
    // maps to viewport (0, 0).
    ExpectNear(camera->WorldToViewportPoint(Vector3(-4 * aspect, -4, 4)), Vector3(0.0f, 0.0f, 4.0f), 1e-4f);
    EXPECT_NEAR(camera->aspect(), aspect, 1e-6f);
}

TEST_F(CameraProjection, OrthographicSizeIsHalfTheHeight) {
    Camera* camera = MakeCamera(Vector3(0, 10, 0), Vector3(0, 0, 0));  // straight down
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(8.0f);
    const float aspect = static_cast<float>(kScreenWidth) / kScreenHeight;
    // Distance does not shrink anything; the picture spans 16 m vertically.
    const Vector3 top = camera->WorldToViewportPoint(Vector3(0, 0, 8));
    const Vector3 topFar = camera->WorldToViewportPoint(Vector3(0, -30, 8));
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    EXPECT_NEAR(topFar.y, 1.0f, 1e-4f);
    EXPECT_NEAR(camera->WorldToViewportPoint(Vector3(8 * aspect, 0, 0)).x, 1.0f, 1e-4f);
    // Depth is still measured from the camera, 10 above this point, even though it has no effect
    // on the size.
    EXPECT_NEAR(top.z, 10.0f, 1e-4f);
}

TEST_F(CameraProjection, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        bool orthographic;
        Vector3 position;
        Vector3 euler;
        Vector4 rect;
    };
    // The last case covers only part of the screen, starting half-way across. Screen points such
    // as (100, 50) lie outside it, so the conversions have to extrapolate beyond the view rather
    // than clamp to it.
    const Case cases[] = {
        {false, Vector3(0, 0, 0), Vector3(0, 0, 0), Vector4(0, 0, 1, 1)},
        {false, Vector3(3, 5, -7), Vector3(30, 220, 10), Vector4(0, 0, 1, 1)},
        {true, Vector3(-4, 20, 2), Vector3(60, 45, 0), Vector4(0, 0, 1, 1)},
        {false, Vector3(1, 2, 3), Vector3(-20, 95, 0), Vector4(0.5f, 0.25f, 0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        // Position and target are the same point and give no view direction; the rotation set on
        // the next line decides where the camera looks.
        Camera* camera = MakeCamera(c.position, c.position);
        camera->transform()->SetRotation(Rotation::Euler(c.euler));
        camera->SetOrthographic(c.orthographic);
        camera->SetRect(c.rect);
        // The z of each point is the depth at which it is placed in the world, so the way back
        // must return it along with the pixel.
        for (const Vector3& screen : {Vector3(100, 50, 5), Vector3(400, 300, 42), Vector3(0, 0, 1)}) {
            const Vector3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-2f);
            // The point lies on the ray through the same pixel.
            const Ray ray = camera->ScreenPointToRay(screen);
            const Vector3 toPoint = world - ray.origin;
            // For a unit direction the length of the cross product is the point's distance from
            // the ray's line. The allowance grows with the range, and the constant part covers
            // points close to the origin.
            EXPECT_LT(glm::length(glm::cross(ray.direction, toPoint)), 1e-2f * glm::length(toPoint) + 1e-3f);
            // The cross product is also near zero for a point behind the origin, so the sign of
            // the dot product is needed to rule that out.
            EXPECT_GT(glm::dot(ray.direction, toPoint), 0.0f);
        }
        Destroy(camera->gameObject());
        // A frame runs after Destroy so that the old camera is gone before the next case makes its
        // own.
        runtime.Frame();
    }
}

TEST_F(CameraProjection, ScreenCentreRayRunsAlongTheCameraForward) {
    Camera* camera = MakeCamera(Vector3(2, 3, 4), Vector3(10, 0, 9));
    const Ray ray = camera->ScreenPointToRay(Vector3(kScreenWidth / 2.0f, kScreenHeight / 2.0f, 0));
    ExpectNear(ray.direction, camera->transform()->forward(), 1e-4f);
    // The ray begins on the near plane, not at the camera's position, so distances along it are
    // shorter by the near clip distance.
    ExpectNear(ray.origin, Vector3(2, 3, 4) + camera->transform()->forward() * camera->nearClipPlane(), 1e-3f);
}

TEST_F(CameraProjection, ViewportRectAndTargetTextureSetThePixelRectangle) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    // The rect is x, y, width and height as fractions of the target: on the 640 x 480 screen, half
    // the width is 320 pixels.
    camera->SetRect(Vector4(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(camera->pixelRect(), Vector4(320, 0, 320, 480));
    // The centre of the view lands in the middle of the right half.
    EXPECT_NEAR(camera->WorldToScreenPoint(Vector3(0, 0, 5)).x, 480.0f, 1e-3f);
    // The same fractions now apply to the texture: half of 200 by all of 100 gives a 100 x 100
    // square, so the aspect becomes 1.
    camera->SetTargetTexture(std::make_shared<RenderTexture>(200, 100));
    EXPECT_EQ(camera->pixelRect(), Vector4(100, 0, 100, 100));
    EXPECT_NEAR(camera->aspect(), 1.0f, 1e-6f);
}

using CameraFrustum = NullRenderTest;

TEST_F(CameraFrustum, IsVisibleKeepsBoxesInsideTheViewVolume) {
    Camera* camera = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1));
    camera->SetFarClipPlane(100.0f);
    struct Case {
        Vector3 centre;
        bool visible;
    };
    // The last box has its centre beyond the far plane at 100, so a check of centres alone would
    // wrongly reject it; partly inside counts as visible.
    const Case cases[] = {
        {Vector3(0, 0, 10), true},     // straight ahead
        {Vector3(0, 0, -10), false},   // behind
        {Vector3(0, 0, 150), false},   // past the far plane
        {Vector3(40, 0, 10), false},   // far to the right
        {Vector3(8, 0, 10), true},     // reaches in from the right edge
        {Vector3(0, 0, 100.5f), true}, // straddles the far plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera->IsVisible(Bounds(c.centre, Vector3(2.0f))), c.visible) << c.centre.x << "," << c.centre.z;
    }
    const auto planes = camera->frustumPlanes();
    // A positive distance means the inner side of a plane. Index 4 is the near plane and 5 the far
    // one, so z = 101, one unit past the far clip distance, comes out negative.
    EXPECT_GT(planes[4].GetDistanceToPoint(Vector3(0, 0, 1)), 0.0f);   // near faces inward
    EXPECT_LT(planes[5].GetDistanceToPoint(Vector3(0, 0, 101)), 0.0f); // far too
}

using MainCamera = NullRenderTest;

TEST_F(MainCamera, IsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* untagged = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1), "Free");
    // An enabled camera without the tag is not used as a fallback, so the result is null and
    // callers must expect that.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1), "First");
    first->gameObject()->SetTag("MainCamera");
    Camera* second = MakeCamera(Vector3(0.0f), Vector3(0, 0, 1), "Second");
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);  // enabled again: now after the second
    // The order of enabling decides, not the order of creation: first was made earlier but has
    // lost its place by being switched off and on.
    EXPECT_EQ(Camera::main(), second);
    Destroy(second->gameObject());
    runtime.Frame();
    EXPECT_EQ(Camera::main(), first);
    // The untagged camera still counts here, next to first, although it can't become the main one.
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    (void)untagged;
}

}  // namespace
