/*
 * Turns the player's options into JSON and back, and pushes them into the engine. Load reads the
 * stored value, has FromJson check it member by member and replaces the shared Current() object;
 * Save writes that object out again. Neither touches the audio, renderer, input or window: that
 * takes a call to Apply. Load and Save both raise the revision counter, while ApplyPreset and
 * Apply leave it alone.
 */
#include "game/services/GameOptions.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"

namespace Tarnwick {

namespace {

using engine::ShadowQuality;
using Preset = GameOptions::Preset;

// Both name lists are indexed by the enum's numeric value when saving and turned back into it by
// position when reading, so their order must match the enumerators.
constexpr const char* kShadowNames[] = {"off", "low", "high"};
constexpr const char* kPresetNames[] = {"low", "medium", "high", "custom"};

struct PictureSettings {
    int resolutionScale;  // percent
    ShadowQuality shadows;
    bool screenEffects;
};
// Low keeps the software renderer well above 60 frames a second at 1280 x 720.
constexpr PictureSettings kPresets[] = {
    {75, ShadowQuality::Off, false},
    {100, ShadowQuality::Low, true},
    {100, ShadowQuality::High, true},
};

// Reads one member into `field` when it is there and valid; otherwise the field keeps
// its value and the reason goes to `warnings`.
class Reader {
public:
    // Keeps references to both arguments, so the JSON and the warning list must outlive the
    // reader.
    Reader(const nlohmann::json& json, std::vector<std::string>& warnings) : _json(json), _warnings(warnings) {}

    // The range is tested before rounding: with a minimum of 50, 49.6 is refused, while 74.5
    // passes and becomes 75. The finite test is needed because NaN would slip through both
    // comparisons.
    void Percent(const char* key, int& field, int min, int max) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max) {
            Warn(key, "a number from " + std::to_string(min) + " to " + std::to_string(max));
            return;
        }
        field = static_cast<int>(std::lround(v->get<double>()));
    }
    void Flag(const char* key, bool& field) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) {
            Warn(key, "true or false");
            return;
        }
        field = v->get<bool>();
    }
    template <class E, std::size_t N>
    void Name(const char* key, E& field, const char* const (&names)[N]) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        for (std::size_t i = 0; i < N; ++i) {
            if (v->is_string() && v->get<std::string>() == names[i]) {
                field = static_cast<E>(i);
                return;
            }
        }
        std::string choices;
        for (std::size_t i = 0; i < N; ++i) choices += (i ? ", " : "") + std::string(names[i]);
        Warn(key, "one of " + choices);
    }
    // Reads the member with the const operator[], which requires that it exists. The methods above
    // therefore call this only after Find has succeeded.
    void Warn(const char* key, const std::string& expected) {
        _warnings.push_back(std::string("options: ") + key + " is " + _json[key].dump() + ", not " + expected +
                            "; the default is kept");
    }

private:
    const nlohmann::json* Find(const char* key) {
        const auto it = _json.find(key);
        return it == _json.end() ? nullptr : &*it;
    }
    const nlohmann::json& _json;
    std::vector<std::string>& _warnings;
};

// A new option has to be added here as well as to FromJson and ToJson. Otherwise its own saved
// member is reported as unknown at each Load, which also triggers KeepCopy there.
constexpr const char* kKnownKeys[] = {
    "MasterVolume", "MusicVolume",   "EffectsVolume", "FullScreen", "VSync",     "FrameCap",      "ResolutionScale",
    "Shadows",      "ScreenEffects", "Preset",        "PresetMeasured", "Vibration", "StickDeadZone", "Controls",
};

}  // namespace

GameOptions& GameOptions::Current() {
    static GameOptions options;
    return options;
}

const std::vector<int>& GameOptions::FrameCaps() {
    static const std::vector<int> caps{30, 60, 120, 0};
    return caps;
}

GameOptions GameOptions::FromJson(const nlohmann::json& json, std::vector<std::string>& warnings) {
    GameOptions o;
    if (!json.is_object()) {
        warnings.push_back("options: not an object; the defaults are used");
        return o;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (std::find_if(std::begin(kKnownKeys), std::end(kKnownKeys), [&key](const char* k) { return key == k; }) ==
            std::end(kKnownKeys)) {
            warnings.push_back("options: unknown member '" + key + "' ignored");
        }
    }
    Reader r(json, warnings);
    r.Percent("MasterVolume", o.MasterVolume, 0, 100);
    r.Percent("MusicVolume", o.MusicVolume, 0, 100);
    r.Percent("EffectsVolume", o.EffectsVolume, 0, 100);
    r.Flag("FullScreen", o.FullScreen);
    r.Flag("VSync", o.VSync);
    // Read into a local first, as passing the range check is not enough: 45 lies within 0 to 1000
    // but is not in FrameCaps(), so the field keeps its default. The default itself must be in
    // that list, or a file without the member would reach Warn with nothing to print.
    int cap = o.FrameCap;
    r.Percent("FrameCap", cap, 0, 1000);
    if (std::find(FrameCaps().begin(), FrameCaps().end(), cap) != FrameCaps().end()) {
        o.FrameCap = cap;
    } else {
        r.Warn("FrameCap", "30, 60, 120 or 0");
    }
    r.Percent("ResolutionScale", o.ResolutionScale, 50, 100);
    // Rounds to the nearest multiple of 5 by integer division: 72 gives 74 / 5 * 5 = 70, and 73
    // gives 75.
    o.ResolutionScale = std::clamp((o.ResolutionScale + 2) / 5 * 5, 50, 100);
    r.Name("Shadows", o.Shadows, kShadowNames);
    r.Flag("ScreenEffects", o.ScreenEffects);
    r.Name("Preset", o.PicturePreset, kPresetNames);
    r.Flag("PresetMeasured", o.PresetMeasured);
    r.Flag("Vibration", o.Vibration);
    r.Percent("StickDeadZone", o.StickDeadZone, 0, 50);
    if (const auto controls = json.find("Controls"); controls != json.end()) {
        o.Controls = ControlBindings::FromJson(*controls, warnings);
    }
    // A preset that does not match its settings was edited by hand.
    if (o.PicturePreset != Preset::Custom && o.MatchingPreset() != o.PicturePreset) o.PicturePreset = Preset::Custom;
    return o;
}

