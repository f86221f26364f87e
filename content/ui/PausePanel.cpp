// The pause panel: resume (focused; also the back key), restart, the sound switch with
// its icon and "SOUND ON/OFF" label, options, about, the music credits and withdrawing
// consent.

#include "content/ui/Bind.h"
#include "content/ui/CardPopClip.h"
#include "content/ui/InterfacePanels.h"
#include "content/ui/UISprites.h"
#include "content/ui/UIStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/ButtonEvent.h"
#include "game/ui/PauseAudioButton.h"
#include "game/ui/PauseAudioText.h"

namespace content::ui {

namespace {

using Tarnwick::ButtonEvent;
using Tarnwick::Localization::Phrase;

constexpr engine::Vector2 kButtonSize{640.0f, 88.0f};  // canvas units
// The step is 12 units more than the button height, and that is the gap between neighbouring rows.
// Raise both together, or the buttons start to overlap.
constexpr float kRowStep = 100.0f;                      // canvas units between rows

// The sound row: an icon at the left of the button and the label that follows the setting.
void AddSoundButton(engine::GameObject* card, float y) {
    // A null phrase makes AddButton leave out its usual Label child, so the icon and the label
    // built below are all that the button shows.
    engine::ui::Button* button = AddButton(card, "SoundButton", nullptr, {0.5f, 1.0f}, {0.0f, y}, kButtonSize,
                                           ButtonStyle::Secondary);
    engine::GameObject* object = button->gameObject();
    // Anchored to the middle of the button's left edge, so the icon keeps its distance from that
    // edge whatever the button's width.
    engine::GameObject* icon = Element("AudioIcon", object, {0.0f, 0.5f}, {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 80.0f});
    auto* iconImage = icon->AddComponent<engine::ui::Image>();
    iconImage->SetSprite(IconSprite(Icon::SoundOn));  // the template's picture, until the first click
    // The icon lies over the button and must not catch the pointer in its place.
    iconImage->raycastTarget = false;
    // Stretched over the whole button, then made 80 units narrower and moved 40 to the right: the
    // words get 640 - 80 = 560 units, and the space given up is on the icon's side.
    engine::GameObject* label = Element("AudioLabel", object, {0.0f, 0.0f}, {1.0f, 1.0f}, {40.0f, 0.0f}, {-80.0f, 0.0f});
    auto* localizer = AddPhrase(*label, Phrase("SOUND {AudioOnOffText}"), kButtonTextSize, kWhite);
    // AddPhrase has already put the Text on the label, so it can be fetched here; asking for it
    // before that call would find none.
    FitLabel(*label->GetComponent<engine::ui::Text>());
    auto* text = label->AddComponent<PauseAudioText>();
    text->Phrases = {{"ON", Phrase("SOUND ON")}, {"OFF", Phrase("SOUND OFF")}};
    // The field's function is stored in the localizer and may run much later. It holds a Ref
    // instead of a bare pointer, so once the text component is gone the field gives an empty
    // string instead of reading freed memory.
    engine::Ref<PauseAudioText> ref(text);
    localizer->Fields["AudioOnOffText"] = [ref] {
        const PauseAudioText* t = ref.Get();
        return t ? t->AudioOnOffText : std::string();
    };
    auto* audio = object->AddComponent<PauseAudioButton>();
    audio->AudioOn = IconSprite(Icon::SoundOn);
    audio->AudioMute = IconSprite(Icon::SoundOff);
    // The icon is a child object, so the component on the button is handed it directly, along with
    // both pictures.
    audio->AudioIcon = icon;
}

// The order of creation matters: the dim goes in before the card so that it lies beneath it, and
// the handlers component is made before the buttons because each OnClick takes its pointer.
engine::GameObject* BuildPausePanel() {
    engine::GameObject* root = engine::GameObject::Create("PausePanel");
    engine::ui::RectTransform::Ensure(root)->StretchToParent();
    AddDim(root);
    auto* handlers = root->AddComponent<ButtonEvent>();
    auto* scope = root->AddComponent<engine::ui::FocusScope>();
    // Back runs the same method as the resume button, so both ways out of the pause behave alike.
    OnCancel(*scope, handlers, &ButtonEvent::PauseClose);
    engine::GameObject* card = AddCard(root, {0.0f, 0.0f}, {820.0f, 880.0f});  // fits a phone's short canvas

    engine::GameObject* title = Element("Title", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -85.0f}, {760.0f, 100.0f});
    AddPhrase(*title, Phrase("PAUSED"), kHeadingSize + 8.0f, kTitle);

    // Measured from the card's top edge, downwards being negative. Seven rows put the last one at
    // -185 - 6 * 100 = -785, with its lower edge at -829, which leaves 51 units of the 880-unit
    // card below it. An eighth row would need a taller card.
    float y = -185.0f;
    engine::ui::Button* resume = AddButton(card, "ResumeButton", Phrase("RESUME"), {0.5f, 1.0f}, {0.0f, y}, kButtonSize,
                                           ButtonStyle::Primary);
    OnClick(*resume, handlers, &ButtonEvent::PauseClose);
    scope->firstSelected = resume;
    y -= kRowStep;
    engine::ui::Button* restart = AddButton(card, "RestartButton", Phrase("RESTART"), {0.5f, 1.0f}, {0.0f, y},
                                            kButtonSize, ButtonStyle::Secondary);
    OnClick(*restart, handlers, &ButtonEvent::RestartGame);
    y -= kRowStep;
    // This row gets no OnClick here: what is special to it sits in the components that
    // AddSoundButton attaches.
    AddSoundButton(card, y);
    y -= kRowStep;
    engine::ui::Button* options = AddButton(card, "OptionsButton", Phrase("OPTIONS"), {0.5f, 1.0f}, {0.0f, y},
                                            kButtonSize, ButtonStyle::Secondary);
    OnClick(*options, handlers, &ButtonEvent::OptionsShow);
    y -= kRowStep;
    engine::ui::Button* about = AddButton(card, "AboutButton", Phrase("ABOUT"), {0.5f, 1.0f}, {0.0f, y}, kButtonSize,
                                          ButtonStyle::Secondary);
    OnClick(*about, handlers, &ButtonEvent::AboutShow);
    y -= kRowStep;
    engine::ui::Button* music = AddButton(card, "MusicButton", Phrase("MUSIC CREDITS"), {0.5f, 1.0f}, {0.0f, y},
                                          kButtonSize, ButtonStyle::Secondary);
    OnClick(*music, handlers, &ButtonEvent::OpenMusicUrl);
    y -= kRowStep;
    engine::ui::Button* withdraw = AddButton(card, "WithdrawButton", Phrase("WITHDRAW CONSENT"), {0.5f, 1.0f},
                                             {0.0f, y}, kButtonSize, ButtonStyle::Warning);
    OnClick(*withdraw, handlers, &ButtonEvent::WithdrawPrivacyButton);

    // The pop is added to the root but plays on the card, whose own scale AddCard leaves free by
    // putting the fitting to the screen on a separate holder.
    AddCardPop(*root);
    return root;
}

}  // namespace

engine::Template PausePanelTemplate() { return engine::Template("PausePanel", &BuildPausePanel); }

}  // namespace content::ui
