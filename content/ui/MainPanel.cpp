// The main menu: the big start button (focused), the sound button with its icon,
// about, the language toggles, the web pages, withdrawing consent and, on the desktop,
// quitting. It fades in; its end event starts the pulse of the play prompt.

#include <memory>

#include "content/tricks/TrickTextStyle.h"
#include "content/ui/Bind.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/LanguageRow.h"
#include "content/ui/UISprites.h"
#include "content/ui/UIStyle.h"
#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/AudioButton.h"
#include "game/ui/ButtonEvent.h"
#include "game/ui/MainPanelHandler.h"

namespace content::ui {

namespace {

using content::tricks::KeyProperty;
using content::tricks::KeyScale;
using engine::Vector2;
using Tarnwick::ButtonEvent;
using Tarnwick::Localization::Phrase;

constexpr float kEnterSeconds = 0.4f;

std::shared_ptr<engine::AnimationClip> EnterClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("MainPanelEnter");
        c->wrapMode = engine::WrapMode::Once;
        KeyProperty(*c, "", "CanvasGroup", "alpha", {{0.0f, 0.0f}, {kEnterSeconds * 0.6f, 1.0f}});
        KeyScale(*c, "Content", {{0.0f, 0.92f}, {kEnterSeconds * 0.7f, 1.02f}, {kEnterSeconds, 1.0f}});
        c->AddEvent(kEnterSeconds, MainPanelHandler::EventName);
        return c;
    }();
    return clip;
}

std::shared_ptr<engine::AnimationClip> PromptClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>(MainPanelHandler::PromptClipName);
        c->wrapMode = engine::WrapMode::Loop;
        KeyProperty(*c, "", "Text", "color.a", {{0.0f, 1.0f}, {0.7f, 0.35f}, {1.4f, 1.0f}});
        return c;
    }();
    return clip;
}

