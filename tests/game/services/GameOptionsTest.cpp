// The player's options and key bindings: assigning swaps conflicts and refuses the
// menus' keys; the saved form reads back; a damaged file gives what it can, warns about
// the rest and is kept aside; and applying reaches the engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/services/FileIO.h"
#include "game/services/GameControls.h"
#include "game/services/GameOptions.h"
#include "game/services/QualityProbe.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::ControllerInput;
using engine::KeyCode;
using Tarnwick::ControlBindings;
using Tarnwick::GameOptions;
using Action = ControlBindings::Action;
using Outcome = ControlBindings::Outcome;

// The assignments build on one another, so their order matters: each expected outcome depends on
// what the earlier steps left in the slots.
TEST(ControlBindings, AssigningSwapsAConflictRefusesTheMenusKeysAndNeverBindsTwice) {
    ControlBindings b = ControlBindings::Defaults();
    // P is free in the defaults, so the outcome is a plain Assigned and no other action loses a
    // key.
    EXPECT_EQ(b.AssignKey(Action::Pause, 1, KeyCode::P).outcome, Outcome::Assigned);
    EXPECT_EQ(b.Key(Action::Pause, 1), KeyCode::P);

    // R belongs to restart: steering left takes it, restart gets steering left's key.
    const ControlBindings::Assignment swap = b.AssignKey(Action::SteerLeft, 0, KeyCode::R);
    EXPECT_EQ(swap.outcome, Outcome::Swapped);
    EXPECT_EQ(swap.other, Action::Restart);
    EXPECT_EQ(b.Key(Action::SteerLeft, 0), KeyCode::R);
    // Restart receives exactly what steering left's slot 0 held, the left arrow, so a swap leaves
    // neither action with an empty slot.
    EXPECT_EQ(b.Key(Action::Restart, 0), KeyCode::LeftArrow);

    // The action's own other slot trades places too.
    EXPECT_EQ(b.AssignKey(Action::SteerLeft, 0, KeyCode::A).outcome, Outcome::Swapped);
    // Slot 0 held R from the swap above and slot 1 held A. Asking for A in slot 0 exchanges the
    // two, and asking for it again finds it already there, which counts as Unchanged rather than
    // as a swap.
    EXPECT_EQ(b.Key(Action::SteerLeft, 0), KeyCode::A);
    EXPECT_EQ(b.Key(Action::SteerLeft, 1), KeyCode::R);
    EXPECT_EQ(b.AssignKey(Action::SteerLeft, 0, KeyCode::A).outcome, Outcome::Unchanged);

    for (KeyCode reserved : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::F11}) {
        EXPECT_EQ(b.AssignKey(Action::Brake, 0, reserved).outcome, Outcome::Refused);
    }
    // A refusal leaves the slot as it was, so the brake still has its default key after three
    // attempts.
    EXPECT_EQ(b.Key(Action::Brake, 0), KeyCode::DownArrow);
    EXPECT_EQ(b.AssignPad(Action::Accelerate, ControllerInput::A).outcome, Outcome::Refused);
    // Start belonged to pause and the right trigger to accelerate. The pad follows the same swap
    // rule as the keys, so pause ends up with the trigger.
    EXPECT_EQ(b.AssignPad(Action::Accelerate, ControllerInput::Start).outcome, Outcome::Swapped);
    EXPECT_EQ(b.Pad(Action::Pause), ControllerInput::RightTrigger);

    // Whatever was done, no key and no button is bound twice.
    std::vector<int> keys(static_cast<int>(KeyCode::Count)), pads(16);
    // The tallies are indexed by the numeric value of the enum, so a bindable controller input
    // must lie below 16. None is skipped in both counts, because several slots may be empty at
    // once.
    for (int a = 0; a < ControlBindings::kActions; ++a) {
        for (int s = 0; s < ControlBindings::kKeySlots; ++s) {
            if (b.Key(static_cast<Action>(a), s) != KeyCode::None) ++keys[static_cast<int>(b.Key(static_cast<Action>(a), s))];
        }
        if (b.Pad(static_cast<Action>(a)) != ControllerInput::None) ++pads[static_cast<int>(b.Pad(static_cast<Action>(a)))];
    }
    for (int count : keys) EXPECT_LE(count, 1);
    for (int count : pads) EXPECT_LE(count, 1);
}

