// The heads-up display of a run: the score block (slides in at the start, out at the
// wreck), the run clock, the speed block, the boost bar, the version line, the pause
// button (with the run, faded while driving) and, on phones, the two press-and-hold
// steering buttons.

#include <memory>

#include "content/tricks/ClockText.h"
#include "content/tricks/TrickTextStyle.h"
#include "content/ui/Bind.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/UISprites.h"
#include "content/ui/UIStyle.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationPlacement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/SafeAreaBlocker.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/BoostSlider.h"
#include "game/ui/ButtonEvent.h"
#include "game/ui/ButtonEventTrigger.h"
#include "game/ui/ButtonFader.h"
#include "game/ui/FocusLossPause.h"
#include "game/ui/GameUIVisible.h"
#include "game/ui/BoundKeysText.h"
#include "game/ui/ControllerRumble.h"
#include "game/ui/FullScreenKey.h"
#include "game/ui/PauseKey.h"
#include "game/ui/RestartKey.h"
#include "game/ui/ScoreText.h"
#include "game/ui/Speedometer.h"
#include "game/ui/StuntPieceHint.h"
#include "game/ui/VersionText.h"

namespace content::ui {

namespace {

using content::tricks::KeyProperty;
using engine::Vector2;
using Tarnwick::ButtonEvent;
using Tarnwick::Localization::Phrase;

constexpr float kSlideSeconds = 0.35f;
constexpr float kHiddenOffset = 260.0f;  // canvas units above the top edge when out

// "ScoreEnter" and "ScoreExit" for a block anchored at the top: it slides down from
// above the screen to `shownY` and back up.
void AddSlideClips(engine::GameObject& block, float shownY) {
    auto enter = std::make_shared<engine::AnimationClip>(GameUIVisible::EnterClipName);
    enter->wrapMode = engine::WrapMode::Once;
    KeyProperty(*enter, "", "RectTransform", "anchoredPosition.y",
                {{0.0f, shownY + kHiddenOffset}, {kSlideSeconds * 0.8f, shownY - 12.0f}, {kSlideSeconds, shownY}});
    auto exit = std::make_shared<engine::AnimationClip>(GameUIVisible::ExitClipName);
    exit->wrapMode = engine::WrapMode::Once;
    KeyProperty(*exit, "", "RectTransform", "anchoredPosition.y",
                {{0.0f, shownY}, {kSlideSeconds * 0.3f, shownY - 12.0f}, {kSlideSeconds, shownY + kHiddenOffset}});
    auto* animation = block.AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip(enter);
    animation->AddClip(exit);
    block.AddComponent<GameUIVisible>();
}

// The same messages fade a block in and out instead (the pause and steering buttons);
// `leaveAtDeath` fades it out at the car's death already.
GameUIVisible* AddFadeClips(engine::GameObject& block, bool leaveAtDeath = false) {
    block.AddComponent<engine::ui::CanvasGroup>()->alpha = 0.0f;  // shown from the run's start
    auto enter = std::make_shared<engine::AnimationClip>(GameUIVisible::EnterClipName);
    enter->wrapMode = engine::WrapMode::Once;
    KeyProperty(*enter, "", "CanvasGroup", "alpha", {{0.0f, 0.0f}, {kSlideSeconds, 1.0f}});
    auto exit = std::make_shared<engine::AnimationClip>(GameUIVisible::ExitClipName);
    exit->wrapMode = engine::WrapMode::Once;
    KeyProperty(*exit, "", "CanvasGroup", "alpha", {{0.0f, 1.0f}, {kSlideSeconds, 0.0f}});
    auto* animation = block.AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip(enter);
    animation->AddClip(exit);
    auto* visible = block.AddComponent<GameUIVisible>();
    visible->ExitOnPlayerDead = leaveAtDeath;
    return visible;
}

engine::GameObject* AddBlock(engine::GameObject* root, const char* name, Vector2 anchor, float x, float shownY,
                             Vector2 size) {
    engine::GameObject* block = Element(name, root, anchor, anchor, {x, shownY + kHiddenOffset}, size);
    auto* backing = block->AddComponent<engine::ui::Image>();
    backing->SetSprite(RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 30.0f,
                                   engine::Color(kCard.r, kCard.g, kCard.b, 0.72f), kCardEdge, 4.0f));
    backing->raycastTarget = false;
    AddSlideClips(*block, shownY);
    block->AddComponent<SafeAreaBlocker>();
    return block;
}

void AddScoreBlock(engine::GameObject* root) {
    // Narrow enough to leave the speed block room beside it on a portrait screen.
    engine::GameObject* block = AddBlock(root, "ScoreBlock", {0.5f, 1.0f}, 0.0f, -95.0f, {400.0f, 150.0f});
    engine::GameObject* label = Element("ScoreLabel", block, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -32.0f}, {400.0f, 40.0f});
    AddPhrase(*label, Phrase("SCORE"), kSmallSize, kTitle);
    engine::GameObject* value = Element("ScoreText", block, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 52.0f}, {420.0f, 90.0f});
    AddText(*value, "0", 76.0f, kWhite);
    value->AddComponent<ScoreText>();
}

