/*
 * Edits the shared GameOptions from buttons, sliders and captured presses, and writes the result
 * back into the panel. Step and a successful binding end in Changed, which applies, saves,
 * refreshes the texts and clicks; SetVolume applies at once but leaves saving to
 * SaveRestingVolume, called from Update and OnDisable. A binding runs from Listen through Update
 * to TakeKey or TakePad, then Took and StopListening. _listenAction is the state of that path:
 * Count means not listening, and while it holds another action, steps, slider moves and a reset
 * are ignored.
 */
#include "game/ui/OptionsPanelHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Localization.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/GameControls.h"
#include "game/services/GameOptions.h"
#include "game/services/TextLocalizer.h"
#include "game/ui/AudioManager.h"
#include "game/ui/FullScreenKey.h"

namespace Tarnwick::UI {

namespace {

using Action = ControlBindings::Action;
using Localization::Phrase;
using Setting = OptionsPanelHandler::Setting;

constexpr int kVolumeStep = 10;      // percent a button press moves a volume
constexpr int kScaleStep = 5;        // percent of resolution scale per step
constexpr int kDeadZoneStep = 5;     // percent of stick travel per step

const char* const kOnOff[] = {Phrase("OFF"), Phrase("ON")};
// Indexed by the number of the ShadowQuality value, so the phrases must keep that enum's order;
// the preset phrases below depend on the order of Preset in the same way.
const char* const kShadowPhrases[] = {Phrase("OFF"), Phrase("LOW"), Phrase("HIGH")};
const char* const kPresetPhrases[] = {Phrase("LOW"), Phrase("MEDIUM"), Phrase("HIGH"), Phrase("CUSTOM")};

// Wraps at both ends. The remainder of a negative number is negative in C++, so count is added and
// the remainder taken again: value 0, count 3, direction -1 gives -1, then 2, and stays 2.
int Cycle(int value, int count, int direction) { return ((value + direction) % count + count) % count; }

// Without a GameManager sound counts as on, so the options can still be applied.
bool AudioEnabled() {
    const GameManager* manager = GameManager::Instance();
    return !manager || manager->GameSettings.AudioEnable;
}

// Null for a setting that is not a volume; SetVolume and RefreshTexts use this to tell which
// settings a slider may touch.
int* VolumeOf(GameOptions& o, Setting s) {
    switch (s) {
        case Setting::MasterVolume: return &o.MasterVolume;
        case Setting::MusicVolume: return &o.MusicVolume;
        case Setting::EffectsVolume: return &o.EffectsVolume;
        default: return nullptr;
    }
}

// The settings whose change by hand makes Changed work out the preset again. Preset itself is left
// out because Step has already chosen it; full screen, VSync and the frame cap leave the preset's
// name as it is.
bool IsPicture(Setting s) {
    return s == Setting::ResolutionScale || s == Setting::Shadows || s == Setting::ScreenEffects;
}

std::string Translate(const char* phrase) {
    return engine::services::Localization::Instance().GetLocalizedString(phrase);
}

// The buttons' click, as every panel's buttons make it (after a change, so a new effects
// volume is heard at once).
void Click(OptionsPanelHandler* sender) {
    AudioManager* audio = AudioManager::Instance();
    if (engine::AudioClip* clip = audio ? audio->RandomButtonClip() : nullptr) AudioManager::PlayAudioClip(sender, clip);
}

}  // namespace

void OptionsPanelHandler::Start() {
    // Passing the page already held makes no click, so the panel opens silently.
    ShowPage(_page);
    RefreshTexts();
}

void OptionsPanelHandler::OnDisable() {
    SaveRestingVolume(true);  // the panel closes (or the game quits) mid-drag
    // A pending resume counts as well as listening: the next Update would have woken the focus
    // keys, and a panel that is closing cannot leave that for later. With neither, the focus keys
    // are not touched.
    if (!listening() && !_resumeFocusKeys) return;
    _listenAction = Action::Count;
    _resumeFocusKeys = false;
    GameControls::SetListening(false);
    if (auto* focus = engine::ui::FocusNavigator::current()) focus->SetSuspended(false);
}

void OptionsPanelHandler::ShowPage(int page) {
    if (pages.empty()) return;
    if (page != _page) Click(this);
    // An index out of range shows the nearest page: with five pages, 7 gives 4 and -1 gives 0.
    _page = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (engine::GameObject* p = pages[i].Get()) p->SetActive(static_cast<int>(i) == _page);
    }
    for (std::size_t i = 0; i < tabMarks.size(); ++i) {
        if (engine::GameObject* mark = tabMarks[i].Get()) mark->SetActive(static_cast<int>(i) == _page);
    }
}

