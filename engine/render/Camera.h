#pragma once
// A camera: what part of the world is drawn, from where, into which part of which
// target. Perspective (vertical field of view) or orthographic (half-height in metres).
//
// The view is left-handed like the world's axes: looking along the camera's +Z with +Y
// up, +X is on the right of the picture. worldToCameraMatrix() mirrors Z to get the
// usual GPU convention (camera space looks down -Z), and projectionMatrix() is the
// usual OpenGL projection onto clip space -w..w.
//
// Screen points are in pixels of the target with the origin at the BOTTOM-LEFT corner
// (y up), z in metres in front of the camera; viewport points run 0..1 over the camera's
// own rectangle. (The UI's screen draw list counts y from the top instead.)
//
// Cameras draw in ascending `depth`; cameras with a target texture before those on the
// screen. Behaviours on the camera's object that override OnRenderImage receive the
// camera's picture in turn (see RenderSystem).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Types.h"
#include "engine/render/Ray.h"

namespace engine {

class RenderTexture;
class Shader;

enum class CameraClearFlags {
    Skybox,      // clears to the background colour (there is no sky box)
    SolidColor,  // clears to the background colour
    Depth,       // keeps the colour of cameras drawn before, clears depth
    Nothing,     // keeps colour and depth
};

class Camera final : public Behaviour {
public:
    ~Camera() override;

    // The first enabled camera, in enabling order, whose object is tagged "MainCamera".
    static Camera* main();
    // Enabled cameras in enabling order.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    float fieldOfView() const { return _fieldOfView; }  // degrees, vertical
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float nearClipPlane() const { return _near; }  // metres
    void SetNearClipPlane(float metres) { _near = metres; }
    float farClipPlane() const { return _far; }  // metres
    void SetFarClipPlane(float metres) { _far = metres; }
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float orthographicSize() const { return _orthographicSize; }  // half-height, metres
    void SetOrthographicSize(float metres) { _orthographicSize = metres; }
    // Width over height; follows the pixel rectangle unless set.
    float aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0.0f; }

    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    const Color& backgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& color) { _background = color; }
    // Layers drawn: bit (1 << layer) of the object's layer.
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }

    // Part of the target drawn into: x, y from the bottom-left, width, height, all 0..1.
    const Vector4& rect() const { return _rect; }
    void SetRect(const Vector4& normalized) { _rect = normalized; }
    // The same in pixels of the target.
    Vector4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // nullptr draws to the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }

    // Every renderer is drawn with `shader` (its own material's values) instead of its
    // material's shader. With a tag (e.g. "RenderType"), only renderers whose shader has
    // that tag with the same value as `shader` are drawn, the rest are skipped.
    void SetReplacementShader(Shader* shader, const std::string& replacementTag);
    void ResetReplacementShader();
    Shader* replacementShader() const { return _replacement; }
    const std::string& replacementTag() const { return _replacementTag; }

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // Left, right, bottom, top, near, far; normals inward.
    std::array<Plane, 6> frustumPlanes() const;
    // True when the box is at least partly inside the view volume (conservative).
    bool IsVisible(const Bounds& bounds) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Size of what the camera draws into: its target texture or the screen.
    Vector2 targetSize() const;

    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _aspect = 0.0f;
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _background{0.192f, 0.302f, 0.475f, 1.0f};
    int _cullingMask = ~0;
    Vector4 _rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> _target;
    Shader* _replacement = nullptr;
    std::string _replacementTag;
};

}  // namespace engine