TEST(ControlBindings, ADamagedFileKeepsWhatItCanAndWarnsAboutTheRest) {
    // One key and one controller button are changed first, so a reader that ignored the JSON and
    // returned the defaults would fail the comparison.
    ControlBindings edited = ControlBindings::Defaults();
    edited.AssignKey(Action::SteerLeft, 0, KeyCode::Q);
    edited.AssignPad(Action::Restart, ControllerInput::Y);
    std::vector<std::string> warnings;
    EXPECT_EQ(ControlBindings::FromJson(edited.ToJson(), warnings), edited);
    EXPECT_TRUE(warnings.empty());

    // A restart bound to the left arrow in a file that lists restart first: the arrow is
    // free once steering left moved to Q, so the order of the entries does not matter.
    const nlohmann::json reordered = {{"Restart", {{"keys", {"LeftArrow", "None"}}}},
                                      {"SteerLeft", {{"keys", {"Q", "A"}}}}};
    // While the entries are read, the left arrow is still steering left's default. A conflict
    // check made entry by entry against the defaults would reject restart's key here, so conflicts
    // can be judged only once the whole file is known.
    ControlBindings read = ControlBindings::FromJson(reordered, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(read.Key(Action::Restart, 0), KeyCode::LeftArrow);
    EXPECT_EQ(read.Key(Action::SteerLeft, 0), KeyCode::Q);
    EXPECT_EQ(read.Pad(Action::Restart), ControllerInput::None);

    // One damaged bindings object, in the form FromJson takes it, without the surrounding options.
    // The warning is matched as a fragment, so the rest of its wording may change freely.
    struct Case {
        const char* name;
        nlohmann::json json;
        const char* warning;  // a piece of the warning
    };
    // In nlohmann's brace form, a list made up of pairs that start with a string becomes an
    // object, and other lists become arrays. So {{"Pause", 3}} is {"Pause": 3}, while {"Banana",
    // "P"} stays a list of two keys. Keep the nesting depth when adding a case, or the JSON
    // changes its shape.
    const std::vector<Case> cases = {
        {"unknown key", {{"Pause", {{"keys", {"Banana", "P"}}}}}, "unknown key \"Banana\""},
        {"unknown button", {{"Pause", {{"pad", "Turbo"}}}}, "unknown controller button"},
        {"unknown action", {{"Jump", {{"keys", {"Space"}}}}}, "unknown action 'Jump'"},
        {"reserved key", {{"Brake", {{"keys", {"Return"}}}}}, "the menus need it"},
        {"bound twice", {{"Pause", {{"keys", {"R"}}}}, {"Restart", {{"keys", {"R"}}}}}, "bound twice"},
        {"not an object", {{"Pause", 3}}, "not an object"},
        {"keys not a list", {{"Pause", {{"keys", "Escape"}}}}, "not a list"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that front() below is this case's own warning and not one left
        // by the case before.
        warnings.clear();
        const ControlBindings got = ControlBindings::FromJson(c.json, warnings);
        // An assertion rather than an expectation, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(warnings.empty()) << c.name;
        EXPECT_NE(warnings.front().find(c.warning), std::string::npos) << c.name << ": " << warnings.front();
        EXPECT_EQ(got.Key(Action::SteerLeft, 0), KeyCode::LeftArrow) << c.name << ": the rest keeps its defaults";
    }
    warnings.clear();
    // The good key also keeps its position: P was second in the list and is read into slot 1, not
    // moved up into the slot that the unknown key leaves.
    EXPECT_EQ(ControlBindings::FromJson({{"Pause", {{"keys", {"Banana", "P"}}}}}, warnings).Key(Action::Pause, 1),
              KeyCode::P)
        << "the good key of an entry is kept";
}

// Gives each test a scratch data folder and default options. GameOptions::Current() and the data
// path are shared by the whole process, so whatever a test changes there would otherwise reach the
// tests that run after it.
class GameOptionsFile : public ::testing::Test {
protected:
    // The folder member is declared further down but is built before this body runs, so its path
    // already exists here.
    GameOptionsFile() {
        engine::Application::SetPersistentDataPath(folder.Path());
        GameOptions::Current() = GameOptions();
    }
    // Resetting Current() does not undo what a test has applied to the engine, so a default set is
    // applied as well. By now a Runtime local to the test is gone, so Apply has to work without
    // one. The scratch folder still exists until this body ends.
    ~GameOptionsFile() override {
        GameOptions::Current() = GameOptions();
        GameOptions().Apply(true);
        engine::Application::SetPersistentDataPath({});
    }
    testsupport::TempFolder folder{"stuntcar-options"};
};

TEST_F(GameOptionsFile, SavedAtomicallyBesideTheOtherPreferencesAndReadBack) {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Save reads or replaces the file.
    std::ofstream(folder / "preferences.json") << R"({"SelectedLocale": "de"})";
    GameOptions& o = GameOptions::Current();
    o.MusicVolume = 35;
    o.FrameCap = 120;
    o.Shadows = engine::ShadowQuality::Off;
    // The preset is derived from the picture settings, so it is worked out after they change. With
    // the shadows off and the rest at their defaults no named preset matches, which gives the
    // Custom expected below.
    o.PicturePreset = o.MatchingPreset();
    o.Controls.AssignKey(Action::Accelerate, 0, KeyCode::Space);
    ASSERT_TRUE(GameOptions::Save());
    // A copy, because o refers to Current() itself and is reset along with it before the load.
    const GameOptions saved = o;

    const nlohmann::json file = nlohmann::json::parse(std::ifstream(folder / "preferences.json"));
    EXPECT_EQ(file.at("SelectedLocale"), "de") << "the language stays";
    EXPECT_EQ(file.at("options").at("Shadows"), "off");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file left";
    }
    // Back to the defaults first, so the values compared below can have come only from the file.
    GameOptions::Current() = GameOptions();
    GameOptions::Load();
    EXPECT_EQ(GameOptions::Current(), saved);
    EXPECT_EQ(GameOptions::Current().PicturePreset, GameOptions::Preset::Custom);
    // A file that reads well is not set aside.
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json.unreadable"));
}

TEST_F(GameOptionsFile, APartialOrDamagedFileKeepsTheDefaultsForWhatItCannotGiveAndIsKeptAside) {
    // This is well-formed JSON with faults in single values: a volume out of range, a text where a
    // switch belongs, a frame cap and a shadow name that are not accepted, and an option that does
    // not exist. Each fault costs only its own value, so the music volume and the key P still get
    // through.
    const std::string damaged = R"({"options": {"MusicVolume": 40, "EffectsVolume": 400, "VSync": "yes",
        "FrameCap": 45, "Shadows": "ultra", "ResolutionScale": 62, "Turbo": true,
        "Controls": {"Pause": {"keys": ["Banana", "P"]}}}})";
    std::ofstream(folder / "preferences.json") << damaged;
    GameOptions::Load();
    const GameOptions& o = GameOptions::Current();
    const GameOptions defaults;
    EXPECT_EQ(o.MusicVolume, 40);
    EXPECT_EQ(o.EffectsVolume, defaults.EffectsVolume);
    EXPECT_EQ(o.VSync, defaults.VSync);
    EXPECT_EQ(o.FrameCap, defaults.FrameCap);
    EXPECT_EQ(o.Shadows, defaults.Shadows);
    EXPECT_EQ(o.ResolutionScale, 60) << "to the nearest step";
    EXPECT_EQ(o.Controls.Key(Action::Pause, 1), KeyCode::P);
    // Compared as raw text, line break and spacing included, so the copy must hold the original
    // bytes and not JSON that was parsed and written out again.
    EXPECT_EQ(engine::services::FileIO::ReadWholeFile(folder / "preferences.json.unreadable"), damaged);

    // Not JSON at all: every default, and the bytes are kept before the next save.
    std::ofstream(folder / "preferences.json") << "{not json";
    GameOptions::Load();
    // The music volume was 40 from the previous load. Equality with a fresh object shows that Load
    // begins again from the defaults and does not leave old values standing when parsing fails.
    EXPECT_EQ(GameOptions::Current(), GameOptions());
    ASSERT_TRUE(GameOptions::Save());
    // The newer unreadable file has replaced the earlier copy, and saving over preferences.json
    // does not touch it.
    EXPECT_EQ(engine::services::FileIO::ReadWholeFile(folder / "preferences.json.unreadable"),
              std::optional<std::string>("{not json"));
}

