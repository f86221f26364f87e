#pragma once
// The options panel's behaviour: its pages (sound, picture, controls, controller,
// language), the value shown beside each setting, the steps the arrow buttons and the
// sliders make, and listening for the key or button a player presses to bind an action.
// Every change is applied at once and saved (GameOptions); a slider's drag is saved once
// it rests for kSliderRestSeconds or the panel closes, not at every step. While it
// listens, the focus keys and the game's action keys are silenced; Enter (a reserved key)
// or a press on the other device gives up, and so do five seconds of nothing.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/ControlBindings.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui
namespace Tarnwick::Localization {
class TextLocalizer;
}

namespace Tarnwick::UI {

class OptionsPanelHandler : public engine::Behaviour {
public:
    enum class Setting : int {
        Sound, MasterVolume, MusicVolume, EffectsVolume,
        Preset, FullScreen, VSync, FrameCap, ResolutionScale, Shadows, ScreenEffects,
        Vibration, StickDeadZone,
        Count
    };
    static constexpr int kSettings = static_cast<int>(Setting::Count);
    static constexpr int kColumns = ControlBindings::kKeySlots + 1;  // two keys, then the controller
    static constexpr float kListenSeconds = 5.0f;                    // real time before listening gives up
    static constexpr float kSliderRestSeconds = 0.5f;                // real time a dragged volume rests before it is saved

    // Set by the content.
    std::array<engine::Ref<Localization::TextLocalizer>, kSettings> valueTexts;  // the value of each setting
    std::array<engine::Ref<engine::ui::Slider>, kSettings> sliders;              // the volumes' sliders
    std::vector<engine::Ref<engine::GameObject>> pages;                          // shown one at a time
    std::vector<engine::Ref<engine::GameObject>> tabMarks;                       // on under the shown page's tab
    std::array<std::array<engine::Ref<engine::ui::Text>, kColumns>, ControlBindings::kActions> bindingTexts;
    engine::Ref<Localization::TextLocalizer> message;                           // the line under the controls

    // One step of a setting: the next or previous choice, or a number up or down.
    void Step(Setting setting, int direction);
    // A volume from its slider, percent.
    void SetVolume(Setting setting, float percent);
    void ShowPage(int page);
    int shownPage() const { return _page; }
    // Listens for the key for `slot` of the action (slot kKeySlots: its controller input).
    void Listen(ControlBindings::Action action, int slot);
    bool listening() const { return _listenAction != ControlBindings::Action::Count; }
    void ResetControls();
    // Writes every value, slider and binding name into the panel.
    void RefreshTexts();

    // What a setting shows: a phrase ("ON", "HIGH") or a number with its unit ("75 %").
    std::string ValueText(Setting setting) const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Applies and saves the options; `click` plays the buttons' click after.
    void Changed(bool pictureSetting, bool click = true);
    // Saves a slider's value once it has rested (or `now`, as the panel closes).
    void SaveRestingVolume(bool now);
    // Ends listening and shows `phrase` on the message line.
    void StopListening(const char* phrase, const std::string& inputName, ControlBindings::Action other);
    void TakeKey(engine::KeyCode key);
    void TakePad(engine::ControllerInput input);
    void Took(const ControlBindings::Assignment& done, const std::string& name);
    void Say(const char* phrase, const std::string& input, ControlBindings::Action action,
             ControlBindings::Action other);

    int _page = 0;
    ControlBindings::Action _listenAction = ControlBindings::Action::Count;
    int _listenSlot = 0;
    float _listenStarted = 0.0f;  // real seconds since start-up
    bool _resumeFocusKeys = false;
    bool _volumeUnsaved = false;      // a slider's value applied but not yet saved
    float _volumeChangedAt = 0.0f;    // real seconds since start-up
};

}  // namespace Tarnwick::UI
