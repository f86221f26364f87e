#pragma once
// The old-screen look: puts CurrentShader on the main camera as a replacement shader
// with an empty tag, so every object is drawn with it (each with its own material's
// colours). The shader reads "_Distortion" (the barrel bend of the picture) and
// "_Curvature" (x, y: how strongly the corners curve; larger is flatter), which this
// component keeps up to date as global shader values.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Camera;
class Shader;
}  // namespace engine

class CRT : public engine::Behaviour {
public:
    static inline const std::string DistortionProperty = "_Distortion";
    static inline const std::string CurvatureProperty = "_Curvature";

    engine::Shader* CurrentShader = nullptr;  // the old-screen shader (scene)
    float Distortion = 0.15f;                 // 0 flat .. about 0.5 strongly bent
    engine::Vector2 Curvature{5.0f, 4.0f};    // divisors of the corner curve per axis (x, y)

    void Start() override;
    void LateUpdate() override;

private:
    void PublishValues();

    engine::Ref<engine::Camera> _replaced;  // the main camera given the shader
};
