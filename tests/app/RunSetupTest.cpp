// What each way of running installs: the window, headless, and recording.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RunSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

// Just these two fields leave their defaults, so a case shows what they alone change; fixedStep
// has to be set by hand, as the last case of the table does.
Options With(bool headless, const std::string& record) {
    Options options;
    options.headless = headless;
    options.recordDir = record;
    return options;
}

TEST(RunSetup, EachModeChoosesItsClockRendererAndDevices) {
    struct Case {
        const char* name;
        Options options;
        bool manualClock;
        engine::RenderBackendKind render;
        bool offscreen, sdlInput, audioDevice;
    };
    using K = engine::RenderBackendKind;
    // The values are matched to Case by position, and the last three are neighbouring bools, so a
    // swapped pair still compiles. When both switches are set, recording decides the renderer and
    // headless the input: "headless record" expects OpenGL offscreen, yet no SDL input.
    const Case cases[] = {
        {"window", With(false, ""), false, K::OpenGL, false, true, true},
        {"headless", With(true, ""), true, K::Null, false, false, false},
        {"record", With(false, "frames"), true, K::OpenGL, true, true, false},
        {"headless record", With(true, "frames"), true, K::OpenGL, true, false, false},
        // The window with the fixed step (the browser's repeatable bot sessions).
        {"window fixed step", [] { Options o = With(false, ""); o.fixedStep = true; return o; }(), true, K::OpenGL,
         false, true, true},
    };
    for (const Case& c : cases) {
        // The checks below carry on after a failure, so the case's name has to be attached to each
        // message.
        SCOPED_TRACE(c.name);
        const RunSetup setup = RunSetup::For(c.options);
        EXPECT_EQ(setup.manualClock, c.manualClock);
        EXPECT_EQ(setup.render, c.render);
        EXPECT_EQ(setup.offscreen, c.offscreen);
        EXPECT_EQ(setup.sdlInput, c.sdlInput);
        EXPECT_EQ(setup.audioDevice, c.audioDevice);
        EXPECT_EQ(setup.recordDirectory, c.options.recordDir);
        // Only the headless run, which nobody watches, builds no frames.
        EXPECT_EQ(setup.renderOptions().drawFrames, c.render != K::Null);
    }
    // Kept as a copy, because the RunSetup it comes from is a temporary that ends with this
    // statement.
    const engine::WindowOptions window = RunSetup::For(With(false, "")).renderOptions().window;
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.height, 720);
    EXPECT_TRUE(window.resizable && window.highDpi && window.vsync);
}

TEST(RunSetup, HeadlessInstallsTheNullAndSilentSystems) {
    engine::Runtime runtime;
    std::string error;
    ASSERT_TRUE(RunSetup::For(With(true, "")).Install(runtime, error)) << error;
    // Fatal, unlike the checks after it, because the next line calls through this pointer.
    ASSERT_NE(runtime.GetSubsystem<engine::RenderSystem>(), nullptr);
    EXPECT_TRUE(runtime.GetSubsystem<engine::RenderSystem>()->isNull());
    EXPECT_NE(runtime.GetSubsystem<engine::InputSystem>(), nullptr);
    EXPECT_NE(runtime.GetSubsystem<engine::AudioSystem>(), nullptr);
    EXPECT_NE(runtime.GetSubsystem<engine::ui::UISystem>(), nullptr);
}

// A regular file stands where the parent folder would be, so creating "frames" below it fails
// whatever the user's permissions are.
TEST(RunSetup, ARecordingFolderThatCannotBeMadeStopsTheRunBeforeAnythingStarts) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "runsetup_not_a_folder";
    // The unnamed stream closes at the end of the statement, so the file is on disk before Install
    // runs.
    std::ofstream(file) << "a file where the folder would go";
    engine::Runtime runtime;
    std::string error;
    EXPECT_FALSE(RunSetup::For(With(true, (file / "frames").string())).Install(runtime, error));
    EXPECT_NE(error.find("cannot create the recording folder '" + (file / "frames").string() + "'"), std::string::npos)
        << error;
    // Install must fail before it registers a renderer, leaving the runtime without one.
    EXPECT_EQ(runtime.GetSubsystem<engine::RenderSystem>(), nullptr);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace app