nlohmann::json GameOptions::ToJson() const {
    return {
        {"MasterVolume", MasterVolume},
        {"MusicVolume", MusicVolume},
        {"EffectsVolume", EffectsVolume},
        {"FullScreen", FullScreen},
        {"VSync", VSync},
        {"FrameCap", FrameCap},
        {"ResolutionScale", ResolutionScale},
        {"Shadows", kShadowNames[static_cast<int>(Shadows)]},
        {"ScreenEffects", ScreenEffects},
        {"Preset", kPresetNames[static_cast<int>(PicturePreset)]},
        {"PresetMeasured", PresetMeasured},
        {"Vibration", Vibration},
        {"StickDeadZone", StickDeadZone},
        {"Controls", Controls.ToJson()},
    };
}

// With no stored value, `loaded` stays at the defaults and still replaces the current options, so
// unsaved changes are lost either way.
void GameOptions::Load() {
    nlohmann::json json;
    GameOptions loaded;
    if (engine::services::Preferences::GetValue(PreferenceKey, json)) {
        std::vector<std::string> warnings;
        loaded = FromJson(json, warnings);
        for (const std::string& warning : warnings) engine::services::Log::Warning(warning);
        // What could not be read is kept beside the file before a save replaces it.
        if (!warnings.empty()) engine::services::Preferences::KeepCopy();
    }
    Current() = loaded;
    ++_revision;
}

// The revision goes up even when nothing can be written, because the options in memory may have
// changed all the same. False means they were not stored.
bool GameOptions::Save() {
    ++_revision;
    if (!engine::Application::isPersistentDataPathUsable()) return false;
    return engine::services::Preferences::SetValue(PreferenceKey, Current().ToJson());
}

// Custom must return early, as kPresets has no row for it; it only relabels and keeps the three
// picture settings. Other presets overwrite them, but the renderer sees the change only after
// Apply.
void GameOptions::ApplyPreset(Preset preset) {
    if (preset == Preset::Custom) {
        PicturePreset = Preset::Custom;
        return;
    }
    const PictureSettings& p = kPresets[static_cast<int>(preset)];
    ResolutionScale = p.resolutionScale;
    Shadows = p.shadows;
    ScreenEffects = p.screenEffects;
    PicturePreset = preset;
}

// All three settings must match exactly: 75 with shadows off and no effects is the low preset, 80
// with the same two is Custom. The bound 3 is the number of rows in kPresets.
GameOptions::Preset GameOptions::MatchingPreset() const {
    for (int i = 0; i < 3; ++i) {
        const PictureSettings& p = kPresets[i];
        if (p.resolutionScale == ResolutionScale && p.shadows == Shadows && p.screenEffects == ScreenEffects) {
            return static_cast<Preset>(i);
        }
    }
    return Preset::Custom;
}

// Can run before an input system, renderer or window exists, since each is checked for null; those
// parts are then skipped and need another call later. Percentages become fractions here, so a
// MusicVolume of 80 is passed as 0.8.
void GameOptions::Apply(bool audioEnabled) const {
    engine::AudioListener::SetVolume(MasterGain(audioEnabled));
    engine::AudioMixer::SetVolume(engine::AudioMixerGroup::Music, MusicVolume / 100.0f);
    engine::AudioMixer::SetVolume(engine::AudioMixerGroup::Effects, EffectsVolume / 100.0f);
    engine::RenderQuality::Set({ResolutionScale / 100.0f, Shadows, ScreenEffects});
    engine::Application::SetTargetFrameRate(FrameCap);
    if (engine::InputSystem* input = engine::InputSystem::Current()) {
        Controls.ApplyTo(*input);
        input->SetStickDeadZone(StickDeadZone / 100.0f);
    }
    // An offscreen window (recordings, tours, tests) keeps the size it was made with.
    engine::RenderSystem* render = engine::RenderSystem::Current();
    engine::Window* window = render ? render->window() : nullptr;
    if (window && !window->offscreen()) {
        // The window is touched only on a real difference, so applying a volume change does not
        // switch its mode again.
        if (window->fullscreen() != FullScreen) window->SetFullscreen(FullScreen);
        if (window->vsync() != VSync) window->SetVsync(VSync);
    }
}

// Compares the saved form, Controls included, so a member left out of ToJson would not count as a
// difference.
bool GameOptions::operator==(const GameOptions& o) const { return ToJson() == o.ToJson(); }

}  // namespace Tarnwick