engine::GameObject* BuildMainPanel() {
    engine::GameObject* root = engine::GameObject::Create("MainPanel");
    engine::ui::RectTransform::Ensure(root)->StretchToParent();
    root->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.0f;  // the clip's first pose
    auto* handlers = root->AddComponent<ButtonEvent>();
    auto* scope = root->AddComponent<engine::ui::FocusScope>();

    // A veil over the world keeps the words readable whatever is behind them.
    auto* veil = FullElement("Veil", root)->AddComponent<engine::ui::Image>();
    veil->SetSprite(VerticalGradient(engine::Color(kInk.r, kInk.g, kInk.b, 0.6f), engine::Color(kInk.r, kInk.g, kInk.b, 0.3f)));
    veil->raycastTarget = false;
    engine::GameObject* content = FullElement("Content", root);
    engine::GameObject* title = Element("Title", content, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -170.0f}, {1600.0f, 200.0f});
    AddPhrase(*title, Phrase("STUNT CAR"), 150.0f, kTitle);

    engine::ui::Button* start = AddButton(content, "StartButton", Phrase("START"), {0.5f, 0.5f}, {0.0f, 130.0f},
                                          {600.0f, 140.0f}, ButtonStyle::Primary);
    OnClick(*start, handlers, &ButtonEvent::StartGame);
    scope->firstSelected = start;

    engine::GameObject* prompt = Element("TapToPlay", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {1200.0f, 60.0f});
    if (engine::Application::isMobilePlatform()) AddPhrase(*prompt, Phrase("TAP START TO PLAY"), kBodySize, kWhite);
    else AddPhrase(*prompt, Phrase("PRESS ENTER TO PLAY"), kBodySize, kWhite);
    auto* pulse = prompt->AddComponent<engine::Animation>();
    pulse->playAutomatically = false;  // the panel's end event starts it
    pulse->AddClip(PromptClip());

    // Sound, options, about and (on the desktop) quit.
    const bool desktop = !engine::Application::isMobilePlatform();
    const float rowY = -95.0f;
    // Sound 130, about 300, options 340 (under START, the first step down) and quit 300
    // wide, 30 apart, the row centred.
    const float rowLeft = desktop ? -580.0f : -415.0f;
    engine::GameObject* sound = Element("SoundButton", content, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {rowLeft + 65.0f, rowY}, {130.0f, 110.0f});
    auto* soundImage = sound->AddComponent<engine::ui::Image>();
    auto* soundButton = sound->AddComponent<engine::ui::Button>();
    StyleButton(*soundButton, *soundImage, {130.0f, 110.0f}, ButtonStyle::Secondary);
    OnClick(*soundButton, handlers, &ButtonEvent::AudioButton);  // before AudioButton's own listener
    auto* audio = sound->AddComponent<AudioButton>();
    const engine::Color pressedBlue(0.1f, 0.32f, 0.62f, 1.0f);
    audio->AudioOnNormal = IconButton(130, 110, 34.0f, kSecondary, kInk, 5.0f, Icon::SoundOn, kWhite);
    audio->AudioOnPressed = IconButton(130, 110, 34.0f, pressedBlue, kInk, 5.0f, Icon::SoundOn, kWhite);
    audio->AudioMutedNormal = IconButton(130, 110, 34.0f, kSecondary, kInk, 5.0f, Icon::SoundOff, kWhite);
    audio->AudioMutedPressed = IconButton(130, 110, 34.0f, pressedBlue, kInk, 5.0f, Icon::SoundOff, kWhite);
    // Hover and focus keep the icon of the current setting; focus adds a ring on top.
    soundButton->spriteState.highlightedSprite = nullptr;
    soundButton->spriteState.selectedSprite = nullptr;
    soundImage->SetSprite(audio->AudioOnNormal);
    AddFocusRing(*soundButton, {130.0f, 110.0f});

    engine::ui::Button* options = AddButton(content, "OptionsButton", Phrase("OPTIONS"), {0.5f, 0.5f},
                                            {rowLeft + 660.0f, rowY}, {340.0f, 110.0f}, ButtonStyle::Secondary);
    OnClick(*options, handlers, &ButtonEvent::OptionsShow);
    engine::ui::Button* about = AddButton(content, "AboutButton", Phrase("ABOUT"), {0.5f, 0.5f},
                                          {rowLeft + 310.0f, rowY}, {300.0f, 110.0f}, ButtonStyle::Secondary);
    OnClick(*about, handlers, &ButtonEvent::AboutShow);
    if (desktop) {
        engine::ui::Button* quit = AddButton(content, "QuitButton", Phrase("QUIT"), {0.5f, 0.5f}, {rowLeft + 1010.0f, rowY},
                                             {300.0f, 110.0f}, ButtonStyle::Warning);
        OnClick(*quit, handlers, &ButtonEvent::QuitGame);
    }

    AddLanguageRow(content, {0.0f, -250.0f});  // a shortcut; the options panel has them too

    // The web pages and the consent.
    const float linkY = -370.0f;
    engine::ui::Button* website = AddButton(content, "WebsiteButton", Phrase("WEBSITE"), {0.5f, 0.5f},
                                            {-520.0f, linkY}, {400.0f, 80.0f}, ButtonStyle::Secondary);
    OnClick(*website, handlers, &ButtonEvent::HomepageButton);
    engine::ui::Button* privacy = AddButton(content, "PrivacyButton", Phrase("PRIVACY POLICY"), {0.5f, 0.5f},
                                            {-50.0f, linkY}, {480.0f, 80.0f}, ButtonStyle::Secondary);
    OnClick(*privacy, handlers, &ButtonEvent::PrivacyButton);
    engine::ui::Button* withdraw = AddButton(content, "WithdrawButton", Phrase("WITHDRAW CONSENT"), {0.5f, 0.5f},
                                             {480.0f, linkY}, {520.0f, 80.0f}, ButtonStyle::Warning);
    OnClick(*withdraw, handlers, &ButtonEvent::WithdrawPrivacyButton);

    root->AddComponent<MainPanelHandler>();
    auto* animation = root->AddComponent<engine::Animation>();
    animation->playAutomatically = false;  // the main menu plays it when it shows the panel
    animation->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animation->SetClip(EnterClip());
    return root;
}

}  // namespace

engine::Template MainPanelTemplate() { return engine::Template("MainPanel", &BuildMainPanel); }

}  // namespace content::ui
