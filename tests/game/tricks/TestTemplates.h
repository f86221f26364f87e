#pragma once
// Small stand-ins for the content templates, with the shapes the trick components
// require and clips of known lengths, so the tests time them exactly.

#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Text.h"
#include "game/tricks/DriftTimeText.h"
#include "game/tricks/InfoText.h"
#include "game/tricks/OutstandingMainText.h"
#include "game/tricks/StuntText.h"

namespace test_templates {

// A clip of `seconds` that scales its object and calls `endEvent` at its end.
inline std::shared_ptr<engine::AnimationClip> EndingClip(const std::string& name, float seconds,
                                                         const std::string& endEvent) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetCurve("", "Transform", "localScale.x", engine::AnimationCurve::Linear(0.0f, 0.5f, seconds, 1.0f));
    clip->AddEvent(seconds, endEvent);
    clip->SetLength(seconds);
    return clip;
}

// Root "InfoText" / "Panel" / "ActualStuntText" (Text, StuntText, Animation with "StuntTextAnimate").
inline engine::Template StuntPanel(float seconds) {
    return engine::Template("InfoText", [seconds] {
        engine::GameObject* root = engine::GameObject::Create("InfoText");
        root->AddComponent<InfoText>();
        engine::GameObject* panel = engine::GameObject::Create(InfoText::PanelName);
        panel->transform()->SetParent(root->transform(), false);
        engine::GameObject* word = engine::GameObject::Create(InfoText::TextName);
        word->transform()->SetParent(panel->transform(), false);
        word->AddComponent<engine::ui::Text>();
        word->AddComponent<StuntText>();
        auto* animation = word->AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        animation->AddClip(EndingClip(InfoText::ClipName, seconds, StuntText::FinishedEventName));
        return root;
    });
}

// A banner playing its clip on enable and calling OnAnimationFinished at the end.
inline engine::Template Banner(float seconds) {
    return engine::Template("Banner", [seconds] {
        engine::GameObject* banner = engine::GameObject::Create("Banner");
        banner->AddComponent<engine::ui::Text>()->SetText("BANNER");
        banner->AddComponent<Tarnwick::UI::OutstandingMainText>();
        auto* animation = banner->AddComponent<engine::Animation>();
        animation->SetClip(EndingClip("BannerClip", seconds, Tarnwick::UI::OutstandingMainText::FinishedEventName));
        return banner;
    });
}

// Root "Counter" / "Holder" / "Text" (Text, DriftTimeText, Animation whose default clip removes it).
inline engine::Template DriftCounter(float removalSeconds) {
    return engine::Template("Counter", [removalSeconds] {
        engine::GameObject* root = engine::GameObject::Create("Counter");
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        holder->transform()->SetParent(root->transform(), false);
        engine::GameObject* text = engine::GameObject::Create("Text");
        text->transform()->SetParent(holder->transform(), false);
        text->AddComponent<engine::ui::Text>();
        text->AddComponent<Tarnwick::UI::Tricks::DriftTimeText>();
        auto* animation = text->AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        animation->SetClip(
            EndingClip("Remove", removalSeconds, Tarnwick::UI::Tricks::DriftTimeText::FinishedEventName));
        return root;
    });
}

// An empty object: a stand-in effect.
inline engine::Template Marker(const std::string& name) {
    return engine::Template(name, [name] { return engine::GameObject::Create(name); });
}

}  // namespace test_templates
