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

// The entry clip's times are shares of this: the fade ends at 0.6 × 0.4 = 0.24 s, the overshoot
// peaks at 0.28 s and the content settles at 0.4 s.
constexpr float kEnterSeconds = 0.4f;

std::shared_ptr<engine::AnimationClip> EnterClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("MainPanelEnter");
        c->wrapMode = engine::WrapMode::Once;
        KeyProperty(*c, "", "CanvasGroup", "alpha", {{0.0f, 0.0f}, {kEnterSeconds * 0.6f, 1.0f}});
        KeyScale(*c, "Content", {{0.0f, 0.92f}, {kEnterSeconds * 0.7f, 1.02f}, {kEnterSeconds, 1.0f}});
        // The event falls on the last scale key, so what it sets off waits until the content has
        // settled. Its name comes from the handler's own constant, which keeps the two in step.
        c->AddEvent(kEnterSeconds, MainPanelHandler::EventName);
        return c;
    }();
    return clip;
}

std::shared_ptr<engine::AnimationClip> PromptClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>(MainPanelHandler::PromptClipName);
        c->wrapMode = engine::WrapMode::Loop;
        // The first and last keys have the same alpha, so the loop has no jump where it wraps. One
        // pulse lasts 1.4 s and is dimmest halfway, at 0.35.
        KeyProperty(*c, "", "Text", "color.a", {{0.0f, 1.0f}, {0.7f, 0.35f}, {1.4f, 1.0f}});
        return c;
    }();
    return clip;
}

// START with OPTIONS under it (the first step down) and the prompt.
void AddPlayGroup(engine::GameObject* content, ButtonEvent* handlers, engine::ui::FocusScope* scope) {
    engine::GameObject* play = Element("PlayGroup", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 300.0f});
    PlaceByOrientation(*play, {-580.0f, -20.0f}, {0.0f, -280.0f});
    engine::ui::Button* start = AddButton(play, "StartButton", Phrase("START"), {0.5f, 0.5f}, {0.0f, 75.0f},
                                          {600.0f, 130.0f}, ButtonStyle::Primary);
    OnClick(*start, handlers, &ButtonEvent::StartGame);
    scope->firstSelected = start;
    engine::ui::Button* options = AddButton(play, "OptionsButton", Phrase("OPTIONS"), {0.5f, 0.5f}, {0.0f, -35.0f},
                                            {380.0f, 90.0f}, ButtonStyle::Secondary);
    OnClick(*options, handlers, &ButtonEvent::OptionsShow);

    engine::GameObject* prompt = Element("TapToPlay", play, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -112.0f}, {560.0f, 50.0f});
    if (engine::Application::isMobilePlatform()) AddPhrase(*prompt, Phrase("TAP START TO PLAY"), kBodySize, kWhite);
    else AddPhrase(*prompt, Phrase("PRESS ENTER TO PLAY"), kBodySize, kWhite);
    AddBacking(*prompt);
    auto* pulse = prompt->AddComponent<engine::Animation>();
    pulse->playAutomatically = false;  // the panel's end event starts it
    pulse->AddClip(PromptClip());
}

