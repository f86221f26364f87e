/*
 * Works out a canvas's size in its own units from the screen and an optional scaler, and keeps the
 * canvas registered with the UI system while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    const UISystem* system = UISystem::Current();
    return scaler->ScaleFor(screenSize(), system ? system->pixelDensity() : Screen::pixelScale());
}

Vector2 Canvas::screenSize() const {
    const UISystem* system = UISystem::Current();
    return system ? system->screenSize()
                  : Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect Canvas::canvasRect() const {
    // A 1920 x 1080 screen at scale 1.5 gives a rect of 1280 x 720.
    const Vector2 size = screenSize() / scaleFactor();
    return Rect{0.0f, 0.0f, size.x, size.y};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        // Disabled canvases are passed over, but the walk goes on to the ones above them.
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

void Canvas::Awake() { UISystem::Ensure(); }

void Canvas::OnEnable() { UISystem::Ensure().RegisterCanvas(*this); }

void Canvas::OnDisable() {
    // Current, not Ensure: disabling must not install a UI system just to unregister from it.
    if (UISystem* system = UISystem::Current()) system->UnregisterCanvas(*this);
}

}  // namespace engine::ui