TEST_F(GameOptionsFile, ApplyingReachesTheSoundTheRenderQualityTheFrameCapAndTheAxes) {
    engine::Runtime runtime;
    auto backend = std::make_unique<engine::NullAudioBackend>();
    // Taken before the move, since Install receives ownership of the backend. The pointer serves
    // only to look at what reached the device.
    engine::NullAudioBackend* device = backend.get();
    engine::AudioSystem::Install(runtime, std::move(backend));
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    engine::GameObject* music = engine::GameObject::Create("Music");
    auto* source = music->AddComponent<engine::AudioSource>();
    source->SetMixerGroup(engine::AudioMixerGroup::Music);
    source->SetVolume(0.5f);
    auto clip = engine::AudioClip::Create("tone", std::vector<float>(8000, 0.1f), 1, 8000);
    source->SetClip(clip.get());
    // Looping keeps the tone playing however far a frame advances, so there is a channel to
    // inspect.
    source->SetLoop(true);
    source->Play();

    // A local object and not Current(): Apply works from the object it is called on.
    GameOptions o;
    o.MasterVolume = 80;
    o.MusicVolume = 50;
    o.ApplyPreset(GameOptions::Preset::Low);
    o.FrameCap = 60;
    o.StickDeadZone = 30;
    o.Controls.AssignKey(Action::Accelerate, 0, KeyCode::Space);
    o.Apply(true);
    // The volumes are read from the device only after a frame has run, here and after the second
    // Apply.
    runtime.Frame();
    // The master volume of 80 becomes the listener's gain. It is not multiplied into the channel,
    // which carries only the source and music volumes.
    EXPECT_FLOAT_EQ(device->listener().gain, 0.8f);
    int playing = 0;
    for (int c = 0; c < device->channelCount(); ++c) {
        if (device->channel(c).state != engine::NullAudioBackend::ChannelState::Playing) continue;
        ++playing;
        EXPECT_FLOAT_EQ(device->channel(c).params.gain, 0.25f) << "source 0.5 x music 0.5";
    }
    EXPECT_EQ(playing, 1);
    EXPECT_FLOAT_EQ(engine::RenderQuality::current().resolutionScale, 0.75f);
    EXPECT_EQ(engine::RenderQuality::current().shadows, engine::ShadowQuality::Off);
    EXPECT_FALSE(engine::RenderQuality::current().screenEffects);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(input.stickDeadZone(), 0.3f);
    // Space is not merely stored in the bindings: after a frame, the injected key must drive the
    // axis to its full value.
    input.InjectKey(KeyCode::Space, true);
    runtime.Frame();
    EXPECT_EQ(engine::Input::GetAxisRaw("Vertical"), 1.0f);

    o.Apply(false);  // the sound switch off silences everything under it
    runtime.Frame();
    // Silence comes from the switch alone, as MasterVolume is still 80.
    EXPECT_EQ(device->listener().gain, 0.0f);
}

