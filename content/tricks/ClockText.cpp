/*
 * Builds the clock's text object and pins it to the top of its parent; the template wraps the same
 * builder.
 */
#include "content/tricks/ClockText.h"

#include "content/tricks/TrickTextStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tricks/TimeText.h"

namespace content::tricks {

engine::GameObject* BuildClockText() {
    engine::GameObject* clock = engine::GameObject::Create(kClockTextName);
    AddCallOutText(*clock, "00:00", 64.0f, kClockWhite);
    // AddCallOutText stretches the rect to its parent, so this placement has to come after it.
    // With anchors and pivot both on the top edge, the 90-unit box begins 24 units down and ends
    // at 114.
    auto* place = engine::ui::RectTransform::Ensure(clock);
    place->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    place->pivot = {0.5f, 1.0f};
    place->anchoredPosition = {0.0f, -24.0f};
    place->sizeDelta = {320.0f, 90.0f};
    auto* time = clock->AddComponent<TimeText>();
    time->warningColor = {1.0f, 0.18f, 0.12f, 1.0f};
    return clock;
}

engine::Template ClockTextTemplate() { return engine::Template(kClockTextName, &BuildClockText); }

}  // namespace content::tricks
