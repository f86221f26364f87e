// The main menu: the big start button (focused), the sound button with its icon,
// about, the language toggles, the web pages, withdrawing consent and, on the desktop,
// quitting. It fades in; its end event starts the pulse of the play prompt.

#include <memory>

#include "content/tricks/TrickTextStyle.h"
#include "content/ui/Bind.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/UISprites.h"
#include "content/ui/UIStyle.h"
#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/AudioButton.h"
#include "game/ui/ButtonEvent.h"
#include "game/ui/LanguageToggle.h"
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

// One toggle per language the game offers, the current one on.
void AddLanguageRow(engine::GameObject* parent) {
    struct Language {
        const char* code;
        const char* label;
    };
    // The code is what is compared with the current locale and handed to LanguageToggle; the label
    // is only shown. The row's width follows the number of entries.
    static constexpr Language kLanguages[] = {{"en", "EN"}, {"de", "DE"}, {"es", "ES"},
                                              {"fr", "FR"}, {"it", "IT"}, {"pt", "PT"}};
    constexpr float kWidth = 112.0f, kGap = 18.0f;  // canvas units
    // Six toggles and the five gaps between them: 6 × 112 + 5 × 18 = 762 units.
    const float total = std::size(kLanguages) * kWidth + (std::size(kLanguages) - 1) * kGap;
    engine::GameObject* row = Element("Languages", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -250.0f}, {total, 84.0f});
    auto* group = row->AddComponent<engine::ui::ToggleGroup>();
    const auto selected = engine::services::Localization::Instance().SelectedLocale();
    // Without a selected locale English counts as current. A locale whose code is not in the list
    // leaves every toggle off.
    const std::string current = selected ? selected->code : "en";
    for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
        // The centre of toggle i, measured from the row's middle: the first is at -381 + 56 =
        // -325, each next one 130 further, and the last at 325.
        const float x = -total * 0.5f + kWidth * 0.5f + i * (kWidth + kGap);
        engine::GameObject* item = Element(std::string("Language_") + kLanguages[i].code, row, {0.5f, 0.5f},
                                           {0.5f, 0.5f}, {x, 0.0f}, {kWidth, 84.0f});
        auto* image = item->AddComponent<engine::ui::Image>();
        auto* toggle = item->AddComponent<engine::ui::Toggle>();
        toggle->transition = engine::ui::Selectable::Transition::SpriteSwap;
        // The sprites are drawn at 112 by 84, the toggle's own size, so a change of kWidth or of
        // the height has to be made in these calls too.
        image->SetSprite(RoundedRect(112, 84, 22.0f, kSecondary, kInk, 5.0f));
        toggle->spriteState.highlightedSprite = RoundedRect(112, 84, 22.0f, engine::Color(0.25f, 0.58f, 0.98f, 1.0f), kInk, 5.0f);
        toggle->spriteState.pressedSprite = RoundedRect(112, 84, 22.0f, engine::Color(0.1f, 0.32f, 0.62f, 1.0f), kInk, 5.0f);
        // Focus keeps the normal fill and shows as a wider white edge, so it is not mistaken for
        // the chosen language.
        toggle->spriteState.selectedSprite = RoundedRect(112, 84, 22.0f, kSecondary, kWhite, 9.0f);
        // The chosen language wears the sunny edge.
        engine::GameObject* mark = FullElement("On", item);
        auto* ring = mark->AddComponent<engine::ui::Image>();
        ring->SetSprite(RoundedRect(112, 84, 22.0f, kPrimary, kTitle, 7.0f));
        // The mark covers the whole toggle, so it must let the pointer through to it.
        ring->raycastTarget = false;
        // Made after the mark, whose filled sprite would otherwise cover the letters.
        engine::GameObject* label = FullElement("Label", item);
        AddText(*label, kLanguages[i].label, kBodySize, kWhite);
        // Set without notice, and before LanguageToggle is added, so that building the row does
        // not count as choosing a language.
        toggle->SetIsOnWithoutNotify(current == kLanguages[i].code);
        toggle->SetGraphic(ring);
        toggle->SetGroup(group);
        item->AddComponent<LanguageToggle>()->_language = kLanguages[i].code;
    }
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
    // The controls sit in their own child because the entry clip scales "Content" alone. The veil
    // keeps its full size, so no bare border shows at the first scale of 0.92, while the root's
    // alpha fades both.
    engine::GameObject* content = FullElement("Content", root);
    engine::GameObject* title = Element("Title", content, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -170.0f}, {1600.0f, 200.0f});
    AddPhrase(*title, Phrase("STUNT CAR"), 150.0f, kTitle);

    engine::ui::Button* start = AddButton(content, "StartButton", Phrase("START"), {0.5f, 0.5f}, {0.0f, 130.0f},
                                          {600.0f, 140.0f}, ButtonStyle::Primary);
    OnClick(*start, handlers, &ButtonEvent::StartGame);
    scope->firstSelected = start;

    engine::GameObject* prompt = Element("TapToPlay", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {1200.0f, 60.0f});
    // The desktop wording relies on the start button being the scope's first selected control,
    // which is what lets Enter press it.
    if (engine::Application::isMobilePlatform()) AddPhrase(*prompt, Phrase("TAP START TO PLAY"), kBodySize, kWhite);
    else AddPhrase(*prompt, Phrase("PRESS ENTER TO PLAY"), kBodySize, kWhite);
    auto* pulse = prompt->AddComponent<engine::Animation>();
    pulse->playAutomatically = false;  // the panel's end event starts it
    // The clip is added under MainPanelHandler's name for it, not set as the default, so the name
    // must stay the same on both sides.
    pulse->AddClip(PromptClip());

    // Sound, about and (on the desktop) quit.
    const bool desktop = !engine::Application::isMobilePlatform();
    // With quit the row is 130 + 30 + 380 + 30 + 300 = 870 wide and starts at -435; without it,
    // 540 wide, it starts at -270. A changed width means working out these starts and the centres
    // below again.
    const float rowY = -95.0f;
    // Sound 130, about 380 and quit 300 wide, 30 apart, the row centred.
    const float rowLeft = desktop ? -435.0f : -270.0f;
    engine::GameObject* sound = Element("SoundButton", content, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {rowLeft + 65.0f, rowY}, {130.0f, 110.0f});
    auto* soundImage = sound->AddComponent<engine::ui::Image>();
    auto* soundButton = sound->AddComponent<engine::ui::Button>();
    // The general style has to come first, since the lines below replace its sprites with those
    // that carry the icon.
    StyleButton(*soundButton, *soundImage, {130.0f, 110.0f}, ButtonStyle::Secondary);
    OnClick(*soundButton, handlers, &ButtonEvent::AudioButton);  // before AudioButton's own listener
    auto* audio = sound->AddComponent<AudioButton>();
    const engine::Color pressedBlue(0.1f, 0.32f, 0.62f, 1.0f);
    // Two settings with a normal and a pressed picture each; AudioButton holds all four, so the
    // icon can follow the setting.
    audio->AudioOnNormal = IconButton(130, 110, 34.0f, kSecondary, kInk, 5.0f, Icon::SoundOn, kWhite);
    audio->AudioOnPressed = IconButton(130, 110, 34.0f, pressedBlue, kInk, 5.0f, Icon::SoundOn, kWhite);
    audio->AudioMutedNormal = IconButton(130, 110, 34.0f, kSecondary, kInk, 5.0f, Icon::SoundOff, kWhite);
    audio->AudioMutedPressed = IconButton(130, 110, 34.0f, pressedBlue, kInk, 5.0f, Icon::SoundOff, kWhite);
    // Hover and focus keep the icon of the current setting; focus adds a ring on top.
    soundButton->spriteState.highlightedSprite = nullptr;
    soundButton->spriteState.selectedSprite = nullptr;
    // Just a first picture: the current sound setting is not looked at here.
    soundImage->SetSprite(audio->AudioOnNormal);
    AddFocusRing(*soundButton, {130.0f, 110.0f});

    // The centre is 130 + 30 + 190 = 350 from the row's left edge, which is x = -85 on the desktop
    // and 80 on phones.
    engine::ui::Button* about = AddButton(content, "AboutButton", Phrase("ABOUT"), {0.5f, 0.5f},
                                          {rowLeft + 350.0f, rowY}, {380.0f, 110.0f}, ButtonStyle::Secondary);
    OnClick(*about, handlers, &ButtonEvent::AboutShow);
    if (desktop) {
        // Its centre is 130 + 30 + 380 + 30 + 150 = 720 from the left edge, at x = 285, so the row
        // ends at 435, as far right as it starts left.
        engine::ui::Button* quit = AddButton(content, "QuitButton", Phrase("QUIT"), {0.5f, 0.5f}, {rowLeft + 720.0f, rowY},
                                             {300.0f, 110.0f}, ButtonStyle::Warning);
        OnClick(*quit, handlers, &ButtonEvent::QuitGame);
    }

    AddLanguageRow(content);

    // The web pages and the consent.
    const float linkY = -370.0f;
    // The three buttons differ in width, so their centres are uneven while the gaps stay at 30:
    // they span -720 to -320, -290 to 190 and 220 to 740.
    engine::ui::Button* website = AddButton(content, "WebsiteButton", Phrase("WEBSITE"), {0.5f, 0.5f},
                                            {-520.0f, linkY}, {400.0f, 80.0f}, ButtonStyle::Secondary);
    OnClick(*website, handlers, &ButtonEvent::HomepageButton);
    engine::ui::Button* privacy = AddButton(content, "PrivacyButton", Phrase("PRIVACY POLICY"), {0.5f, 0.5f},
                                            {-50.0f, linkY}, {480.0f, 80.0f}, ButtonStyle::Secondary);
    OnClick(*privacy, handlers, &ButtonEvent::PrivacyButton);
    engine::ui::Button* withdraw = AddButton(content, "WithdrawButton", Phrase("WITHDRAW CONSENT"), {0.5f, 0.5f},
                                             {480.0f, linkY}, {520.0f, 80.0f}, ButtonStyle::Warning);
    OnClick(*withdraw, handlers, &ButtonEvent::WithdrawPrivacyButton);

    // The handler shares the root with the Animation whose clip carries its event.
    root->AddComponent<MainPanelHandler>();
    auto* animation = root->AddComponent<engine::Animation>();
    animation->playAutomatically = false;  // the main menu plays it when it shows the panel
    // Unscaled time lets the entry run, and its end event come, even while the game's time stands
    // still.
    animation->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animation->SetClip(EnterClip());
    return root;
}

}  // namespace

// Only hands over the builder; this call does not build a panel itself.
engine::Template MainPanelTemplate() { return engine::Template("MainPanel", &BuildMainPanel); }

}  // namespace content::ui