TEST(GameControls, ActionsReadThroughTheBindingsAndNotWhileAKeyIsBeingBound) {
    engine::Runtime runtime;
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    GameOptions::Current() = GameOptions();
    GameOptions::Current().Controls.AssignKey(Action::Restart, 1, KeyCode::T);
    GameOptions::Current().Controls.AssignPad(Action::Restart, ControllerInput::Y);
    input.InjectKey(KeyCode::T, true);
    runtime.Frame();
    EXPECT_TRUE(Tarnwick::GameControls::PressedThisFrame(Action::Restart));
    EXPECT_FALSE(Tarnwick::GameControls::PressedThisFrame(Action::Pause));
    // T goes up before the button goes down, so the press seen next can come only from the
    // controller.
    input.InjectKey(KeyCode::T, false);
    input.InjectControllerButton(engine::ControllerButton::Y, true);
    runtime.Frame();
    EXPECT_TRUE(Tarnwick::GameControls::PressedThisFrame(Action::Restart));

    Tarnwick::GameControls::SetListening(true);
    // R is restart's default key and would count as a press here if listening did not suppress it.
    input.InjectKey(KeyCode::R, true);
    runtime.Frame();
    EXPECT_FALSE(Tarnwick::GameControls::PressedThisFrame(Action::Restart));
    Tarnwick::GameControls::SetListening(false);
    // Ending the listening does not reveal the press within the same frame. Without this rule, the
    // key just chosen would at once trigger its new action.
    EXPECT_FALSE(Tarnwick::GameControls::PressedThisFrame(Action::Restart)) << "the frame the key was bound in";
    input.InjectKey(KeyCode::R, false);
    runtime.Frame();
    // R has to be released and pressed again over separate frames, because a key that is merely
    // held is not a new press.
    input.InjectKey(KeyCode::R, true);
    runtime.Frame();
    EXPECT_TRUE(Tarnwick::GameControls::PressedThisFrame(Action::Restart));
    // No fixture cleans up here, so the shared options are reset by hand. The checks above are
    // expectations, which do not leave the test early, so this line is reached even when one
    // fails.
    GameOptions::Current() = GameOptions();
}

TEST(QualityProbe, MeasuresOnlyADrawnWindowOnTheSystemClockAndPicksByFrameRate) {
    GameOptions::Current() = GameOptions();
    engine::Runtime runtime;  // the manual clock, no window: a headless run or a test
    EXPECT_FALSE(QualityProbe::ShouldMeasure());
    EXPECT_EQ(QualityProbe::PresetFor(144.0f), GameOptions::Preset::High);
    // The threshold itself still counts as High; the bound is inclusive.
    EXPECT_EQ(QualityProbe::PresetFor(QualityProbe::kHighFps), GameOptions::Preset::High);
    EXPECT_EQ(QualityProbe::PresetFor(75.0f), GameOptions::Preset::Medium);
    EXPECT_EQ(QualityProbe::PresetFor(40.0f), GameOptions::Preset::Low);
}

}  // namespace
