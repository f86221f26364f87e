// Scripted input through the input system on the manual clock (1/60 s per frame).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Log.h"

using engine::ControllerAxis;
using engine::ControllerButton;
using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;

namespace {

// GoogleTest builds a new fixture for each test, so no key, touch or listener carries over.
// Runtime is declared first because Install needs it, and members are built in that order. The
// tests share one rhythm: inject, run a frame, then read through the static Input calls, since
// injected events only take effect when a frame runs.
class InputSystemTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    InputSystem& input = InputSystem::Install(runtime);
};

TEST_F(InputSystemTest, KeysAreDownAndUpForOneFrame) {
    input.InjectKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "injected input waits for the next frame";
    runtime.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    runtime.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKey());

    input.InjectKey(KeyCode::Space, true);  // already held: no second press
    runtime.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));

    input.InjectKey(KeyCode::Space, false);
    runtime.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // The release edge lasts one frame, like the press, so it takes another frame to see it gone.
    runtime.Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputSystemTest, APressAndReleaseInOneFrameShowBothEdges) {
    input.InjectKey(KeyCode::Escape, true);
    input.InjectKey(KeyCode::Escape, false);
    // Both events are applied in this one frame. The edges must be kept apart from the held state:
    // comparing held keys between frames would find no change here and lose a quick tap.
    runtime.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// A bot behaviour pressing a key in its Update: the press is seen in the next frame.
class PressInUpdate : public engine::Behaviour {
public:
    // One entry per Update, so the index is the frame number less one.
    std::vector<bool> seenDown;
    void Update() override {
        seenDown.push_back(Input::GetKeyDown(KeyCode::F1));
        // Runs after the read above, so frame 2 records false and frame 3 true. F1 is never
        // released, so the false in frame 4 shows that a held key does not count as pressed again.
        if (Time::frameCount() == 2) InputSystem::Current()->InjectKey(KeyCode::F1, true);
    }
    using Time = engine::Time;
};

TEST_F(InputSystemTest, KeysInjectedDuringAFrameArriveInTheNext) {
    auto* bot = engine::GameObject::Create("bot")->AddComponent<PressInUpdate>();
    runtime.RunFrames(4);  // it presses in frame 2
    EXPECT_EQ(bot->seenDown, (std::vector<bool>{false, false, true, false}));
}

TEST_F(InputSystemTest, KeyboardAxesAreSmoothedOnTheUnscaledClock) {
    // With scaled time the axis would get a step of zero and never move, so the smoothing has to
    // use unscaled time.
    engine::Time::SetTimeScale(0.0f);  // a paused game still reads its keys
    input.InjectKey(KeyCode::D, true);
    runtime.RunFrames(10);
    // The axis moves 3 per second, which is 0.05 per frame; ten frames give 0.5. The raw value
    // jumps to 1 in the first frame.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);

    input.InjectKey(KeyCode::D, false);
    input.InjectKey(KeyCode::LeftArrow, true);  // snap: straight through 0
    runtime.Frame();
    // Reversing drops the 0.5 to 0 first and then takes one step of 0.05. Without the snap the
    // value would be 0.45.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);

    input.InjectKey(KeyCode::RightArrow, true);  // both directions held cancel out
    runtime.Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // With both directions held the target is 0, so the value goes back by one step, from -0.05 to
    // 0.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);

    input.InjectKey(KeyCode::W, true);
    runtime.RunFrames(30);
    // Thirty steps of 0.05 would make 1.5, so the value is capped at 1 and can be compared
    // exactly.
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    input.InjectKey(KeyCode::W, false);
    runtime.RunFrames(4);
    // Letting go falls at the same rate: 1 less four steps of 0.05.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.8f, 1e-5f);
    input.InjectKey(KeyCode::DownArrow, true);
    runtime.Frame();
    // The snap also works from a value that is still falling: 0.8 goes to 0, then one step down.
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.05f, 1e-5f);
    // The time scale is set through a static call and not held by the fixture, so it is put back
    // here. The checks above are all EXPECT, so a failed one still reaches this line.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(InputSystemTest, ControllerSticksAreRawWithADeadZone) {
    struct Case {
        float stick;
        float expected;
    };
    // Dead zone 0.19, full at 0.95, rescaled between.
    for (const Case c : {Case{0.1f, 0.0f}, Case{-0.19f, 0.0f}, Case{0.57f, 0.5f}, Case{-0.57f, -0.5f},
                         Case{0.95f, 1.0f}, Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}}) {
        // Worked for 0.57: (0.57 - 0.19) / (0.95 - 0.19) = 0.38 / 0.76 = 0.5. Taking off the dead
        // zone before scaling lets the axis start from 0 at its edge instead of jumping to 0.19.
        input.InjectControllerAxis(ControllerAxis::LeftX, c.stick);
        runtime.Frame();
        // One frame is enough to reach the full value, so GetAxis adds no smoothing to a stick.
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-5f) << "stick " << c.stick;
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.expected, 1e-5f) << "stick " << c.stick;
    }
}