// Sound, about and (on the desktop) quit, over the language toggles.
void AddOptionsGroup(engine::GameObject* content, ButtonEvent* handlers) {
    engine::GameObject* options = Element("OptionsGroup", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                          {660.0f, 260.0f});
    PlaceByOrientation(*options, {580.0f, -20.0f}, {0.0f, -540.0f});
    const bool desktop = !engine::Application::isMobilePlatform();
    constexpr float kRowY = 65.0f, kGap = 24.0f, kSound = 120.0f, kAbout = 260.0f, kQuit = 220.0f, kHeight = 110.0f;
    const float rowLeft = -(kSound + kGap + kAbout + (desktop ? kGap + kQuit : 0.0f)) * 0.5f;
    const Vector2 soundSize{kSound, kHeight};
    engine::GameObject* sound = Element("SoundButton", options, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {rowLeft + kSound * 0.5f, kRowY}, soundSize);
    auto* soundImage = sound->AddComponent<engine::ui::Image>();
    auto* soundButton = sound->AddComponent<engine::ui::Button>();
    StyleButton(*soundButton, *soundImage, soundSize, ButtonStyle::Secondary);
    OnClick(*soundButton, handlers, &ButtonEvent::AudioButton);  // before AudioButton's own listener
    auto* audio = sound->AddComponent<AudioButton>();
    const engine::Color pressedBlue(0.1f, 0.32f, 0.62f, 1.0f);
    const int w = static_cast<int>(kSound), h = static_cast<int>(kHeight);
    audio->AudioOnNormal = IconButton(w, h, 34.0f, kSecondary, kInk, 5.0f, Icon::SoundOn, kWhite);
    audio->AudioOnPressed = IconButton(w, h, 34.0f, pressedBlue, kInk, 5.0f, Icon::SoundOn, kWhite);
    audio->AudioMutedNormal = IconButton(w, h, 34.0f, kSecondary, kInk, 5.0f, Icon::SoundOff, kWhite);
    audio->AudioMutedPressed = IconButton(w, h, 34.0f, pressedBlue, kInk, 5.0f, Icon::SoundOff, kWhite);
    // Hover and focus keep the icon of the current setting; focus adds a ring on top.
    soundButton->spriteState.highlightedSprite = nullptr;
    soundButton->spriteState.selectedSprite = nullptr;
    soundImage->SetSprite(audio->AudioOnNormal);
    AddFocusRing(*soundButton, soundSize);

    const float aboutX = rowLeft + kSound + kGap + kAbout * 0.5f;
    engine::ui::Button* about = AddButton(options, "AboutButton", Phrase("ABOUT"), {0.5f, 0.5f}, {aboutX, kRowY},
                                          {kAbout, kHeight}, ButtonStyle::Secondary);
    OnClick(*about, handlers, &ButtonEvent::AboutShow);
    if (desktop) {
        const float quitX = aboutX + kAbout * 0.5f + kGap + kQuit * 0.5f;
        engine::ui::Button* quit = AddButton(options, "QuitButton", Phrase("QUIT"), {0.5f, 0.5f}, {quitX, kRowY},
                                             {kQuit, kHeight}, ButtonStyle::Warning);
        OnClick(*quit, handlers, &ButtonEvent::QuitGame);
    }
    AddLanguageRow(options, {0.0f, -65.0f});  // a shortcut; the options panel has them too
}

// The web pages and the consent: one row, or two on a portrait screen.
void AddLinksGroup(engine::GameObject* content, ButtonEvent* handlers) {
    engine::GameObject* links = Element("LinksGroup", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    PlaceByOrientation(*links, {0.0f, -410.0f}, {0.0f, -790.0f}, {1460.0f, 80.0f}, {1000.0f, 180.0f});
    struct Link {
        const char* name;
        const char* phrase;
        void (ButtonEvent::*handler)();
        float width;       // canvas units
        Vector2 wide;      // landscape place, canvas units from the group's middle
        Vector2 tall;      // portrait place
        ButtonStyle style;
    };
    const Link kLinks[] = {
        {"WebsiteButton", Phrase("WEBSITE"), &ButtonEvent::HomepageButton, 400.0f, {-520.0f, 0.0f}, {-255.0f, 50.0f},
         ButtonStyle::Secondary},
        {"PrivacyButton", Phrase("PRIVACY POLICY"), &ButtonEvent::PrivacyButton, 480.0f, {-50.0f, 0.0f}, {215.0f, 50.0f},
         ButtonStyle::Secondary},
        {"WithdrawButton", Phrase("WITHDRAW CONSENT"), &ButtonEvent::WithdrawPrivacyButton, 520.0f, {480.0f, 0.0f},
         {0.0f, -50.0f}, ButtonStyle::Warning},
    };
    for (const Link& link : kLinks) {
        engine::ui::Button* button = AddButton(links, link.name, link.phrase, {0.5f, 0.5f}, link.wide,
                                               {link.width, 80.0f}, link.style);
        PlaceByOrientation(*button->gameObject(), link.wide, link.tall);
        OnClick(*button, handlers, link.handler);
    }
}

// The title at the top; the car stays clear in the middle of the screen, START on its
// left and the options on its right, or both below it on a portrait screen.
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
    engine::GameObject* title = Element("Title", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1040.0f, 180.0f});
    PlaceByOrientation(*title, {0.0f, 390.0f}, {0.0f, 690.0f});  // portrait: below the pause button
    AddPhrase(*title, Phrase("STUNT CAR"), 150.0f, kTitle);

    AddPlayGroup(content, handlers, scope);
    AddOptionsGroup(content, handlers);
    AddLinksGroup(content, handlers);

    root->AddComponent<MainPanelHandler>();
    auto* animation = root->AddComponent<engine::Animation>();
    animation->playAutomatically = false;  // the main menu plays it when it shows the panel
    animation->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animation->SetClip(EnterClip());
    return root;
}

}  // namespace

// Only hands over the builder; this call does not build a panel itself.
engine::Template MainPanelTemplate() { return engine::Template("MainPanel", &BuildMainPanel); }

}  // namespace content::ui
