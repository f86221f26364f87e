#pragma once
// A light source. The renderer lights the scene with one sun: the first enabled
// directional light, shining along its object's forward (+Z) axis, optionally casting
// shadows through a shadow map fitted to each camera's view (RenderSettings has the
// shadow distance and map size). Other light types are kept for the game's data but do
// not light anything.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
public:
    ~Light() override;

    LightType type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    // Linear RGB in [0, 1]; multiplied by intensity.
    const Color& color() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    LightShadows shadows() const { return _shadows; }
    void SetShadows(LightShadows shadows) { _shadows = shadows; }
    // 0 = shadows invisible .. 1 = fully dark (only ambient light).
    float shadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float strength) { _shadowStrength = strength; }
    // Depth bias in shadow-map texels, and the offset along the surface normal in texels:
    // larger values remove acne on slopes but detach shadows from their casters.
    float shadowBias() const { return _shadowBias; }
    void SetShadowBias(float texels) { _shadowBias = texels; }
    float shadowNormalBias() const { return _shadowNormalBias; }
    void SetShadowNormalBias(float texels) { _shadowNormalBias = texels; }

    // Unit direction the light travels in, world axes.
    Vector3 direction() const;

    // The first enabled directional light, or nullptr.
    static Light* sun();
    static const std::vector<Light*>& enabledLights();

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType _type = LightType::Directional;
    Color _color{1.0f, 0.957f, 0.839f, 1.0f};  // a warm daylight white
    float _intensity = 1.0f;
    LightShadows _shadows = LightShadows::Soft;
    float _shadowStrength = 1.0f;
    float _shadowBias = 1.0f;
    float _shadowNormalBias = 1.0f;
};

}  // namespace engine