std::string OptionsPanelHandler::ValueText(Setting setting) const {
    const GameOptions& o = GameOptions::Current();
    auto percent = [](int v) { return std::to_string(v) + " %"; };
    switch (setting) {
        case Setting::Sound: return Translate(kOnOff[AudioEnabled() ? 1 : 0]);
        case Setting::MasterVolume: return percent(o.MasterVolume);
        case Setting::MusicVolume: return percent(o.MusicVolume);
        case Setting::EffectsVolume: return percent(o.EffectsVolume);
        case Setting::Preset: return Translate(kPresetPhrases[static_cast<int>(o.PicturePreset)]);
        case Setting::FullScreen: return Translate(kOnOff[o.FullScreen ? 1 : 0]);
        case Setting::VSync: return Translate(kOnOff[o.VSync ? 1 : 0]);
        // A cap of 0 or less stands for no limit and is shown as a word.
        case Setting::FrameCap: return o.FrameCap > 0 ? std::to_string(o.FrameCap) : Translate(Phrase("NONE"));
        case Setting::ResolutionScale: return percent(o.ResolutionScale);
        case Setting::Shadows: return Translate(kShadowPhrases[static_cast<int>(o.Shadows)]);
        case Setting::ScreenEffects: return Translate(kOnOff[o.ScreenEffects ? 1 : 0]);
        case Setting::Vibration: return Translate(kOnOff[o.Vibration ? 1 : 0]);
        case Setting::StickDeadZone: return percent(o.StickDeadZone);
        case Setting::Count: break;
    }
    return {};
}

void OptionsPanelHandler::Step(Setting setting, int direction) {
    if (listening()) return;
    GameOptions& o = GameOptions::Current();
    // Only the sign counts, and 0 steps forward.
    direction = direction < 0 ? -1 : 1;
    switch (setting) {
        case Setting::Sound:
            // The sound switch lives in the GameManager's settings, not in GameOptions, so it has
            // its own save. Changed then reads the new state through AudioEnabled when it applies
            // the options.
            if (GameManager* manager = GameManager::Instance()) {
                manager->GameSettings.AudioEnable = !manager->GameSettings.AudioEnable;
                manager->SaveGameSettings();
            }
            break;
        case Setting::MasterVolume:
        case Setting::MusicVolume:
        case Setting::EffectsVolume: {
            int* v = VolumeOf(o, setting);
            *v = std::clamp((*v + direction * kVolumeStep) / kVolumeStep * kVolumeStep, 0, 100);
            break;
        }
        case Setting::Preset: {
            // Custom is where hand changes lead, not a choice: stepping leaves it.
            const int now = o.PicturePreset == GameOptions::Preset::Custom ? (direction > 0 ? -1 : 3)
                                                                          : static_cast<int>(o.PicturePreset);
            // Custom starts from a number just outside the three presets, so a step lands on an
            // end: forward from -1 gives 0 (LOW), back from 3 gives 2 (HIGH).
            o.ApplyPreset(static_cast<GameOptions::Preset>(std::clamp(Cycle(now, 3, direction), 0, 2)));
            o.PresetMeasured = true;
            break;
        }
        case Setting::FullScreen:
            FullScreenKey::Toggle();
            break;
        case Setting::VSync: o.VSync = !o.VSync; break;
        case Setting::FrameCap: {
            const std::vector<int>& caps = GameOptions::FrameCaps();
            // A cap that is not in the list gives the index one past its end. Cycle still brings
            // that into range: with four caps, 4 goes forward to 1 and back to 3.
            const auto at = std::find(caps.begin(), caps.end(), o.FrameCap) - caps.begin();
            o.FrameCap = caps[static_cast<std::size_t>(Cycle(static_cast<int>(at), static_cast<int>(caps.size()), direction))];
            break;
        }
        case Setting::ResolutionScale:
            // Stops at the ends instead of wrapping: 98 and a step up gives 100, not 103.
            o.ResolutionScale = std::clamp(o.ResolutionScale + direction * kScaleStep, 50, 100);
            break;
        case Setting::Shadows: o.Shadows = static_cast<engine::ShadowQuality>(Cycle(static_cast<int>(o.Shadows), 3, direction)); break;
        case Setting::ScreenEffects: o.ScreenEffects = !o.ScreenEffects; break;
        case Setting::Vibration: o.Vibration = !o.Vibration; break;
        case Setting::StickDeadZone:
            o.StickDeadZone = std::clamp(o.StickDeadZone + direction * kDeadZoneStep, 0, 50);
            break;
        case Setting::Count: return;
    }
    Changed(IsPicture(setting));
}

