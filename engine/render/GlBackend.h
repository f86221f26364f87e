#pragma once
// The OpenGL 3.3 core backend (OpenGL ES 3.0 on phones): draws the camera passes with
// instancing and one shadow map, runs blits and the screen list, reads pixels back.
// GL types stay in its sources.

#include <memory>
#include <string>

namespace engine {

class RenderBackend;
class Window;

// Loads the GL functions of the window's context and makes the backend; nullptr and a
// message in `error` when the context lacks what it needs.
std::unique_ptr<RenderBackend> CreateGlBackend(Window& window, std::string& error);

}  // namespace engine
