#pragma once
// The grey blend of the post-processing stack (engine::PostProcessLayer): blends the
// picture toward its grey by `blend`. Drawn by GrayscaleRenderer.

#include "engine/render/PostProcessEffectSettings.h"

class Grayscale : public engine::PostProcessEffectSettings {
public:
    static constexpr float MinBlend = 0.0f;  // the range the editor offers for `blend`
    static constexpr float MaxBlend = 1.0f;

    float blend = 0.5f;  // 0 the picture as it is .. 1 fully grey
};