void OptionsPanelHandler::SetVolume(Setting setting, float percent) {
    int* v = VolumeOf(GameOptions::Current(), setting);
    if (!v || listening()) return;
    const int value = std::clamp(static_cast<int>(std::lround(percent)), 0, 100);
    // Several slider positions can round to one percent, as 74.6 and 75.2 both give 75. Such a
    // move applies nothing and does not restart the rest time.
    if (value == *v) return;
    *v = value;
    // A drag changes it every frame: heard at once, saved when it rests, with no click.
    GameOptions::Current().Apply(AudioEnabled());
    RefreshTexts();
    _volumeUnsaved = true;
    _volumeChangedAt = engine::Time::realtimeSinceStartup();
}

void OptionsPanelHandler::SaveRestingVolume(bool now) {
    if (!_volumeUnsaved) return;
    // SetVolume moves the start of this wait with each new value, so a drag that changes every 0.2
    // s is not saved until 0.5 s after its last change.
    if (!now && engine::Time::realtimeSinceStartup() - _volumeChangedAt < kSliderRestSeconds) return;
    _volumeUnsaved = false;
    GameOptions::Save();
}

void OptionsPanelHandler::Changed(bool pictureSetting, bool click) {
    GameOptions& o = GameOptions::Current();
    if (pictureSetting) {
        // A value changed by hand may no longer fit the preset that was shown, so the preset is
        // derived from the values again before they are applied and saved.
        o.PicturePreset = o.MatchingPreset();
        o.PresetMeasured = true;
    }
    o.Apply(AudioEnabled());
    GameOptions::Save();
    _volumeUnsaved = false;  // saved with the rest
    RefreshTexts();
    if (click) Click(this);
}

void OptionsPanelHandler::RefreshTexts() {
    for (int s = 0; s < kSettings; ++s) {
        if (Localization::TextLocalizer* text = valueTexts[static_cast<std::size_t>(s)].Get()) {
            // Worked out whenever the text refreshes, so a change of language reads right.
            const engine::Ref<OptionsPanelHandler> self(this);
            const auto setting = static_cast<Setting>(s);
            // The text keeps this function after the call returns, so it holds a Ref instead of a
            // bare pointer; once the handler is gone the value reads as empty.
            text->Fields["Value"] = [self, setting] {
                const OptionsPanelHandler* handler = self.Get();
                return handler ? handler->ValueText(setting) : std::string();
            };
            text->Refresh();
        }
        if (engine::ui::Slider* slider = sliders[static_cast<std::size_t>(s)].Get()) {
            if (const int* v = VolumeOf(GameOptions::Current(), static_cast<Setting>(s))) {
                // SetVolume itself calls this refresh, so a set that notified could lead straight
                // back into SetVolume.
                slider->SetValueWithoutNotify(static_cast<float>(*v));
            }
        }
    }
    const ControlBindings& controls = GameOptions::Current().Controls;
    const engine::InputSystem* input = engine::InputSystem::Current();
    // The family decides how controller inputs are named; without an input system the generic
    // names are used.
    const engine::ControllerFamily family = input ? input->controllerFamily() : engine::ControllerFamily::Generic;
    for (int a = 0; a < ControlBindings::kActions; ++a) {
        const auto action = static_cast<Action>(a);
        for (int column = 0; column < kColumns; ++column) {
            engine::ui::Text* text = bindingTexts[static_cast<std::size_t>(a)][static_cast<std::size_t>(column)].Get();
            if (!text) continue;
            // Only the cell being bound shows dots, so its old name comes back by itself when
            // listening ends without a change.
            if (listening() && _listenAction == action && _listenSlot == column) {
                text->SetText("...");
            } else if (column < ControlBindings::kKeySlots) {
                text->SetText(engine::KeyDisplayName(controls.Key(action, column)));
            } else {
                text->SetText(engine::ControllerInputLabel(controls.Pad(action), family));
            }
        }
    }
}

void OptionsPanelHandler::Listen(Action action, int slot) {
    // A second call while listening is ignored, so the first binding keeps its cell and its time
    // limit.
    if (action == Action::Count || slot < 0 || slot >= kColumns || listening()) return;
    _listenAction = action;
    _listenSlot = slot;
    _listenStarted = engine::Time::realtimeSinceStartup();
    // A resume left over from a binding that has just ended would otherwise let the next Update
    // wake the focus keys while this one listens.
    _resumeFocusKeys = false;
    GameControls::SetListening(true);
    if (auto* focus = engine::ui::FocusNavigator::current()) focus->SetSuspended(true);
    const bool pad = slot == ControlBindings::kKeySlots;
    Say(pad ? Phrase("PRESS A CONTROLLER BUTTON FOR {Action}") : Phrase("PRESS A KEY FOR {Action}"), "", action,
        Action::Count);
    // Has to come after _listenAction and _listenSlot are set, since the refresh finds the waiting
    // cell from them.
    RefreshTexts();
}