void AddSpeedBlock(engine::GameObject* root) {
    engine::GameObject* block = AddBlock(root, "SpeedBlock", {0.0f, 1.0f}, 180.0f, -95.0f, {280.0f, 150.0f});
    engine::GameObject* value = Element("Speedometer", block, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 80.0f}, {260.0f, 90.0f});
    AddText(*value, "0", 76.0f, kWhite);
    value->AddComponent<Speedometer>();
    engine::GameObject* unit = Element("Unit", block, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 26.0f}, {260.0f, 36.0f});
    AddPhrase(*unit, Phrase("KM/H"), kSmallSize, kTitle);
}

// On the desktop, the run's keys (or the pause button of a controller in use): shown for
// a few seconds from the start ("ScoreEnter" fades it in and out again), gone at the wreck.
void AddKeysHint(engine::GameObject* root) {
    engine::GameObject* hint = Element("KeysHint", root, {0.0f, 0.0f}, {0.0f, 0.0f}, {330.0f, 40.0f}, {620.0f, 44.0f});
    // A portrait window is too narrow for it beside the version line: it goes above it.
    auto* place = hint->AddComponent<engine::ui::OrientationPlacement>();
    place->landscape = {{0.0f, 0.0f}, {0.0f, 0.0f}, {330.0f, 40.0f}, {620.0f, 44.0f}};
    place->portrait = {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 84.0f}, {620.0f, 44.0f}};
    AddPhrase(*hint, Phrase("{PauseKey} PAUSE   {RestartKey} RESTART"), kSmallSize, kWhite);
    // Restarting has no controller button of its own: a player on the pad is told its pause.
    hint->AddComponent<BoundKeysText>()->PadPhrase = Phrase("{PausePad} PAUSE");
    hint->GetComponent<engine::ui::Text>()->SetAlpha(0.0f);
    auto enter = std::make_shared<engine::AnimationClip>(GameUIVisible::EnterClipName);
    enter->wrapMode = engine::WrapMode::Once;
    KeyProperty(*enter, "", "Text", "color.a", {{0.0f, 0.0f}, {0.4f, 1.0f}, {4.0f, 1.0f}, {5.0f, 0.0f}});
    auto exit = std::make_shared<engine::AnimationClip>(GameUIVisible::ExitClipName);
    exit->wrapMode = engine::WrapMode::Once;
    KeyProperty(*exit, "", "Text", "color.a", {{0.0f, 0.0f}, {0.1f, 0.0f}});
    auto* animation = hint->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip(enter);
    animation->AddClip(exit);
    hint->AddComponent<GameUIVisible>();
}

std::shared_ptr<engine::AnimatorController> BoostController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("BoostBar");
        c->AddState("Hidden", nullptr);  // the default: waits unseen
        auto in = std::make_shared<engine::AnimationClip>(BoostSlider::InStateName);
        in->wrapMode = engine::WrapMode::Once;
        KeyProperty(*in, "", "CanvasGroup", "alpha", {{0.0f, 0.0f}, {0.2f, 1.0f}});
        content::tricks::KeyScale(*in, "", {{0.0f, 0.8f}, {0.15f, 1.08f}, {0.25f, 1.0f}});
        c->AddState(BoostSlider::InStateName, in);
        auto out = std::make_shared<engine::AnimationClip>(BoostSlider::OutStateName);
        out->wrapMode = engine::WrapMode::Once;
        KeyProperty(*out, "", "CanvasGroup", "alpha", {{0.0f, 1.0f}, {0.3f, 0.0f}});
        c->AddState(BoostSlider::OutStateName, out);
        return c;
    }();
    return controller;
}

