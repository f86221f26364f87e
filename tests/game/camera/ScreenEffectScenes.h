#pragma once
// The engine's small orthographic golden scene with the camera's screen effects on its
// camera, rendered offscreen. Shared by the golden tests and the tool that writes their
// reference pictures (scripts/update-golden).

#include <string>

#include "engine/render/Image.h"

namespace screeneffects {

// The colour drain fully on: the weights at TintEnd.
engine::Image RenderColourDrain(std::string& error);
// The post-processing stack's grey blend at 0.5.
engine::Image RenderGreyBlend(std::string& error);
// The old-screen replacement shader.
engine::Image RenderOldScreen(std::string& error);

// The same effects with shaders that do not compile: each must leave the plain scene.
engine::Image RenderColourDrainWithBrokenShader(std::string& error);
engine::Image RenderOldScreenWithBrokenShader(std::string& error);

}  // namespace screeneffects
