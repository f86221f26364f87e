#include "content/tricks/OutstandingBanner.h"

#include "content/tricks/CallOutBands.h"
#include "content/tricks/TrickTextStyle.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tricks/OutstandingMainText.h"

namespace content::tricks {

std::shared_ptr<engine::AnimationClip> OutstandingClip() {
    static const std::shared_ptr<engine::AnimationClip> clip = [] {
        auto c = std::make_shared<engine::AnimationClip>(kOutstandingClipName);
        c->wrapMode = engine::WrapMode::Once;
        // It slams in from a little larger, staying inside its line of the call-out band.
        KeyScale(*c, "", {{0.0f, 1.5f}, {0.1f, 0.9f}, {0.18f, 1.05f}, {0.26f, 1.0f}, {1.3f, 1.0f},
                          {kOutstandingSeconds, 0.6f}});
        // A wobble about the view axis around its resting tilt of 3 degrees.
        c->SetCurve("", "Transform", "localEulerAngles.z",
                    engine::AnimationCurve({{0.0f, 7.0f}, {0.1f, 1.0f}, {0.2f, 4.0f}, {0.3f, 3.0f}}));
        // Slides off to the right while fading.
        c->SetCurve("", "RectTransform", "anchoredPosition.x",
                    engine::AnimationCurve::EaseInOut(1.3f, 0.0f, kOutstandingSeconds, 500.0f));
        KeyTextAlpha(*c, "", {{0.0f, 0.0f}, {0.06f, 1.0f}, {1.3f, 1.0f}, {kOutstandingSeconds, 0.0f}});
        c->AddEvent(kOutstandingSeconds, Tarnwick::UI::OutstandingMainText::FinishedEventName);
        c->SetLength(kOutstandingSeconds);
        return c;
    }();
    return clip;
}

engine::GameObject* BuildOutstandingBanner() {
    engine::GameObject* banner = engine::GameObject::Create(kOutstandingBannerName);
    AddCallOutText(*banner, kOutstandingWording, 64.0f, kBannerPink);
    banner->AddComponent<Tarnwick::Localization::TextLocalizer>()->PhraseKey = kOutstandingWording;
    auto* place = engine::ui::RectTransform::Ensure(banner);
    // The banner's line of the call-out band, above the stunt texts.
    place->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    place->anchoredPosition = {0.0f, -(kBannerLineTop + kBannerLineHeight * 0.5f)};
    place->sizeDelta = {900.0f, kBannerLineHeight};
    banner->transform()->SetLocalEulerAngles({0.0f, 0.0f, 3.0f});
    banner->AddComponent<Tarnwick::UI::OutstandingMainText>();
    auto* animation = banner->AddComponent<engine::Animation>();
    animation->SetClip(OutstandingClip());
    animation->playAutomatically = true;  // plays as soon as the viewer shows it
    return banner;
}

engine::Template OutstandingBannerTemplate() {
    return engine::Template(kOutstandingBannerName, &BuildOutstandingBanner);
}

}  // namespace content::tricks
