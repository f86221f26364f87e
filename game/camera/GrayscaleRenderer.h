#pragma once
// Draws the Grayscale effect: the picture through "Hidden/Custom/Grayscale2" with its
// "_Blend" set from the settings, as one full-screen triangle.

#include <string>

#include "engine/render/PostProcessEffectRenderer.h"
#include "game/camera/Grayscale.h"

class GrayscaleRenderer : public engine::PostProcessEffectRenderer<Grayscale> {
public:
    static inline const std::string ShaderName = "Hidden/Custom/Grayscale2";

    void Render(engine::PostProcessRenderContext& context) override;
};