TEST_F(InputSystemTest, TheLargerOfKeyboardAndControllerWins) {
    input.InjectControllerAxis(ControllerAxis::LeftX, -0.57f);  // -0.5
    input.InjectKey(KeyCode::D, true);
    runtime.RunFrames(3);  // keyboard at 0.15
    // Size decides, not sign: 0.5 from the stick beats 0.15 from the key, and the stick's minus
    // sign is kept.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f) << "raw keys are already full";
    runtime.RunFrames(10);  // keyboard at 0.65
    // Thirteen steps of 0.05 make 0.65, now larger than the stick's 0.5, so the sign flips to the
    // key's.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.65f, 1e-5f);

    // Vertical also takes the d-pad and the triggers (right forward, left back).
    struct Case {
        const char* what;
        ControllerButton button;
        ControllerAxis trigger;
        float triggerValue;
        float expected;
    };
    // Every row sets both a button and a trigger. A is a filler that does not move this axis, as
    // the dead zone row shows by reading 0 with A pressed; the d-pad rows use a trigger at 0 for
    // the same purpose.
    const Case cases[] = {
        {"right trigger", ControllerButton::A, ControllerAxis::RightTrigger, 1.0f, 1.0f},
        {"left trigger", ControllerButton::A, ControllerAxis::LeftTrigger, 1.0f, -1.0f},
        {"trigger inside its dead zone", ControllerButton::A, ControllerAxis::LeftTrigger, 0.05f, 0.0f},
        {"d-pad up", ControllerButton::DPadUp, ControllerAxis::LeftTrigger, 0.0f, 1.0f},
        {"d-pad down", ControllerButton::DPadDown, ControllerAxis::LeftTrigger, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        // Injected controller values stay until replaced, so both triggers are cleared before the
        // row's own is set. Otherwise the right trigger's 1 from the first row would still count
        // in the second.
        input.InjectControllerAxis(ControllerAxis::LeftTrigger, 0.0f);
        input.InjectControllerAxis(ControllerAxis::RightTrigger, 0.0f);
        input.InjectControllerAxis(c.trigger, c.triggerValue);
        input.InjectControllerButton(c.button, true);
        runtime.Frame();
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), c.expected, 1e-5f) << c.what;
        // Only queued here. It takes effect in the next row's frame, ahead of that row's press, as
        // events are applied in order.
        input.InjectControllerButton(c.button, false);
    }
}

TEST_F(InputSystemTest, ALostControllerLetsGo) {
    input.InjectControllerAxis(ControllerAxis::LeftY, 1.0f);
    runtime.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    engine::InputEvent lost;
    lost.type = engine::InputEvent::Type::ControllerConnection;
    lost.down = false;
    // No event returns the stick to 0; the disconnection alone has to clear it. Otherwise the game
    // would keep moving with nobody holding the controller.
    input.Inject(lost);
    runtime.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(input.controller().connected);
}