void OptionsPanelHandler::Update() {
    SaveRestingVolume(false);
    // Stands before the listening check because StopListening sets this flag when listening is
    // already over; below that return it would not be reached.
    if (_resumeFocusKeys) {
        // A frame after the bound press, so the focus keys never act on it.
        _resumeFocusKeys = false;
        if (auto* focus = engine::ui::FocusNavigator::current()) focus->SetSuspended(false);
    }
    if (!listening()) return;
    const engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    const bool pad = _listenSlot == ControlBindings::kKeySlots;
    const engine::KeyCode key = input->firstKeyDown();
    const engine::ControllerInput button = input->firstControllerInputDown();
    // The awaited device is tested first, so if a key and a controller button go down in the same
    // frame, the one being listened for is taken and the other does not cancel it.
    if (pad && button != engine::ControllerInput::None) {
        TakePad(button);
    } else if (!pad && key != engine::KeyCode::None) {
        TakeKey(key);
    } else if (key != engine::KeyCode::None || button != engine::ControllerInput::None ||
               engine::Time::realtimeSinceStartup() - _listenStarted > kListenSeconds) {
        StopListening(Phrase("NOT CHANGED"), "", Action::Count);
    }
}

void OptionsPanelHandler::TakeKey(engine::KeyCode key) {
    // The assignment edits the current bindings directly and reports the outcome; applying and
    // saving wait until Took calls Changed.
    const ControlBindings::Assignment done = GameOptions::Current().Controls.AssignKey(_listenAction, _listenSlot, key);
    Took(done, engine::KeyDisplayName(key));
}

void OptionsPanelHandler::TakePad(engine::ControllerInput input) {
    const ControlBindings::Assignment done = GameOptions::Current().Controls.AssignPad(_listenAction, input);
    const engine::InputSystem* system = engine::InputSystem::Current();
    Took(done, engine::ControllerInputLabel(input, system ? system->controllerFamily()
                                                          : engine::ControllerFamily::Generic));
}

void OptionsPanelHandler::Took(const ControlBindings::Assignment& done, const std::string& name) {
    switch (done.outcome) {
        case ControlBindings::Outcome::Refused:
            // A refused or unchanged input returns before Changed, so nothing is saved and no
            // click is heard.
            StopListening(Phrase("{Input} IS KEPT FOR THE MENUS"), name, Action::Count);
            return;
        case ControlBindings::Outcome::Unchanged: StopListening(Phrase("NOT CHANGED"), "", Action::Count); return;
        case ControlBindings::Outcome::Swapped:
            // The input belonged to another action before, and done.other supplies that action's
            // name for the message.
            StopListening(Phrase("{Input} MOVED HERE FROM {Other}"), name, done.other);
            break;
        case ControlBindings::Outcome::Assigned:
            StopListening(Phrase("{Input} SET FOR {Action}"), name, Action::Count);
            break;
    }
    // Listening has ended by now, so the refresh inside Changed writes the new names and not the
    // dots.
    Changed(false);
}

void OptionsPanelHandler::StopListening(const char* phrase, const std::string& inputName, Action other) {
    // Copied before the reset, because the message may still name the action that was being bound.
    const Action action = _listenAction;
    _listenAction = Action::Count;
    GameControls::SetListening(false);
    // The game's action keys are released at once, but the focus keys stay suspended until the
    // next Update.
    _resumeFocusKeys = true;
    Say(phrase, inputName, action, other);
    RefreshTexts();
}

void OptionsPanelHandler::ResetControls() {
    if (listening()) return;
    GameOptions& o = GameOptions::Current();
    o.Controls = ControlBindings::Defaults();
    // Read from a freshly made GameOptions, so the default dead zone is not written a second time
    // here.
    o.StickDeadZone = GameOptions().StickDeadZone;
    Changed(false);
    Say(Phrase("CONTROLS RESET TO DEFAULTS"), "", Action::Count, Action::Count);
}

void OptionsPanelHandler::Say(const char* phrase, const std::string& input, Action action, Action other) {
    Localization::TextLocalizer* text = message.Get();
    if (!text) return;
    text->PhraseKey = phrase;
    // The action names follow a change of language while the line shows.
    text->Fields["Input"] = [input] { return input; };
    // The actions are captured by value because the text may work these out long after the call,
    // when _listenAction has been reset or names another binding.
    text->Fields["Action"] = [action] { return Translate(ControlBindings::ActionPhrase(action)); };
    text->Fields["Other"] = [other] { return Translate(ControlBindings::ActionPhrase(other)); };
    text->Refresh();
}

}  // namespace Tarnwick::UI
