/*
 * Turns the call-out line distances into two empty strips, one at the canvas's top edge and one at
 * its bottom, each carrying a SafeAreaBlocker.
 */
#include "content/tricks/CallOutBands.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/SafeAreaBlocker.h"

namespace content::tricks {

namespace {

void Band(engine::GameObject& canvas, const char* name, float anchorY, float centreY, float height) {
    engine::GameObject* band = engine::GameObject::Create(name);
    band->transform()->SetParent(canvas.transform(), false);
    auto* place = engine::ui::RectTransform::Ensure(band);
    place->SetAnchors({0.0f, anchorY}, {1.0f, anchorY});
    place->anchoredPosition = {0.0f, centreY};
    // Zero adds nothing to the anchors' span, so the strip is as wide as the canvas.
    place->sizeDelta = {0.0f, height};
    band->AddComponent<SafeAreaBlocker>();
}

}  // namespace

void BuildCallOutBands(engine::GameObject& canvas) {
    const float topHeight = kBannerLineHeight + kStuntLineHeight;
    // One strip covers both upper lines: 80 + 130 = 210 high, its centre 175 + 105 = 280 below the
    // edge.
    Band(canvas, kTopBandName, 1.0f, -(kBannerLineTop + topHeight * 0.5f), topHeight);
    Band(canvas, kBottomBandName, 0.0f, kDriftLineBottom + kDriftLineHeight * 0.5f, kDriftLineHeight);
}

}  // namespace content::tricks
