/*
 * Computes a canvas's scale from the screen size, with a lower limit that keeps it fit to divide
 * by.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFor(const Vector2& screenSize) const {
    constexpr float kMin = 1e-4f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(kMin, scaleFactor);
    // Sizes of zero or less have no usable ratio or logarithm.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For 3840 x 1080 against 1920 x 1080 the logs are 1 and 0; a match of 0.5 gives 2^0.5, about
    // 1.41.
    return std::max(kMin, std::exp2(logWidth + (logHeight - logWidth) * match));
}

}  // namespace engine::ui
