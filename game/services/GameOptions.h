#pragma once
// The player's options: volumes, the picture, the controls and the controller, kept
// under "options" in preferences.json and applied to the engine at once. None of them
// touches the physics or the game clock: a headless run and a replay play the same
// game whatever they are (the frame-rate cap waits only on the system clock).
//
// Reading is forgiving: each member that is missing, of the wrong type or out of range
// keeps its default (with a line in the log), unknown members are reported, and a file
// that gave anything up is copied aside before the next save overwrites it.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/RenderQuality.h"
#include "game/services/ControlBindings.h"

namespace Tarnwick {

class GameOptions {
public:
    static constexpr const char* PreferenceKey = "options";

    // Picture presets; Custom once the player changes one of their settings by hand.
    enum class Preset : int { Low, Medium, High, Custom };

    int MasterVolume = 100;   // percent, 0..100
    int MusicVolume = 100;    // percent, 0..100
    int EffectsVolume = 100;  // percent, 0..100

    bool FullScreen = false;
    bool VSync = true;
    int FrameCap = 0;            // frames a second: 30, 60, 120, or 0 for none
    int ResolutionScale = 100;   // percent of the window's pixels, 50..100 in steps of 5
    engine::ShadowQuality Shadows = engine::ShadowQuality::High;
    bool ScreenEffects = true;
    Preset PicturePreset = Preset::High;
    bool PresetMeasured = false;  // the first start's measurement (or the player) chose the preset

    bool Vibration = true;
    int StickDeadZone = 19;      // percent of the stick's travel, 0..50

    ControlBindings Controls = ControlBindings::Defaults();

    // The options in force (loaded by the game manager, changed by the options panel).
    static GameOptions& Current();
    // Reads the options from preferences.json into Current(); problems go to `warnings`
    // (and the log). A missing entry gives the defaults.
    static void Load();
    // Writes Current() to preferences.json atomically; false when it cannot be written.
    static bool Save();

    static GameOptions FromJson(const nlohmann::json& json, std::vector<std::string>& warnings);
    nlohmann::json ToJson() const;

    // Sets the preset's picture settings (Custom changes nothing).
    void ApplyPreset(Preset preset);
    // The preset whose picture settings these are, or Custom.
    Preset MatchingPreset() const;

    // Puts every option into the engine: volumes (master x the sound switch), the render
    // quality, the frame-rate cap, the axes' bindings, the stick's dead zone, and on a
    // window on a display full screen and vertical sync.
    void Apply(bool audioEnabled) const;
    // The master volume, 0..1, for the sound switch.
    float MasterGain(bool audioEnabled) const { return audioEnabled ? MasterVolume / 100.0f : 0.0f; }

    static const std::vector<int>& FrameCaps();  // the choices, 0 last

    // Goes up by one whenever Current() is loaded or saved, so texts that show the
    // options (the bound keys in the hints) know to refresh.
    static int Revision() { return _revision; }

    bool operator==(const GameOptions& other) const;

private:
    static inline int _revision = 0;
};

}  // namespace Tarnwick
