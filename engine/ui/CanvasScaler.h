#pragma once
// Scales a canvas with the screen so a layout made for a reference resolution fits
// any screen. Expand (the default) takes the smaller of the width and height ratios, so
// the whole reference area is always on screen and the canvas only grows past it; on a
// portrait screen the reference is turned to portrait too. MatchWidthOrHeight blends
// the two ratios in log space (0 follows the width, 1 the height). ConstantPixelSize is
// a fixed factor. The screen-size scales never drop below minimumScale canvas units per
// screen point, times the display's pixel density, so a small window on a dense display
// keeps words big enough to read.

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace engine::ui {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    Vector2 referenceResolution{1920.0f, 1080.0f};  // pixels the layout was made for
    bool followOrientation = true;                  // a portrait screen turns the reference
    float matchWidthOrHeight = 0.5f;                // MatchWidthOrHeight: 0 = width decides, 1 = height decides
    float minimumScale = 1.0f / 3.0f;               // screen points per canvas unit at the least
    float scaleFactor = 1.0f;                       // ConstantPixelSize: screen pixels per canvas unit

    // Screen pixels per canvas unit for a screen of that size, pixels, with `density`
    // pixels per screen point; never below 1e-4.
    float ScaleFor(const Vector2& screenSize, float density = 1.0f) const;
    // The reference resolution for a screen of that shape (turned on portrait screens
    // when followOrientation is set), pixels.
    Vector2 ReferenceFor(const Vector2& screenSize) const;
};

}  // namespace engine::ui
