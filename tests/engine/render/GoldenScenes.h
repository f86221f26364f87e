#pragma once
// The small fixed scenes of the golden-picture tests, rendered offscreen with the
// OpenGL backend. Shared by the tests (which compare) and the update tool (which
// writes the reference pictures); nothing here writes files.

#include <string>

#include "engine/render/Image.h"

namespace engine {
class Camera;
}

namespace golden {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

// A lit, shadowed scene: ground, box, sphere, cylinder, ramp and a loop piece under a
// sun, seen by a perspective camera. Empty image and a message on failure.
engine::Image RenderLitScene(std::string& error);
// The same scene from a high orthographic camera, as the game's camera sees it.
engine::Image RenderOrthographicScene(std::string& error);
// Silhouettes where the world hides a renderer, from a high orthographic camera over a
// lit, shadowed ground: behind a wall, a box with the silhouette setting (shows through
// in its colour) and one without (stays hidden); in front of the wall, a box with the
// setting, drawn as usual.
engine::Image RenderSilhouetteScene(std::string& error);
// A screen draw list panel over a plain background: rectangles, alpha, a texture, a
// clipped and a rotated quad.
engine::Image RenderScreenPanel(std::string& error);

// A UI canvas panel over the camera's clear colour: a translucent panel, a bold outlined title
// text, a button and a slider's fill, laid out from a 320 x 240 reference resolution.
engine::Image RenderCanvasPanel(std::string& error);

// The lit scene from the orthographic camera of RenderOrthographicScene, after `dress`
// has put what it wants on the camera's object (full-screen effects); for the golden
// tests of other folders.
engine::Image RenderOrthographicSceneWith(void (*dress)(engine::Camera&), std::string& error);

// The reference picture files, by test name.
std::string ReferencePath(const std::string& name);

}  // namespace golden
