#include "content/tricks/StuntTextPanel.h"

#include "content/tricks/CallOutBands.h"
#include "content/tricks/TrickTextStyle.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tricks/InfoText.h"
#include "game/tricks/StuntText.h"

namespace content::tricks {

std::shared_ptr<engine::AnimationClip> StuntTextAnimateClip() {
    static const std::shared_ptr<engine::AnimationClip> clip = [] {
        auto c = std::make_shared<engine::AnimationClip>(InfoText::ClipName);
        c->wrapMode = engine::WrapMode::Once;
        // Pop in past full size, settle, hold, swell away while fading.
        // Small swells, so the word stays inside its line of the call-out band.
        KeyScale(*c, "", {{0.0f, 0.2f}, {0.12f, 1.12f}, {0.22f, 0.96f}, {0.3f, 1.0f}, {0.8f, 1.0f},
                          {kStuntTextSeconds, 1.08f}});
        KeyTextAlpha(*c, "", {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.8f, 1.0f}, {kStuntTextSeconds, 0.0f}});
        c->AddEvent(kStuntTextSeconds, StuntText::FinishedEventName);
        c->SetLength(kStuntTextSeconds);
        return c;
    }();
    return clip;
}

engine::GameObject* BuildStuntTextPanel() {
    engine::GameObject* root = engine::GameObject::Create(kStuntTextPanelName);
    auto* band = engine::ui::RectTransform::Ensure(root);
    // The stunt line of the call-out band, across the width (the longest call-outs, in
    // every language, need most of it).
    band->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    band->anchoredPosition = {0.0f, -(kStuntLineTop + kStuntLineHeight * 0.5f)};
    band->sizeDelta = {-2.0f * kStuntLineInset, kStuntLineHeight};
    root->AddComponent<InfoText>();

    engine::GameObject* panel = engine::GameObject::Create(InfoText::PanelName);
    panel->transform()->SetParent(root->transform(), false);
    engine::ui::RectTransform::Ensure(panel)->StretchToParent();

    engine::GameObject* word = engine::GameObject::Create(InfoText::TextName);
    word->transform()->SetParent(panel->transform(), false);
    AddCallOutText(*word, "", 100.0f, kStuntYellow);
    word->transform()->SetLocalScale(glm::vec3(0.2f, 0.2f, 1.0f));  // the clip's first pose
    word->AddComponent<StuntText>();
    auto* animation = word->AddComponent<engine::Animation>();
    animation->playAutomatically = false;  // InfoText plays it when the panel's turn comes
    animation->AddClip(StuntTextAnimateClip());
    return root;
}

engine::Template StuntTextPanelTemplate() { return engine::Template(kStuntTextPanelName, &BuildStuntTextPanel); }

}  // namespace content::tricks
