#pragma once
// Places the sun's shadow map for one camera: an orthographic box along the light's
// direction around the part of the view that gets shadows, tightened to the objects
// that receive them and stretched toward the sun to take in every caster in front.
// Pure geometry, so it is tested without a GPU.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;

struct ShadowFitResult {
    Matrix4x4 view{1.0f};            // world to light space (looking along the light)
    Matrix4x4 viewProjection{1.0f};  // world to the map's clip space
    Bounds lightBox;                 // the box in light space, metres
    float texelSize = 0.0f;          // metres per texel
    bool valid = false;
    // Each caster's box in light space (low and high corners), in the order Fit was given
    // them, so the caster test need not transform them again. Filled when valid.
    std::vector<std::pair<Vector3, Vector3>> casterBoxes;
};

class ShadowFit {
public:
    // `lightDirection`: where the light travels (unit). `receivers`: world boxes of the
    // visible shadow receivers; `casters`: world boxes of every shadow caster.
    static ShadowFitResult Fit(const Camera& camera, const Vector3& lightDirection, const std::vector<Bounds>& receivers,
                               const std::vector<Bounds>& casters, const RenderSettingsData& settings);
    // True when the caster's box can throw a shadow into the fitted map.
    static bool CasterTouches(const ShadowFitResult& fit, const Bounds& caster);
    // The same for the caster at `index` in the list given to Fit.
    static bool CasterTouches(const ShadowFitResult& fit, std::size_t index);
};

}  // namespace engine
