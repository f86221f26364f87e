#pragma once
// A screen-space overlay: the root of a UI tree drawn over the 3D picture and taking
// pointer events. Canvases with a higher sortingOrder draw later (on top) and take
// pointers first; within a canvas, later siblings draw over earlier ones. A canvas
// under another canvas is part of that one's tree. Its rect is the whole screen in
// canvas units (screen pixels divided by the scale factor of a CanvasScaler on the same
// object, 1 without one). Enabling a canvas installs the UI system if the runtime has
// none.

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;  // higher draws on top

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen the canvas covers, pixels.
    Vector2 screenSize() const;
    // (0, 0, screen / scaleFactor), canvas units.
    Rect canvasRect() const;
    // No enabled canvas above this one.
    bool isRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
