#pragma once
// Scales a canvas with the screen so a layout made for a reference resolution fits
// any screen: the scale is the width ratio and the height ratio blended in log space by
// matchWidthOrHeight (0 follows the width, 1 the height), or a constant factor.

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace engine::ui {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.0f, 1080.0f};  // pixels the layout was made for
    float matchWidthOrHeight = 0.5f;                // 0 = width decides, 1 = height decides
    float scaleFactor = 1.0f;                       // ConstantPixelSize: screen pixels per canvas unit

    // Screen pixels per canvas unit for a screen of that size, pixels; never below 1e-4.
    float ScaleFor(const Vector2& screenSize) const;
};

}  // namespace engine::ui
