#pragma once
// Everything a backend needs to draw one camera's view, worked out without the GPU:
// the culled and sorted draw lists, the sun and its shadow map placement, fog.
// Built by CameraPassBuilder each frame, so the null backend computes it too.

#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class RenderTexture;
class Shader;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    const Shader* shader = nullptr;  // the material's, or the camera's replacement
    Matrix4x4 model{1.0f};           // local to world
    float viewDepth = 0.0f;          // metres from the camera to the bounds' centre
    bool receiveShadows = true;
    bool marksSilhouette = false;    // no silhouette shows on its pixels (its renderer has one, or keeps them off)
    const Renderer* renderer = nullptr;
};

// A renderer's whole mesh (every submesh) drawn as a flat silhouette where the opaque
// world hides it.
struct SilhouetteItem {
    const Mesh* mesh = nullptr;
    Matrix4x4 model{1.0f};  // local to world
    Color color{1.0f};      // rgb 0..1, a: opacity 0..1
};

struct SunShadow {
    bool enabled = false;
    Matrix4x4 viewProjection{1.0f};  // world to the shadow map's clip space
    float strength = 1.0f;           // 0..1
    float texelSize = 0.0f;          // metres covered by one shadow-map texel
    float depthRange = 1.0f;         // metres from the map's near to its far plane
    float depthBias = 1.0f;          // texels
    float normalBias = 1.0f;         // texels
    int resolution = 2048;           // texels
    bool soft = true;                // filtered over several taps
    std::vector<DrawItem> casters;
    int casterDraws = 0;  // depth draws of the casters (casters.size() when the list is made)
};

struct CameraPass {
    const Camera* camera = nullptr;
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Matrix4x4 viewProjection{1.0f};
    Vector3 position{0.0f};  // metres, world
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 right{1.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    bool orthographic = false;

    RenderTexture* target = nullptr;  // nullptr: the screen
    Vector4 viewport{0.0f};           // pixels of the target: x, y from bottom-left, w, h
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background{0.0f};

    // Opaque: by queue, then shader, material and mesh, so equal draws run together.
    std::vector<DrawItem> opaque;
    // Transparent: by queue, then back to front.
    std::vector<DrawItem> transparent;
    std::vector<const ParticleSystem*> particles;
    // Drawn after the opaque list, only where something opaque lies in front; by mesh so
    // renderers sharing one (wheels) run together.
    std::vector<SilhouetteItem> silhouettes;

    bool hasSun = false;
    Vector3 sunDirection{0.0f, 1.0f, 0.0f};  // unit, toward the sun
    Vector3 sunColor{0.0f};                  // colour x intensity
    Vector3 ambient{0.0f};
    SunShadow shadow;
    RenderSettingsData settings;  // fog
    float time = 0.0f;            // seconds of game time
};

}  // namespace engine
