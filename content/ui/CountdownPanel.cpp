// The start countdown: READY and SET with a beep each, GO! with a higher one, and the
// game start a moment later (which takes the panel away).

#include <memory>

#include "content/tricks/TrickTextStyle.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/UIStyle.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/RaceStartCountdown.h"

namespace content::ui {

namespace {

using content::tricks::KeyProperty;
using content::tricks::KeyScale;
using Tarnwick::Localization::Phrase;

constexpr float kStep = 0.8f;  // seconds per word

// A word that pops in at `at` and fades before the next.
void KeyWord(engine::AnimationClip& clip, const std::string& path, float at, bool last) {
    const float out = last ? kCountdownSeconds + 0.1f : at + kStep - 0.05f;
    KeyScale(clip, path, {{0.0f, 0.2f}, {at, 0.2f}, {at + 0.12f, 1.25f}, {at + 0.24f, 1.0f}, {out, last ? 1.1f : 0.9f}});
    KeyProperty(clip, path, "Text", "color.a",
                {{0.0f, 0.0f}, {at, 0.0f}, {at + 0.06f, 1.0f}, {out - 0.15f, 1.0f}, {out, last ? 1.0f : 0.0f}});
}

std::shared_ptr<engine::AnimationClip> CountdownClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("Countdown");
        c->wrapMode = engine::WrapMode::Once;
        KeyWord(*c, "Ready", 0.0f, false);
        KeyWord(*c, "Set", kStep, false);
        KeyWord(*c, "Go", 2.0f * kStep, true);
        c->AddEvent(0.0f, RaceStartCountdown::StepOneEvent);
        c->AddEvent(kStep, RaceStartCountdown::StepTwoEvent);
        c->AddEvent(2.0f * kStep, RaceStartCountdown::StepThreeEvent);
        c->AddEvent(kCountdownSeconds, RaceStartCountdown::GamestartEvent);
        c->SetLength(kCountdownSeconds);
        return c;
    }();
    return clip;
}

engine::GameObject* Word(engine::GameObject* parent, const char* name, const char* phrase, const engine::Color& color) {
    engine::GameObject* word = Element(name, parent, {0.5f, 0.6f}, {0.5f, 0.6f}, {0.0f, 0.0f}, {1000.0f, 260.0f});
    AddPhrase(*word, phrase, 200.0f, color);
    auto* text = word->GetComponent<engine::ui::Text>();
    // As wide as an upright phone's screen: a longer word in another language shrinks.
    text->wordWrapping = false;
    text->shrinkToFit = true;
    text->outlineWidth = 9.0f;  // thinner than the style's share: wider fills the small counters of G and O
    text->SetAlpha(0.0f);       // the clip's first pose
    return word;
}

engine::GameObject* BuildCountdownPanel() {
    engine::GameObject* root = engine::GameObject::Create("CountdownPanel");
    engine::ui::RectTransform::Ensure(root)->StretchToParent();
    Word(root, "Ready", Phrase("READY"), kWhite);
    Word(root, "Set", Phrase("SET"), kTitle);
    Word(root, "Go", Phrase("GO!"), kPrimary);
    root->AddComponent<RaceStartCountdown>();
    auto* animation = root->AddComponent<engine::Animation>();
    animation->playAutomatically = false;  // the main menu plays it when it shows the panel
    animation->SetClip(CountdownClip());
    return root;
}

}  // namespace

engine::Template CountdownPanelTemplate() { return engine::Template("CountdownPanel", &BuildCountdownPanel); }

}  // namespace content::ui