void AddBoostBar(engine::GameObject* root) {
    const Vector2 size{720.0f, 46.0f};
    engine::GameObject* bar = Element("BoostBar", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 110.0f}, size);
    // On a portrait screen the steering buttons fill the bottom corners: the bar goes above them.
    auto* place = bar->AddComponent<engine::ui::OrientationPlacement>();
    place->landscape = {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 110.0f}, size};
    place->portrait = {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 380.0f}, size};
    bar->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.0f;  // hidden until a boost
    auto* track = bar->AddComponent<engine::ui::Image>();
    track->SetSprite(RoundedRect(720, 46, 23.0f, engine::Color(0.05f, 0.04f, 0.12f, 0.8f), kInk, 4.0f));
    track->raycastTarget = false;
    engine::GameObject* fillArea = Element("FillArea", bar, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-12.0f, -12.0f});
    engine::GameObject* fill = FullElement("Fill", fillArea);
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->SetSprite(RoundedRect(708, 34, 17.0f, kPrimary, engine::Color(1.0f, 0.9f, 0.4f, 1.0f), 3.0f));
    fillImage->raycastTarget = false;
    engine::GameObject* label = Element("BoostLabel", bar, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 30.0f}, {400.0f, 40.0f});
    AddPhrase(*label, Phrase("BOOST"), kSmallSize, kTitle);
    // The bar and its label keep their place while hidden: the framing does not jump.
    bar->AddComponent<SafeAreaBlocker>();
    label->AddComponent<SafeAreaBlocker>();
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->SetFillRect(engine::ui::RectTransform::Ensure(fill));
    slider->SetInteractable(false);  // a gauge: the player does not drag it
    slider->SetValue(1.0f);
    bar->AddComponent<engine::Animator>()->SetController(BoostController());
    bar->AddComponent<BoostSlider>();
}

std::shared_ptr<engine::AnimationClip> PauseFadeClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("PauseButtonFade");
        c->wrapMode = engine::WrapMode::Once;
        KeyProperty(*c, "", "Image", "color.a", {{0.0f, 1.0f}, {1.5f, 1.0f}, {2.5f, 0.35f}});
        return c;
    }();
    return clip;
}

// The pause button shows in the main menu (its panel holds the music credits) and
// with the run; not behind the title, the terms or the countdown, and it leaves at the
// car's death, when there is nothing left to pause.
void AddPauseButton(engine::GameObject* root, ButtonEvent* handlers) {
    const Vector2 size{130.0f, 130.0f};
    engine::GameObject* group = Element("PauseGroup", root, {1.0f, 1.0f}, {1.0f, 1.0f}, {-100.0f, -100.0f}, size);
    AddFadeClips(*group, true)->ShowInMainMenu = true;
    group->AddComponent<SafeAreaBlocker>();
    engine::GameObject* object = FullElement("PauseButton", group);
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* button = object->AddComponent<engine::ui::Button>();
    image->SetSprite(IconButton(130, 130, 34.0f, kSecondary, kInk, 5.0f, Icon::Pause, kWhite));
    button->transition = engine::ui::Selectable::Transition::SpriteSwap;
    button->spriteState.pressedSprite =
        IconButton(130, 130, 34.0f, engine::Color(0.1f, 0.32f, 0.62f, 1.0f), kInk, 5.0f, Icon::Pause, kWhite);
    AddFocusRing(*button, size);
    OnClick(*button, handlers, &ButtonEvent::PauseButton);
    auto* animation = object->AddComponent<engine::Animation>();
    animation->playAutomatically = false;  // the fader plays it at each start and resume
    animation->SetClip(PauseFadeClip());
    object->AddComponent<ButtonFader>();
}

