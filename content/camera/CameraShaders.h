#pragma once
// The shaders of the camera's screen effects, registered with the renderer:
//   "Hidden/Custom/ColorShader"  the colour drain: grey from the weights "_red", "_green",
//                                "_blue" while "_enabled" is 1, the picture as it is before
//   "Hidden/Custom/Grayscale2"   the grey blend of the post-processing stack, by "_Blend"
//   "Custom/CRT"                 the old-screen look as a replacement surface shader: the
//                                picture bent by "_Distortion" and "_Curvature", scan lines
//                                and darkened corners

namespace content::camera {

inline constexpr const char* kColorShaderName = "Hidden/Custom/ColorShader";
inline constexpr const char* kGrayscaleShaderName = "Hidden/Custom/Grayscale2";
inline constexpr const char* kCrtShaderName = "Custom/CRT";

// Registers the three shaders; calling it again changes nothing.
void RegisterCameraShaders();

}  // namespace content::camera
