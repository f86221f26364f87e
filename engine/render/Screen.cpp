/*
 * Asks the current render system afresh on every query, so nothing is cached and a result can
 * change between calls. The fallback size is the one piece of state kept here, and it is read only
 * while no render system is current.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
Vector2Int g_fallback{1280, 720};
}  // namespace

int Screen::width() {
    RenderSystem* system = RenderSystem::Current();
    return system ? system->screenSize().x : g_fallback.x;
}

int Screen::height() {
    RenderSystem* system = RenderSystem::Current();
    return system ? system->screenSize().y : g_fallback.y;
}

float Screen::pixelScale() {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return 1.0f;
    const Vector2Int window = system->backend().windowSize();
    // The width ratio alone gives the scale: a 2560-pixel drawable in a 1280-point window gives 2.
    // A window width of zero gives 1 rather than a division by zero.
    return window.x > 0 ? static_cast<float>(system->screenSize().x) / static_cast<float>(window.x) : 1.0f;
}

bool Screen::fullScreen() {
    RenderSystem* system = RenderSystem::Current();
    return system && system->backend().fullscreen();
}

void Screen::SetFullScreen(bool fullScreen) {
    if (RenderSystem* system = RenderSystem::Current()) system->backend().SetFullscreen(fullScreen);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (RenderSystem* system = RenderSystem::Current()) {
        system->backend().SetWindowSize(width, height);
        system->backend().SetFullscreen(fullScreen);
    } else {
        // With no window, the full-screen flag has nothing to act on and is dropped.
        SetFallbackSize(width, height);
    }
}

// Each axis is raised to at least 1, so (0, -5) is stored as (1, 1).
void Screen::SetFallbackSize(int width, int height) { g_fallback = glm::max(Vector2Int(width, height), Vector2Int(1)); }

}  // namespace engine
