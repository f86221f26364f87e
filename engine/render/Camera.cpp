/*
 * Derives a camera's matrices, pixel rectangle and point conversions from its fields and its
 * object's transform, working them out anew on each call, so nothing needs refreshing after a
 * setter. The pixel rectangle feeds the aspect ratio, that feeds the projection, and projection
 * times view feeds rays, frustum planes and unprojection. Screen conversions are the viewport ones
 * with the pixel rectangle applied or removed. One list shared by the cameras, joined on enable
 * and left on disable or destruction, answers main() and allCameras().
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Frustum.h"
#include "engine/math/Matrix.h"
#include "engine/render/ComponentList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the list exists whenever the first camera
// enables itself.
ComponentList<Camera>& List() {
    static ComponentList<Camera> list;
    return list;
}
}  // namespace

// Removing an absent item does nothing, so this is harmless after OnDisable and still prevents a
// dangling pointer without it.
Camera::~Camera() { List().Remove(this); }

Camera* Camera::main() {
    for (Camera* camera : List().items()) {
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return List().items(); }

void Camera::OnEnable() { List().Add(this); }

void Camera::OnDisable() { List().Remove(this); }

Vector2 Camera::targetSize() const {
    if (_target) return Vector2(static_cast<float>(_target->width()), static_cast<float>(_target->height()));
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector4 Camera::pixelRect() const {
    const Vector2 size = targetSize();
    const Vector4 r = glm::clamp(_rect, Vector4(0.0f), Vector4(1.0f));
    const float x = r.x * size.x, y = r.y * size.y;
    // The size is cut at the target's edge: x 0.75 and width 0.5 on an 800-pixel target give x =
    // 600 and min(0.5, 0.25) * 800 = 200.
    const float w = std::min(r.z, 1.0f - r.x) * size.x, h = std::min(r.w, 1.0f - r.y) * size.y;
    return Vector4(x, y, std::max(w, 0.0f), std::max(h, 0.0f));
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().z)); }

int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().w)); }

float Camera::aspect() const {
    // Zero or less means "not set", which is how ResetAspect() returns to following the rectangle.
    if (_aspect > 0.0f) return _aspect;
    const Vector4 r = pixelRect();
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

// Keeps a plain pointer without owning it, so the shader must outlive its use here or be reset
// first.
void Camera::SetReplacementShader(Shader* shader, const std::string& replacementTag) {
    _replacement = shader;
    _replacementTag = replacementTag;
}

void Camera::ResetReplacementShader() {
    _replacement = nullptr;
    _replacementTag.clear();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    // A perspective projection divides by the near distance and by far minus near; near 0 and far
    // 0 become 0.0001 and 0.0011.
    const float nearPlane = std::max(_near, 1e-4f);
    const float farPlane = std::max(_far, nearPlane + 1e-3f);
    if (_orthographic) {
        const float h = _orthographicSize;
        // Takes the unclamped near plane: an orthographic view may start at or behind the camera.
        return glm::ortho(-h * a, h * a, -h, h, _near, farPlane);
    }
    return glm::perspective(glm::radians(std::clamp(_fieldOfView, 1e-3f, 179.0f)), a, nearPlane, farPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Unit scale keeps the object's own scale out of the view.
    const Matrix4x4 pose = Matrix::TRS(transform()->position(), transform()->rotation(), Vector3(1.0f));
    return pose * glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Matrix4x4 pose = Matrix::TRS(transform()->position(), transform()->rotation(), Vector3(1.0f));
    // The exact inverse of cameraToWorldMatrix(): the factors swap order and the mirror is its own
    // inverse. A point 5 m ahead gets z = -5.
    return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // In perspective, w is zero for points in the camera's own plane.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // z is depth in metres, not clip depth. It is negative behind the camera, where a perspective
    // x and y also come out mirrored.
    return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Vector4 r = pixelRect();
    return Vector3(r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Vector4 r = pixelRect();
    return Vector3(r.z > 0 ? (screen.x - r.x) / r.z : 0.0f, r.w > 0 ? (screen.y - r.y) / r.w : 0.0f, screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // The line through the point between the near and far planes, cut at the wanted
    // depth; view depth changes linearly along any straight line.
    const Matrix4x4 inv = glm::inverse(viewProjectionMatrix());
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vector3 nearPoint = Matrix::MultiplyPoint(inv, Vector3(ndc, -1.0f));
    const Vector3 farPoint = Matrix::MultiplyPoint(inv, Vector3(ndc, 1.0f));
    const Matrix4x4 view = worldToCameraMatrix();
    const float nearDepth = -(view * Vector4(nearPoint, 1.0f)).z;
    const float farDepth = -(view * Vector4(farPoint, 1.0f)).z;
    // t is not clamped, so depths outside the planes extrapolate. With planes at 0.3 and 1000.3,
    // depth 500.3 gives t = 0.5.
    const float t = std::fabs(farDepth - nearDepth) > 1e-9f ? (viewport.z - nearDepth) / (farDepth - nearDepth) : 0.0f;
    return nearPoint + (farPoint - nearPoint) * t;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Ignores viewport.z; the ray is fixed by x and y alone.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Matrix4x4 inv = glm::inverse(viewProjectionMatrix());
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vector3 nearPoint = Matrix::MultiplyPoint(inv, Vector3(ndc, -1.0f));
    const Vector3 farPoint = Matrix::MultiplyPoint(inv, Vector3(ndc, 1.0f));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

std::array<Plane, 6> Camera::frustumPlanes() const { return Frustum::CalculatePlanes(viewProjectionMatrix()); }

// Recomputes the planes on each call; to test many boxes, fetch frustumPlanes() once.
bool Camera::IsVisible(const Bounds& bounds) const {
    const auto planes = frustumPlanes();
    return Frustum::TestPlanesAABB(planes, bounds);
}

}  // namespace engine
