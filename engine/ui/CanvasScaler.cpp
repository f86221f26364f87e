/*
 * Turns a screen size into pixels per canvas unit: ReferenceFor orients the reference resolution,
 * then ScaleFor compares the screen with it and applies the lower limits.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Vector2 CanvasScaler::ReferenceFor(const Vector2& screenSize) const {
    const bool screenPortrait = screenSize.y > screenSize.x;
    const bool referencePortrait = referenceResolution.y > referenceResolution.x;
    // A square counts as landscape, for the screen and the reference alike.
    if (followOrientation && screenPortrait != referencePortrait) {
        return {referenceResolution.y, referenceResolution.x};
    }
    return referenceResolution;
}

float CanvasScaler::ScaleFor(const Vector2& screenSize, float density) const {
    constexpr float kMin = 1e-4f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(kMin, scaleFactor);
    const Vector2 reference = ReferenceFor(screenSize);
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return 1.0f;
    }
    float scale = 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        scale = std::min(screenSize.x / reference.x, screenSize.y / reference.y);
    } else {
        const float logWidth = std::log2(screenSize.x / reference.x);
        const float logHeight = std::log2(screenSize.y / reference.y);
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Opposite ratios cancel in log space: width 2 and height 0.5 at match 0.5 give 2^0 = 1,
        // where a plain average gives 1.25.
        scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    const float floor = std::max(0.0f, minimumScale) * (density > 0.0f ? density : 1.0f);
    return std::max({kMin, scale, floor});
}

}  // namespace engine::ui
