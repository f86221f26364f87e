#pragma once
// The runtime's input: at the start of every frame it applies the events of the frame
// (from SDL when an SDL window exists, and those injected by tests and bots), keeps
// key, mouse, touch and controller state with frame-based down/up flags, smooths the
// named axes and passes window and pointer events to their listeners. Game code reads
// it through Input.
//
// Screen positions are pixels from the window's top-left corner, +Y down.
// Named axes: "Horizontal" (A/D, left/right arrows, left stick X, d-pad) and
// "Vertical" (S/W, down/up arrows, left stick Y, d-pad, right trigger minus left
// trigger) by default; SetAxisBinding rebinds their keys and controller inputs (the
// stick always counts). Keys are smoothed (AxisSmoother); controller values are raw
// with a dead zone; of keyboard, controller and an injected axis value the largest
// magnitude wins.
//
// Rumble requests go to the SDL controller when there is one, and every request is
// also kept (the last kMaxRumbleRequests) so tests and the null backend see them.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/AxisSmoother.h"
#include "engine/input/ControllerState.h"
#include "engine/input/InputEvent.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

namespace engine {

class Runtime;
class SdlInputBackend;

// The keys and controller inputs that push a named axis to -1 and to +1.
struct AxisBinding {
    std::vector<KeyCode> negativeKeys;
    std::vector<KeyCode> positiveKeys;
    std::vector<ControllerInput> negativeInputs;
    std::vector<ControllerInput> positiveInputs;
    ControllerAxis stick = ControllerAxis::LeftX;  // the analogue stick axis that also drives it
};

// One vibration asked of the controller.
struct RumbleRequest {
    float lowFrequency = 0.0f;   // 0..1, the heavy motor
    float highFrequency = 0.0f;  // 0..1, the light motor
    int milliseconds = 0;
    bool delivered = false;      // a controller took it
};

enum class InputBackendKind {
    Null,  // only injected events (headless runs, tests, bots)
    Sdl,   // SDL keyboard, mouse, touch and game controllers, once SDL video is initialised
};

class InputSystem final : public Subsystem {
public:
    // Stick dead zone and the point where a stick or trigger counts as fully pushed;
    // between them the value is rescaled to 0..1.
    static constexpr float kStickDeadZone = 0.19f;  // the default; SetStickDeadZone changes it
    static constexpr float kTriggerDeadZone = 0.1f;
    static constexpr float kFullPush = 0.95f;

    explicit InputSystem(InputBackendKind backend = InputBackendKind::Null);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Adds an input system to the runtime, or returns the one it has.
    static InputSystem& Install(Runtime& runtime, InputBackendKind backend = InputBackendKind::Null);
    // The current runtime's input system, or nullptr.
    static InputSystem* Current();
    // The current runtime's input system, installing a null one when it has none.
    static InputSystem& Ensure();

    void BeginFrame() override;

    // Rebinds a named axis; an unknown name is logged and ignored.
    void SetAxisBinding(const std::string& name, AxisBinding binding);
    // The binding of a named axis, or nullptr.
    const AxisBinding* axisBinding(const std::string& name) const;
    // 0..0.9 of the stick's travel that reads as centred (clamped).
    void SetStickDeadZone(float deadZone);
    float stickDeadZone() const { return _stickDeadZone; }
    // A controller input's value 0..1 after the dead zones (the triggers' one).
    float GetControllerInput(ControllerInput input) const;
    // Pushed past half way this frame (a button pressed, a trigger squeezed).
    bool GetControllerInputDown(ControllerInput input) const;
    // The first key (in KeyCode order) pressed this frame, or None.
    KeyCode firstKeyDown() const;
    // The first controller input (in ControllerInput order) pressed this frame, or None.
    ControllerInput firstControllerInputDown() const;

    // Vibrates the controller (see the class comment); true when a controller took it.
    bool Rumble(float lowFrequency, float highFrequency, int milliseconds);
    const std::vector<RumbleRequest>& rumbleRequests() const { return _rumbles; }
    static constexpr std::size_t kMaxRumbleRequests = 64;
    // Whose labels the controller's buttons carry.
    ControllerFamily controllerFamily() const;

