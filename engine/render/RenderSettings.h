#pragma once
// Scene-wide lighting and shadow settings: ambient light, fog, and how the sun's
// shadow map is fitted. Process-wide values; Reset() restores the defaults (a scene
// builder sets what it needs).

#include "engine/math/Types.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// How the sun's shadow map is placed each frame.
enum class ShadowFitMode {
    // Around the part of each camera's view nearer than shadowDistance, tightened to the
    // visible objects: sharp near the camera, follows it everywhere.
    CameraView,
    // A fixed cube of shadowBoxSize around shadowBoxCenter: steady texels for a camera
    // that stays near one target.
    FixedBox,
};

struct RenderSettingsData {
    Color ambientLight{0.36f, 0.38f, 0.42f, 1.0f};  // linear RGB added to every lit surface
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;         // per metre, exponential modes
    float fogStartDistance = 0.0f;    // metres from the camera, linear mode
    float fogEndDistance = 300.0f;    // metres
    float shadowDistance = 80.0f;     // metres from the camera that get shadows
    int shadowMapResolution = 2048;   // texels along each edge
    ShadowFitMode shadowFit = ShadowFitMode::CameraView;
    Vector3 shadowBoxCenter{0.0f};    // metres, world (FixedBox)
    float shadowBoxSize = 100.0f;     // metres, edge of the cube (FixedBox)
};

class RenderSettings {
public:
    static RenderSettingsData& current();
    static void Reset();

    static Color ambientLight() { return current().ambientLight; }
    static void SetAmbientLight(const Color& color) { current().ambientLight = color; }
    static bool fog() { return current().fog; }
    static void SetFog(bool enabled) { current().fog = enabled; }
    static Color fogColor() { return current().fogColor; }
    static void SetFogColor(const Color& color) { current().fogColor = color; }
    static float shadowDistance() { return current().shadowDistance; }
    static void SetShadowDistance(float metres) { current().shadowDistance = metres; }
};

}  // namespace engine
