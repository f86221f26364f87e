/*
 * Builds the live counter as three nested objects, and the one-shot clip that ends it. The root
 * sits on the drift line and the holder fills it. The innermost object carries the text, the
 * DriftTimeText and the Animation together, so the clip's empty paths and its end event find their
 * targets on the object that plays it.
 */
#include "content/tricks/DriftCounter.h"

#include "content/tricks/CallOutBands.h"
#include "content/tricks/TrickTextStyle.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tricks/DriftTimeText.h"

namespace content::tricks {

// Built on the first call; every counter then gets the same clip object, so a change made to it
// through one counter shows in all.
std::shared_ptr<engine::AnimationClip> DriftRemoveClip() {
    static const std::shared_ptr<engine::AnimationClip> clip = [] {
        auto c = std::make_shared<engine::AnimationClip>(kDriftRemoveClipName);
        c->wrapMode = engine::WrapMode::Once;
        // The punch stays inside the counter's line of the call-out band.
        KeyScale(*c, "", {{0.0f, 1.0f}, {0.12f, 1.2f}, {0.25f, 1.1f}, {kDriftRemoveSeconds, 0.7f}});
        // Full until 0.25 s, then a straight fall to 0 at 0.6 s, so about half at 0.425 s.
        KeyTextAlpha(*c, "", {{0.0f, 1.0f}, {0.25f, 1.0f}, {kDriftRemoveSeconds, 0.0f}});
        c->AddEvent(kDriftRemoveSeconds, Tarnwick::UI::Tricks::DriftTimeText::FinishedEventName);
        c->SetLength(kDriftRemoveSeconds);
        return c;
    }();
    return clip;
}

engine::GameObject* BuildDriftCounter() {
    engine::GameObject* root = engine::GameObject::Create(kDriftCounterName);
    auto* place = engine::ui::RectTransform::Ensure(root);
    // The drift line of the call-out band, over the boost bar.
    place->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // The centre is 190 + 50 = 240 above the bottom edge, matching the bottom band.
    place->anchoredPosition = {0.0f, kDriftLineBottom + kDriftLineHeight * 0.5f};
    place->sizeDelta = {900.0f, kDriftLineHeight};

    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetParent(root->transform(), false);
    engine::ui::RectTransform::Ensure(holder)->StretchToParent();

    engine::GameObject* counter = engine::GameObject::Create("Counter");
    counter->transform()->SetParent(holder->transform(), false);
    // At the clip's peak scale of 1.2 the 76-unit font grows to about 91, still under the line's
    // height of 100.
    AddCallOutText(*counter, "", 76.0f, kDriftCyan);
    counter->AddComponent<Tarnwick::UI::Tricks::DriftTimeText>();
    auto* animation = counter->AddComponent<engine::Animation>();
    animation->SetClip(DriftRemoveClip());
    animation->playAutomatically = false;  // played when the counter is removed
    return root;
}

engine::Template DriftCounterTemplate() { return engine::Template(kDriftCounterName, &BuildDriftCounter); }

}  // namespace content::tricks