    // Named axes. An unknown name reads 0 (and is logged once).
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    // Keys: held now; pressed this frame; released this frame.
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    // Mouse buttons 0 left, 1 right, 2 middle; others read false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return _mousePosition; }  // pixels, top-left origin
    // Fingers down (and those lifted this frame), oldest first.
    const std::vector<Touch>& touches() const { return _touches; }
    const ControllerState& controller() const { return _controller; }
    // True when the controller was used last: a button pressed, a stick or trigger pushed
    // past half way, or a controller connected (a browser shows a pad at its first press)
    // after the last key, mouse button or touch; false again once it is gone. Hints name
    // that device's buttons.
    bool controllerLastUsed() const { return _controllerLastUsed; }

    // Listeners, called during BeginFrame in the order the events happened. The id
    // removes the listener. A listener's exception is reported and the others still run.
    using WindowListener = std::function<void(const WindowEvent&)>;
    using PointerListener = std::function<void(const PointerEvent&)>;
    int AddWindowEventListener(WindowListener listener);
    void RemoveWindowEventListener(int id);
    int AddPointerListener(PointerListener listener);
    void RemovePointerListener(int id);

    // Frame observers see every frame's events, device and injected alike, in the order
    // they are applied, just before they are (an input recorder). The id removes it.
    using FrameObserver = std::function<void(const std::vector<InputEvent>&)>;
    int AddFrameObserver(FrameObserver observer);
    void RemoveFrameObserver(int id);
    // While muted, the device's keys, pointers and controllers are dropped and only its
    // window events (resize, focus, close) pass: a replay drives the game, not the player.
    void SetDeviceInputMuted(bool muted) { _deviceInputMuted = muted; }
    bool deviceInputMuted() const { return _deviceInputMuted; }

    // What is held down (keys, buttons, fingers, the controller, smoothed axes and
    // injected axis values) as text, and back: a recording that starts mid-session
    // starts from it. Restore gives false and the reason for text that is not one.
    std::string SaveState() const;
    bool RestoreState(const std::string& text, std::string& error);

    // Scripted input for tests and bots. Events are applied at the start of the next
    // frame, in the order given: a key injected down before Frame() reads GetKeyDown in
    // that frame and GetKey until it is injected up.
    void Inject(InputEvent event);
    void InjectKey(KeyCode key, bool down);
    void InjectMouseMove(Vector2 position);
    void InjectMouseButton(int button, bool down, Vector2 position);
    void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    void InjectWindowEvent(const WindowEvent& event);
    // A controller value (connects a virtual controller): sticks -1..1, triggers 0..1.
    void InjectControllerAxis(ControllerAxis axis, float value);
    void InjectControllerButton(ControllerButton button, bool down);
    // A raw value for a named axis, combined like a controller and held until changed
    // (inject 0 to let go).
    void InjectAxis(const std::string& name, float value);

private:
    struct Axis {
        std::string name;
        AxisBinding binding;
        AxisSmoother smoother;
        float injected = 0.0f;
    };

    void StartFrame();
    void Apply(const InputEvent& event);
    void ApplyTouch(const InputEvent& event);
    void SendPointer(const PointerEvent& event);
    void SendWindow(const WindowEvent& event);
    int KeyDirection(const Axis& axis) const;
    float ControllerValue(const Axis& axis) const;
    const Axis* FindAxis(const std::string& name) const;
    Axis* FindAxis(const std::string& name);
    static std::size_t Index(KeyCode key);

    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, kKeys> _held{};
    std::array<bool, kKeys> _pressed{};
    std::array<bool, kKeys> _released{};
    std::array<bool, 3> _mouseHeld{};
    std::array<bool, 3> _mousePressed{};
    std::array<bool, 3> _mouseReleased{};
    Vector2 _mousePosition{};
    std::vector<Touch> _touches;
    ControllerState _controller;
    bool _controllerLastUsed = false;
    static constexpr std::size_t kControllerInputs = static_cast<std::size_t>(ControllerInput::None);
    std::array<bool, kControllerInputs> _padHeldBefore{};  // past half way at the end of the last frame
    std::vector<Axis> _axes;

    std::vector<InputEvent> _injected;
    std::unique_ptr<SdlInputBackend> _sdl;

    template <class Listener> struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry<WindowListener>> _windowListeners;
    std::vector<Entry<PointerListener>> _pointerListeners;
    std::vector<Entry<FrameObserver>> _frameObservers;
    bool _deviceInputMuted = false;
    float _stickDeadZone = kStickDeadZone;
    std::vector<RumbleRequest> _rumbles;
    int _nextListenerId = 1;
    mutable std::vector<std::string> _reportedUnknownAxes;
};

}  // namespace engine