// The device last used: a key, a mouse button or a touch hands it to the keyboard side; a
// button, a stick or trigger pushed past half way, or a connection, to the controller. It
// travels with the saved input state; a state saved before it was kept reads keyboard.
TEST_F(InputSystemTest, TheDeviceLastUsedFollowsThePlayersPresses) {
    using Event = engine::InputEvent;
    const auto connection = [](bool down) {
        Event e;
        e.type = Event::Type::ControllerConnection;
        e.down = down;
        return e;
    };
    // Each step is an action and the expected controllerLastUsed after it. The steps build on each
    // other, so their order matters: a release only proves something when the other device was
    // used last. Letting go of W comes right after the trigger, where wrongly counting it as a
    // press would turn the answer to false.
    const std::vector<std::pair<std::function<void()>, bool>> steps = {
        {[&] { input.InjectControllerButton(engine::ControllerButton::A, true); }, true},
        {[&] { input.InjectControllerButton(engine::ControllerButton::A, false); }, true},
        {[&] { input.InjectKey(KeyCode::W, true); }, false},
        {[&] { input.InjectControllerAxis(ControllerAxis::LeftX, 0.3f); }, false},  // a resting stick's drift
        {[&] { input.InjectControllerAxis(ControllerAxis::RightTrigger, 0.8f); }, true},
        {[&] { input.InjectKey(KeyCode::W, false); }, true},  // letting go is not using the keyboard
        {[&] { input.InjectMouseButton(0, true, {10.0f, 10.0f}); }, false},
        {[&] { input.Inject(connection(true)); }, true},
        {[&] { input.InjectTouch(1, TouchPhase::Began, {5.0f, 5.0f}); }, false},
        {[&] { input.InjectControllerAxis(ControllerAxis::LeftY, -0.9f); }, true},
        {[&] { input.Inject(connection(false)); }, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        // One frame per step, so each answer is due to a single event and not to the last of
        // several.
        runtime.Frame();
        EXPECT_EQ(input.controllerLastUsed(), steps[i].second) << "step " << i;
    }

    // The steps end on the keyboard side, so this press makes the saved state read controller.
    input.InjectControllerButton(engine::ControllerButton::B, true);
    runtime.Frame();
    const std::string saved = input.SaveState();
    // Moves the live state back to the keyboard, so the restore below has something to change.
    input.InjectKey(KeyCode::S, true);
    runtime.Frame();
    std::string error;
    ASSERT_TRUE(input.RestoreState(saved, error)) << error;
    EXPECT_TRUE(input.controllerLastUsed());
    nlohmann::json older = nlohmann::json::parse(saved);
    // Makes a state without the field by removing it from a current one, so the rest stays valid
    // and only the missing field is tested.
    older["pad"].erase("lastUsed");
    ASSERT_TRUE(input.RestoreState(older.dump(), error)) << error;
    // The first restore left the live value at true. Reading false here shows that a missing field
    // is reset to keyboard and does not leave the old value standing.
    EXPECT_FALSE(input.controllerLastUsed());
}

TEST_F(InputSystemTest, InjectedAxisValuesHoldUntilChanged) {
    input.InjectAxis("Vertical", 0.99f);
    // Five frames without another injection: the value is neither smoothed up to nor allowed to
    // fall back.
    runtime.RunFrames(5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.99f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.99f);
    input.InjectAxis("Vertical", -7.0f);
    runtime.Frame();
    // Injected axis values are limited to -1 to 1, so -7 reads as -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    input.InjectAxis("Vertical", 0.0f);
    runtime.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputSystemTest, UnknownAxesReadZeroAndAreReportedOnce) {
    engine::services::Log::SetQuiet(true);
    // The count is compared with its earlier value because other code may already have logged
    // errors. Quiet does not stop errors from being counted, as the check at the end relies on it.
    const std::size_t before = engine::services::Log::GetCounts().error;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // A second read of the same unknown name through the other getter, which must not add a second
    // error. A game reads its axes every frame and would otherwise flood the log.
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    engine::services::Log::SetQuiet(false);
    EXPECT_EQ(engine::services::Log::GetCounts().error, before + 1);
}

TEST_F(InputSystemTest, MouseButtonsAndPointerEvents) {
    std::vector<engine::PointerEvent> events;
    // The returned id is the only handle for removing the listener later.
    const int id = input.AddPointerListener([&](const engine::PointerEvent& e) { events.push_back(e); });
    input.InjectMouseMove({10.0f, 20.0f});
    input.InjectMouseButton(0, true, {12.0f, 22.0f});
    runtime.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The position comes from the button event, (12, 22), and not from the earlier move: a press
    // carries its own position and updates the pointer.
    EXPECT_EQ(Input::mousePosition(), engine::Vector2(12.0f, 22.0f));
    input.InjectMouseButton(1, true, {12.0f, 22.0f});
    input.InjectMouseButton(0, false, {30.0f, 40.0f});
    runtime.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // A button number beyond those in use reads as not held instead of failing.
    EXPECT_FALSE(Input::GetMouseButton(7));

    // One pointer event for each of the four injected: move, left down, right down, left up. The
    // left release at a new position adds no separate move.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, engine::PointerEventType::Move);
    EXPECT_EQ(events[1].type, engine::PointerEventType::Down);
    // Mouse buttons get the id -1 - button, so left is -1 and right is -2. Being negative, they
    // cannot clash with finger ids, which are used as they are and start at 0 here.
    EXPECT_EQ(events[1].pointerId, -1);
    EXPECT_EQ(events[1].position, engine::Vector2(12.0f, 22.0f));
    EXPECT_EQ(events[2].pointerId, -2) << "right button";
    EXPECT_EQ(events[3].type, engine::PointerEventType::Up);
    EXPECT_FALSE(events[3].isTouch);

    engine::InputEvent fromFinger;  // the system's mouse copy of a touch is not a second pointer
    fromFinger.type = engine::InputEvent::Type::MouseButton;
    fromFinger.down = false;
    fromFinger.button = 1;
    fromFinger.synthesizedFromTouch = true;
    input.Inject(fromFinger);
    // Listeners are called while a frame runs, not on injection, so removing this one before Frame
    // means it hears neither of the events queued around it.
    input.RemovePointerListener(id);
    input.InjectMouseMove({0.0f, 0.0f});
    runtime.Frame();
    // The copy of a touch still releases the button in the mouse state; being marked as
    // synthesized does not make the event ignored.
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(InputSystemTest, TouchesGoThroughTheirPhases) {
    std::vector<engine::PointerEvent> events;
    // The listener refers to the local vector and is not removed, so no frame may run once the
    // test body has ended.
    input.AddPointerListener([&](const engine::PointerEvent& e) { events.push_back(e); });
    input.InjectTouch(0, TouchPhase::Began, {100.0f, 200.0f});
    input.InjectTouch(1, TouchPhase::Began, {300.0f, 200.0f});
    runtime.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    input.InjectTouch(0, TouchPhase::Moved, {110.0f, 190.0f});
    runtime.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The change since the last position: 110 - 100 and 190 - 200.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(10.0f, -10.0f));
    // Finger 1 had no event this frame. It must move on from Began by itself, or it would look
    // like a new touch every frame.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    input.InjectTouch(0, TouchPhase::Ended, {110.0f, 190.0f});
    input.InjectTouch(1, TouchPhase::Canceled, {300.0f, 200.0f});
    runtime.Frame();
    // Ended and canceled touches are still listed for the frame in which they end, so the game can
    // see the final phase. They drop out in the next one.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    runtime.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);

    using T = engine::PointerEventType;
    std::vector<std::pair<T, int>> seen;
    for (const auto& e : events) {
        EXPECT_TRUE(e.isTouch);
        seen.emplace_back(e.type, e.pointerId);
    }
    // Five injected touch events give five pointer events, in the same order. The stationary frame
    // of finger 1 adds none, and a canceled touch arrives as Cancel instead of Up, so a listener
    // can tell it from a finished tap.
    EXPECT_EQ(seen, (std::vector<std::pair<T, int>>{{T::Down, 0}, {T::Down, 1}, {T::Move, 0}, {T::Up, 0}, {T::Cancel, 1}}));
}

TEST_F(InputSystemTest, WindowEventsReachListenersAndQuitEndsTheLoop) {
    // The quit request is static and outlives a single test, so it is cleared before and again at
    // the end.
    engine::Application::ResetQuitForTests();
    std::vector<engine::WindowEvent> events;
    // Registered first on purpose: the second listener is only reached if the exception is caught
    // around each listener and not around the whole round.
    input.AddWindowEventListener([](const engine::WindowEvent&) { throw std::runtime_error("listener bug"); });
    const int id = input.AddWindowEventListener([&](const engine::WindowEvent& e) { events.push_back(e); });
    input.InjectWindowEvent({engine::WindowEventType::Resized, 1280, 720});
    // Mutes the log just for the frame in which the listener throws.
    engine::services::Log::SetQuiet(true);
    runtime.Frame();
    engine::services::Log::SetQuiet(false);
    ASSERT_EQ(events.size(), 1u) << "a failing listener does not stop the others";
    EXPECT_EQ(events[0].width, 1280);
    EXPECT_FALSE(engine::Application::isQuitRequested());

    // Only the recording listener goes. The throwing one stays, so the next frame is muted as
    // well, and the quit request has to get through despite its exception.
    input.RemoveWindowEventListener(id);
    input.InjectWindowEvent({engine::WindowEventType::Quit, 0, 0});
    engine::services::Log::SetQuiet(true);
    runtime.Frame();
    engine::services::Log::SetQuiet(false);
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_EQ(events.size(), 1u);
    engine::Application::ResetQuitForTests();
}

TEST(Input, WithoutAnInputSystemEverythingReadsUntouched) {
    // A plain TEST with no Install, so the static Input calls have no system to ask. They answer
    // as if nothing were pressed, and GetTouch throws just as it does with an empty touch list.
    engine::Runtime runtime;
    runtime.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

}  // namespace

namespace {

// A rebound axis reads its new keys and controller inputs, and no longer its old ones;
// the stick always counts, with the dead zone the player set.
TEST_F(InputSystemTest, ReboundAxesFollowTheirNewKeysButtonsAndDeadZone) {
    // The order is keys toward -1, keys toward +1, controller inputs toward -1, controller inputs
    // toward +1, then the stick. The checks below show it: Q gives -1 and the right trigger gives
    // +1.
    input.SetAxisBinding("Horizontal", engine::AxisBinding{{KeyCode::Q}, {KeyCode::E},
                                                           {engine::ControllerInput::LeftShoulder},
                                                           {engine::ControllerInput::RightTrigger},
                                                           ControllerAxis::LeftX});
    // Left alone for the rest of the test. Each later reading would be off if the old key still
    // counted.
    input.InjectKey(KeyCode::LeftArrow, true);
    runtime.Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "the old key is unbound";
    input.InjectKey(KeyCode::Q, true);
    runtime.Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    input.InjectKey(KeyCode::Q, false);
    input.InjectControllerAxis(ControllerAxis::RightTrigger, 1.0f);
    runtime.Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // A trigger is an analog axis but also counts as an input that can be pressed, with a
    // one-frame edge like a button. That lets a controls menu pick it up through
    // firstControllerInputDown.
    EXPECT_TRUE(input.GetControllerInputDown(engine::ControllerInput::RightTrigger));
    EXPECT_EQ(input.firstControllerInputDown(), engine::ControllerInput::RightTrigger);
    // The trigger stays at 1 here, so only its press edge ends.
    runtime.Frame();
    EXPECT_FALSE(input.GetControllerInputDown(engine::ControllerInput::RightTrigger)) << "held, not pressed again";
    input.InjectControllerAxis(ControllerAxis::RightTrigger, 0.0f);
    input.InjectControllerButton(ControllerButton::DPadLeft, true);
    runtime.Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "the d-pad is unbound";

    // 0.3 of the stick is inside a 0.4 dead zone and outside the default one.
    input.InjectControllerAxis(ControllerAxis::LeftX, 0.3f);
    runtime.Frame();
    // With the default dead zone this is (0.3 - 0.19) / 0.76, about 0.14.
    EXPECT_GT(Input::GetAxisRaw("Horizontal"), 0.0f);
    input.SetStickDeadZone(0.4f);
    // No frame runs between setting the dead zone and this read, so the new value applies at once
    // to the stick position already held.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    input.SetStickDeadZone(7.0f);
    // The limit of 0.9 stays below the 0.95 at which a stick counts as full, so there is still
    // some travel left between them.
    EXPECT_FLOAT_EQ(input.stickDeadZone(), 0.9f) << "clamped";
}

TEST_F(InputSystemTest, RumbleRequestsAreKeptWithoutAController) {
    // False only says that nothing rumbled. The request is kept all the same, with its strengths
    // limited to 1, so it can be checked without hardware.
    EXPECT_FALSE(input.Rumble(0.5f, 2.0f, 200)) << "no controller takes it";
    ASSERT_EQ(input.rumbleRequests().size(), 1u);
    EXPECT_FLOAT_EQ(input.rumbleRequests().back().lowFrequency, 0.5f);
    EXPECT_FLOAT_EQ(input.rumbleRequests().back().highFrequency, 1.0f) << "clamped";
    EXPECT_EQ(input.rumbleRequests().back().milliseconds, 200);
    // With the request above, this makes six more than the limit. The list must stop at
    // kMaxRumbleRequests, or a long session would let it grow without end.
    for (std::size_t i = 0; i < InputSystem::kMaxRumbleRequests + 5; ++i) input.Rumble(0.1f, 0.1f, 10);
    EXPECT_EQ(input.rumbleRequests().size(), InputSystem::kMaxRumbleRequests);
    EXPECT_EQ(input.controllerFamily(), engine::ControllerFamily::Generic);
}

TEST(KeyNames, SavedNamesGoBothWaysAndPlayersReadSdlNames) {
    // Relies on the key values running from 0 without gaps and Count coming last. A key added
    // without a name, or with one already taken, fails here.
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(engine::KeyCodeFromString(engine::ToString(key)), key) << engine::ToString(key);
    }
    EXPECT_FALSE(engine::KeyCodeFromString("NoSuchKey"));
    // Display names are separate from saved ones: this key is saved as UpArrow but shown as Up.
    // Saved settings must keep using ToString, or KeyCodeFromString may not find the key again.
    EXPECT_EQ(engine::KeyDisplayName(KeyCode::UpArrow), "Up");
    EXPECT_EQ(engine::KeyDisplayName(KeyCode::LeftShift), "Left Shift");
    EXPECT_EQ(engine::KeyDisplayName(KeyCode::R), "R");
    EXPECT_EQ(engine::KeyDisplayName(KeyCode::None), "-");
    EXPECT_EQ(engine::ControllerInputFromString("LeftTrigger"), engine::ControllerInput::LeftTrigger);
    EXPECT_FALSE(engine::ControllerInputFromString("Turbo"));
    // One and the same input has a different label on each family's pad, so a label suits prompts
    // but cannot identify an input.
    EXPECT_STREQ(engine::ControllerInputLabel(engine::ControllerInput::A, engine::ControllerFamily::PlayStation), "Cross");
    EXPECT_STREQ(engine::ControllerInputLabel(engine::ControllerInput::A, engine::ControllerFamily::Nintendo), "B");
    EXPECT_STREQ(engine::ControllerInputLabel(engine::ControllerInput::RightTrigger, engine::ControllerFamily::Xbox), "RT");
}

TEST(ControllerNames, TellTheFamilyOfPadsSdlCannotType) {
    using engine::ControllerFamily;
    // The first row names no brand, so only the vendor number can decide it. The numbers are
    // hexadecimal and come in either case, as 054c and 057E show. A field cut short must give
    // Generic instead of being matched by its first digits.
    const std::pair<const char*, ControllerFamily> cases[] = {
        // Chrome's and Firefox's ids, by vendor.
        {"Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 09cc)", ControllerFamily::PlayStation},
        {"Pro Controller (STANDARD GAMEPAD Vendor: 057E Product: 2009)", ControllerFamily::Nintendo},
        {"054c-0ce6-Wireless Controller", ControllerFamily::PlayStation},
        {"045e-02ea-Controller", ControllerFamily::Xbox},
        // By words, whatever the case.
        {"Xbox 360 Controller (XInput STANDARD GAMEPAD)", ControllerFamily::Xbox},
        {"DualSense Wireless Controller", ControllerFamily::PlayStation},
        {"Nintendo Switch Joy-Con (L/R)", ControllerFamily::Nintendo},
        // An unknown vendor, a vendor field cut short, nothing at all.
        {"USB Gamepad (STANDARD GAMEPAD Vendor: 0079 Product: 0011)", ControllerFamily::Generic},
        {"Pad (Vendor: 05", ControllerFamily::Generic},
        {"0079-0011-Generic   USB  Joystick", ControllerFamily::Generic},
        {"", ControllerFamily::Generic},
    };
    for (const auto& [name, family] : cases) EXPECT_EQ(engine::ControllerFamilyFromName(name), family) << name;
}

}  // namespace
