// The SDL backend, fed through SDL's own event queue with the dummy video driver (no
// display needed).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Log.h"

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;

namespace {

// SDL_PushEvent copies the event into the queue, so passing the address of the parameter is
// enough. It returns 1 when the event was queued and 0 when a filter dropped it. A failed ASSERT
// leaves only this helper, not the calling test.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    // Only the key code is filled in and the scancode stays zero, so the backend has to translate
    // by key code for these events to work.
    e.key.keysym.sym = key;
    return e;
}

TEST(SdlInputBackend, DoesNothingWhileSdlVideoIsNotRunning) {
    // The tests below end with SDL_Quit, so this precondition holds in whatever order they run.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    engine::Runtime runtime;
    InputSystem::Install(runtime, engine::InputBackendKind::Sdl);
    runtime.RunFrames(3);
    EXPECT_FALSE(Input::anyKey());
}

TEST(SdlInputBackend, TranslatesSdlEvents) {
    // SDL picks its video driver during SDL_Init, so the variable has to be set before that call.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::Application::ResetQuitForTests();
    {
        // The inner block destroys the runtime and its input system before SDL_Quit shuts SDL down
        // underneath them.
        engine::Runtime runtime;
        InputSystem& input = InputSystem::Install(runtime, engine::InputBackendKind::Sdl);
        runtime.Frame();  // starts the controller subsystem and drains start-up events

        Push(Key(SDLK_d, true));
        Push(Key(SDLK_UP, true));
        Push(Key(SDLK_F5, true));
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        // SDL counts mouse buttons from 1 with the middle one second, so its right button is 3,
        // while the engine's right button is 1.
        click.button.button = SDL_BUTTON_RIGHT;
        click.button.state = SDL_PRESSED;
        click.button.x = 40;
        click.button.y = 30;
        Push(click);
        // One frame empties the whole queue, so the three keys and the click arrive together.
        runtime.Frame();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
        EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::F5));
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
        EXPECT_TRUE(Input::GetMouseButtonDown(1));
        EXPECT_EQ(Input::mousePosition(), engine::Vector2(40.0f, 30.0f));

        // D has been held since the previous frame, so the repeat must leave it held without
        // raising a second down edge.
        Push(Key(SDLK_d, true, /*repeat=*/true));  // auto-repeat is not a new press
        Push(Key(SDLK_UP, false));
        runtime.Frame();
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
        EXPECT_TRUE(Input::GetKey(KeyCode::D));
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));

        int quits = 0;
        input.AddWindowEventListener([&](const engine::WindowEvent& e) {
            // Other window events may reach this listener too, so only Quit is counted.
            if (e.type == engine::WindowEventType::Quit) ++quits;
        });
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(quit);
        runtime.Frame();
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(engine::Application::isQuitRequested());
    }
    engine::Application::ResetQuitForTests();
    SDL_Quit();
}

// While a replay plays, the device's keys and buttons are dropped but the window can
// still be closed, and what the replay injects goes through; a frame observer sees only
// what is applied.
TEST(SdlInputBackend, MutedDeviceInputPassesOnlyWindowEvents) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::Application::ResetQuitForTests();
    {
        engine::Runtime runtime;
        InputSystem& input = InputSystem::Install(runtime, engine::InputBackendKind::Sdl);
        runtime.Frame();  // starts the controller subsystem and drains start-up events
        std::vector<engine::InputEvent> seen;
        // The observer is handed one frame's events at a time, so they are appended to build up a
        // list across frames.
        input.AddFrameObserver([&](const std::vector<engine::InputEvent>& events) {
            seen.insert(seen.end(), events.begin(), events.end());
        });

        input.SetDeviceInputMuted(true);
        Push(Key(SDLK_d, true));
        // The two keys take different routes into the same frame, D through SDL's queue and W
        // straight into the input system. Muting applies only to the first.
        input.InjectKey(KeyCode::W, true);
        runtime.Frame();
        EXPECT_FALSE(Input::GetKey(KeyCode::D)) << "the player's key is muted";
        EXPECT_TRUE(Input::GetKey(KeyCode::W)) << "the injected key is not";
        // The size is asserted before the element is read. A single entry means the muted key was
        // dropped before observers were told.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].key, KeyCode::W);

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(quit);
        runtime.Frame();
        EXPECT_TRUE(engine::Application::isQuitRequested()) << "the window still closes";

        // Lifting the mute affects the next frame's device events at once, with no need to
        // reinstall the backend.
        input.SetDeviceInputMuted(false);
        Push(Key(SDLK_a, true));
        runtime.Frame();
        EXPECT_TRUE(Input::GetKey(KeyCode::A));
    }
    engine::Application::ResetQuitForTests();
    SDL_Quit();
}

// SDL's virtual joysticks stand in for pads: one with a gamepad layout is opened, drives the
// axes, is typed by its name when its USB ids say nothing, and lets go when it is unplugged;
// a joystick without a layout is said once and left alone.
TEST(SdlInputBackend, VirtualPadsArriveDriveAndLeave) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        engine::Runtime runtime;
        InputSystem& input = InputSystem::Install(runtime, engine::InputBackendKind::Sdl);
        runtime.Frame();  // starts the controller subsystem

        SDL_VirtualJoystickDesc wheel{};
        wheel.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        wheel.type = SDL_JOYSTICK_TYPE_WHEEL;
        wheel.naxes = 1;
        wheel.name = "Plastic Wheel";
        const std::size_t warningsBefore = engine::services::Log::GetCounts().warning;
        engine::services::Log::SetQuiet(true);
        const int wheelIndex = SDL_JoystickAttachVirtualEx(&wheel);
        ASSERT_GE(wheelIndex, 0) << SDL_GetError();
        runtime.Frame();
        engine::services::Log::SetQuiet(false);
        EXPECT_FALSE(input.controller().connected);
        EXPECT_EQ(engine::services::Log::GetCounts().warning, warningsBefore + 1);
        EXPECT_NE(engine::services::Log::LastLine().find("'Plastic Wheel' has no game controller layout"),
                  std::string::npos)
            << engine::services::Log::LastLine();

        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 09cc)";
        const int padIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(padIndex, 0) << SDL_GetError();
        runtime.Frame();
        ASSERT_TRUE(input.controller().connected);
        EXPECT_EQ(input.controllerFamily(), engine::ControllerFamily::PlayStation);

        SDL_Joystick* pad = SDL_JoystickOpen(padIndex);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        // SDL takes an axis's first value for its rest, as a resting stick reports it.
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        runtime.Frame();
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        runtime.Frame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f) << "the right trigger accelerates";

        SDL_JoystickClose(pad);
        ASSERT_EQ(SDL_JoystickDetachVirtual(padIndex), 0) << SDL_GetError();
        runtime.Frame();
        EXPECT_FALSE(input.controller().connected);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "an unplugged pad lets go";
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
        SDL_JoystickDetachVirtual(0);  // the wheel
    }
    SDL_Quit();
}

}  // namespace