void AddSteeringButton(engine::GameObject* pair, const char* name, ButtonEventTrigger::ButtonType type, float x,
                       Vector2 anchor, Icon icon) {
    const Vector2 size{250.0f, 250.0f};
    engine::GameObject* object = Element(name, pair, anchor, anchor, {x, 190.0f}, size);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(IconButton(250, 250, 70.0f, engine::Color(kSecondary.r, kSecondary.g, kSecondary.b, 0.55f),
                                engine::Color(1.0f, 1.0f, 1.0f, 0.7f), 6.0f, icon, kWhite));
    auto* button = object->AddComponent<engine::ui::Button>();
    button->colors.pressedColor = engine::Color(1.0f, 0.8f, 0.5f, 1.0f);
    object->AddComponent<ButtonEventTrigger>()->buttonType = type;
    object->AddComponent<SafeAreaBlocker>();  // the car is never under the player's thumbs
}

// The run clock (it also pays the survival points): top right, between the score block
// and the pause button, or below the pause button on a portrait screen, where the top
// row is full; like the pause button it shows with the run only.
void AddClock(engine::GameObject* root) {
    engine::GameObject* group = FullElement("ClockGroup", root);
    AddFadeClips(*group);
    engine::GameObject* clock = content::tricks::BuildClockText();
    clock->transform()->SetParent(group->transform(), false);
    engine::ui::RectTransform::Ensure(clock)->pivot = {1.0f, 1.0f};
    auto* place = clock->AddComponent<engine::ui::OrientationPlacement>();
    place->landscape = {{1.0f, 1.0f}, {1.0f, 1.0f}, {-175.0f, -30.0f}, {240.0f, 90.0f}};
    place->portrait = {{1.0f, 1.0f}, {1.0f, 1.0f}, {-35.0f, -180.0f}, {240.0f, 90.0f}};
    clock->AddComponent<SafeAreaBlocker>();
}

// The arrow toward the nearest stunt piece not yet used; it places itself each frame.
void AddPieceHint(engine::GameObject* root) {
    engine::GameObject* arrow = Element("PieceHintArrow", root, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {90.0f, 90.0f});
    auto* image = arrow->AddComponent<engine::ui::Image>();
    image->SetSprite(IconButton(90, 90, 45.0f, engine::Color(content::tricks::kStuntYellow.r, content::tricks::kStuntYellow.g,
                                                             content::tricks::kStuntYellow.b, 0.85f),
                                kInk, 4.0f, Icon::Pointer, kInk));
    image->raycastTarget = false;  // never in the way of a touch
    arrow->SetActive(false);
    root->AddComponent<StuntPieceHint>()->Arrow = engine::ui::RectTransform::Ensure(arrow);
}

engine::GameObject* BuildHud() {
    engine::GameObject* root = engine::GameObject::Create("HUD");
    AddScaledCanvas(*root, 10);
    auto* handlers = root->AddComponent<ButtonEvent>();
    // The run's keys: the bound pause key pauses; the arrows steer the car, not the focus.
    auto* scope = root->AddComponent<engine::ui::FocusScope>();
    scope->navigable = false;
    scope->selectOnFocus = false;
    root->AddComponent<PauseKey>();
    root->AddComponent<RestartKey>();
    root->AddComponent<FullScreenKey>();
    root->AddComponent<ControllerRumble>();
    root->AddComponent<FocusLossPause>();

    AddScoreBlock(root);
    AddSpeedBlock(root);
    AddBoostBar(root);
    AddPauseButton(root, handlers);
    AddClock(root);
    AddPieceHint(root);

    engine::GameObject* version = Element(Tarnwick::UI::VersionText::ObjectName, root, {0.5f, 0.0f}, {0.5f, 0.0f},
                                          {0.0f, 24.0f}, {600.0f, 36.0f});
    AddText(*version, "", kSmallSize - 2.0f, engine::Color(0.85f, 0.85f, 0.95f, 1.0f));
    version->AddComponent<Tarnwick::UI::VersionText>();

    if (!engine::Application::isMobilePlatform()) AddKeysHint(root);
    if (engine::Application::isMobilePlatform()) {
        engine::GameObject* pair = FullElement("SteeringButtons", root);
        AddFadeClips(*pair);
        AddSteeringButton(pair, "SteerLeft", ButtonEventTrigger::ButtonType::Left, 190.0f, {0.0f, 0.0f}, Icon::ArrowLeft);
        AddSteeringButton(pair, "SteerRight", ButtonEventTrigger::ButtonType::Right, -190.0f, {1.0f, 0.0f},
                          Icon::ArrowRight);
    }
    return root;
}

}  // namespace

engine::Template HudTemplate() { return engine::Template("HUD", &BuildHud); }

}  // namespace content::ui
