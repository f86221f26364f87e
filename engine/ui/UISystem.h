#pragma once
// The UI's part of the frame loop: it knows the screen size, the enabled canvases and
// the event system. After LateUpdate it re-checks what each pointer is over (so an
// element that was disabled or moved away gets its pointer exit), lets the focus
// navigator act on the frame's keys and controller buttons, and then builds the
// frame's quads from every canvas in draw order and hands them to the render system's
// screen draw list (drawn after the 3D scene). The quads stay readable in quads()
// with the null render backend too, unless it draws no frames (a headless run).
//
// Installed by Install(runtime), or by the first Canvas or Graphic that wakes up.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Types.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/ui/CanvasWalker.h"

namespace engine {
class Runtime;
}

namespace engine::ui {

class Canvas;
class EventSystem;
class FocusNavigator;
class Graphic;

class UISystem final : public Subsystem {
public:
    UISystem();
    ~UISystem() override;

    // Adds the UI system to `runtime` unless it has one; returns it.
    static UISystem& Install(Runtime& runtime);
    // The current runtime's UI system, or nullptr.
    static UISystem* Current();
    // The current runtime's UI system, installed if missing.
    static UISystem& Ensure();

    // Pixels. A size set here wins; otherwise the screen's drawable size (engine::Screen:
    // the render system's, or its fallback size without one).
    Vector2 screenSize() const;
    void SetScreenSize(const Vector2& pixels);
    void ClearScreenSize() { _fixedScreenSize = Vector2(0.0f); }
    // Drawable pixels per screen point, which canvas scalers read. A density set here
    // (the browser's device pixel ratio, a test) wins; otherwise the window's
    // (engine::Screen::pixelScale, 1 without a window).
    float pixelDensity() const;
    void SetPixelDensity(float pixelsPerPoint) { _fixedDensity = pixelsPerPoint > 0.0f ? pixelsPerPoint : 0.0f; }

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // Root canvases, lowest sortingOrder first (equal orders: enabled first, first).
    std::vector<Canvas*> RootCanvasesInOrder() const;

    EventSystem& eventSystem() { return *_eventSystem; }
    // Focus for keys and controllers.
    FocusNavigator& focus() { return *_focus; }

    // Builds the quads of every canvas now (AfterLateUpdate calls it each frame).
    void BuildQuads();
    // The quads of the last build, in drawing order.
    const std::vector<ScreenQuad>& quads() const { return _quads; }

    void AfterLateUpdate() override;
    void OnSceneUnloading() override;

private:
    std::vector<Ref<Canvas>> _canvases;
    std::unique_ptr<EventSystem> _eventSystem;
    std::unique_ptr<FocusNavigator> _focus;
    std::vector<ScreenQuad> _quads;
    // This frame's enabled graphics in drawing order, with their walk state (kept for its capacity).
    std::vector<std::pair<Graphic*, VisitState>> _toDraw;
    Vector2 _fixedScreenSize{0.0f};
    float _fixedDensity = 0.0f;  // pixels per point; 0: the window's
};

}  // namespace engine::ui
