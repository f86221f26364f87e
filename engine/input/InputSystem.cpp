/*
 * Collects each frame's input from injected events and an optional SDL device into one batch,
 * shows the batch to frame observers, then applies it to the state that the query methods read.
 * BeginFrame runs once per frame and its order matters: edges and finished touches are cleared,
 * the queue is taken, the device is pumped, observers are called, events are applied, and the axis
 * smoothers step last. Keys, mouse, touches and controller share one "last used" flag and one
 * listener id counter. The held state can also be saved as JSON and restored between frames.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// NaN has to be caught first: it compares false with both bounds, so clamp would hand it back
// unchanged. Infinity becomes the largest finite float with the same sign.
float Finite(float value) {
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

// Works on any event type, because the position and value fields exist even where the type does
// not use them.
void KeepFinite(InputEvent& e) {
    e.position = {Finite(e.position.x), Finite(e.position.y)};
    e.value = Finite(e.value);
}

// 0 inside the dead zone, then rising to full at kFullPush, so a stick pushed all the
// way reads exactly 1 even when the hardware stops a little short.
float DeadZone(float v, float dead) {
    // Both NaN and infinity read as centred here, whereas Finite turns infinity into a huge
    // number.
    if (!std::isfinite(v)) return 0.0f;
    const float a = std::fabs(v);
    if (a <= dead) return 0.0f;
    // The dead zone is subtracted before scaling, so the result starts from 0 at its edge instead
    // of jumping. This needs dead to be below kFullPush, or the divisor is zero or negative.
    const float t = std::min(1.0f, (a - dead) / (InputSystem::kFullPush - dead));
    return std::copysign(t, v);
}

// Picks by magnitude and keeps the sign: 0.3 and -0.8 give -0.8. On a tie the first argument wins,
// so -1 and 1 give -1, and the order of arguments sets the priority.
float Larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

bool ValidButton(int button) { return button >= 0 && button < 3; }

}  // namespace

// The two axes made here are the only ones this code creates; SetAxisBinding changes their
// bindings but adds none. Pointers into _axes therefore stay valid after construction. With
// another backend than Sdl, _sdl stays null and input comes from the Inject methods alone, so each
// use of _sdl tests it first.
InputSystem::InputSystem(InputBackendKind backend) {
    using In = ControllerInput;
    _axes.push_back(Axis{"Horizontal",
                         AxisBinding{{KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow},
                                     {In::DPadLeft}, {In::DPadRight}, ControllerAxis::LeftX},
                         AxisSmoother{}, 0.0f});
    _axes.push_back(Axis{"Vertical",
                         AxisBinding{{KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow},
                                     {In::LeftTrigger, In::DPadDown}, {In::RightTrigger, In::DPadUp},
                                     ControllerAxis::LeftY},
                         AxisSmoother{}, 0.0f});
    if (backend == InputBackendKind::Sdl) _sdl = std::make_unique<SdlInputBackend>();
}

// Defined here, where SdlInputBackend.h is included, so the backend is a complete type when the
// unique_ptr deletes it.
InputSystem::~InputSystem() = default;

// One input system per runtime: when one is already there it is returned as it is and the backend
// argument has no effect.
InputSystem& InputSystem::Install(Runtime& runtime, InputBackendKind backend) {
    if (InputSystem* existing = runtime.GetSubsystem<InputSystem>()) return *existing;
    return *runtime.AddSubsystem(std::make_unique<InputSystem>(backend));
}

// Null both when no runtime is current and when the current one has no input system; Ensure
// installs one in the second case.
InputSystem* InputSystem::Current() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->GetSubsystem<InputSystem>() : nullptr;
}

InputSystem& InputSystem::Ensure() {
    if (InputSystem* system = Current()) return *system;
    return Install(Runtime::Current());
}

// Zero, negative and too large codes all map to slot 0, which callers treat as "no key". The
// result can therefore index the key arrays without another range check.
std::size_t InputSystem::Index(KeyCode key) {
    const int i = static_cast<int>(key);
    return (i > 0 && i < static_cast<int>(KeyCode::Count)) ? static_cast<std::size_t>(i) : 0;
}

// Ends the previous frame's one-frame facts while held keys, buttons and controller values carry
// over.
void InputSystem::StartFrame() {
    for (std::size_t i = 0; i < kControllerInputs; ++i) {
        // Has to happen before this frame's events are applied: GetControllerInputDown compares
        // this snapshot with the new values to find a fresh press.
        _padHeldBefore[i] = GetControllerInput(static_cast<ControllerInput>(i)) >= 0.5f;
    }
    _pressed.fill(false);
    _released.fill(false);
    _mousePressed.fill(false);
    _mouseReleased.fill(false);
    // A lifted or cancelled finger stays listed for the whole frame in which it ended, so the game
    // can see that phase, and is dropped only here, at the start of the next one.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void InputSystem::BeginFrame() {
    StartFrame();
    std::vector<InputEvent> events;
    // The queue is emptied before any callback runs, so an event injected by an observer or
    // listener waits for the next frame instead of growing the batch being walked.
    events.swap(_injected);
    if (_sdl) {
        // Marks where the device's events begin. With 2 injected and 3 pumped events, muting looks
        // only at indices 2 to 4 and the injected ones stay, which lets a replay drive the game
        // while the device is silent.
        const std::size_t injected = events.size();
        _sdl->Pump(events);
        if (_deviceInputMuted) {
            // Taken after Pump, since adding events may reallocate the vector and invalidate an
            // earlier iterator.
            const auto device = events.begin() + static_cast<std::ptrdiff_t>(injected);
            events.erase(std::remove_if(device, events.end(),
                                        [](const InputEvent& e) { return e.type != InputEvent::Type::Window; }),
                         events.end());
        }
    }
    // A value beyond float range (a stray device reading, a bot's overflow) is held in
    // range before anyone sees it: the game and a recorded log agree on it, and the log
    // stays readable (infinity and NaN have no JSON form).
    for (InputEvent& e : events) KeepFinite(e);
    const auto observers = _frameObservers;  // an observer may remove itself
    for (const auto& entry : observers) {
        try {
            // Observers get the whole batch before any of it is applied, so key and mouse queries
            // made here still show the held state from before these events. An exception is
            // reported and the remaining observers still run.
            entry.listener(events);
        } catch (...) {
            ReportException(std::current_exception(), "InputSystem frame observer");
        }
    }
    for (const InputEvent& e : events) Apply(e);
    const float dt = Time::unscaledDeltaTime();
    // Stepping after the batch lets a key pressed this frame move its axis in this frame. Only the
    // final held state counts: a key that went down and up within one batch gives direction 0,
    // though both its edges are set.
    for (Axis& axis : _axes) axis.smoother.Step(KeyDirection(axis), dt);
}

// Changes the state for one event and notifies listeners at once, so a listener sees the effect of
// earlier events in the batch but not of later ones.
void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::Key: {
            const std::size_t k = Index(e.key);
            if (k == 0) return;
            // Edges come from a change of the held state, so a repeated down event for a held key
            // sets nothing. Down then up in one batch sets both _pressed and _released and leaves
            // the key not held.
            if (e.down && !_held[k]) _pressed[k] = true;
            if (!e.down && _held[k]) _released[k] = true;
            _held[k] = e.down;
            // Only a press takes "last used" away from the controller; letting go of a key says
            // nothing about which device the player is using now.
            if (e.down) _controllerLastUsed = false;
            return;
        }
        case InputEvent::Type::MouseMove:
            _mousePosition = e.position;
            // A move made from a touch still updates the mouse position, but the touch event sends
            // its own pointer event and a second one would make listeners react twice.
            if (!e.synthesizedFromTouch) SendPointer({PointerEventType::Move, -1, false, e.position});
            return;
        case InputEvent::Type::MouseButton: {
            // The position is taken even when the button is not one of the three tracked ones.
            _mousePosition = e.position;
            if (!ValidButton(e.button)) return;
            const auto b = static_cast<std::size_t>(e.button);
            // A repeat of the present state makes no edge and no pointer event, so listeners get
            // alternating downs and ups for each button.
            if (e.down == _mouseHeld[b]) return;
            (e.down ? _mousePressed : _mouseReleased)[b] = true;
            _mouseHeld[b] = e.down;
            if (e.down) _controllerLastUsed = false;
            if (!e.synthesizedFromTouch) {
                // Mouse pointers have negative ids: button 0 gives -1, the same id that moves use,
                // and button 2 gives -3.
                SendPointer({e.down ? PointerEventType::Down : PointerEventType::Up, -1 - e.button, false, e.position});
            }
            return;
        }
        case InputEvent::Type::Touch:
            if (e.phase == TouchPhase::Began) _controllerLastUsed = false;
            ApplyTouch(e);
            return;
        case InputEvent::Type::Window:
            // Listeners hear of Quit before the application is told to quit.
            SendWindow(e.window);
            if (e.window.type == WindowEventType::Quit) Application::Quit();
            return;
        case InputEvent::Type::ControllerAxis: {
            // A negative enum value turns into a very large unsigned number, so the one comparison
            // below rejects both ends of the range.
            const auto a = static_cast<std::size_t>(e.axis);
            if (a >= _controller.axes.size()) return;
            const bool trigger = e.axis == ControllerAxis::LeftTrigger || e.axis == ControllerAxis::RightTrigger;
            const float v = std::isfinite(e.value) ? e.value : 0.0f;
            // Triggers rest at 0 and go one way, sticks go both ways, hence the two ranges.
            _controller.axes[a] = trigger ? std::clamp(v, 0.0f, 1.0f) : std::clamp(v, -1.0f, 1.0f);
            // Any axis or button event counts as a connection, so injected controller input works
            // without a connection event first.
            _controller.connected = true;
            // The half-way threshold keeps a slightly drifting stick from claiming "last used".
            // Returning to centre does not clear the flag.
            if (std::fabs(_controller.axes[a]) > 0.5f) _controllerLastUsed = true;
            return;
        }
        case InputEvent::Type::ControllerButton: {
            const auto b = static_cast<std::size_t>(e.controllerButton);
            if (b >= _controller.buttons.size()) return;
            _controller.buttons[b] = e.down;
            _controller.connected = true;
            if (e.down) _controllerLastUsed = true;
            return;
        }
        case InputEvent::Type::ControllerConnection:
            _controller = ControllerState{};  // a new controller starts centred, a lost one lets go
            _controller.connected = e.down;
            _controllerLastUsed = e.down;
            return;
        case InputEvent::Type::AxisOverride:
            if (Axis* axis = FindAxis(e.axisName)) {  // an unknown name is logged there
                // The value stays in force over later frames until another override replaces it;
                // injecting 0 ends it.
                axis->injected = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
            }
            return;
    }
}

// Keeps one entry per finger id and sends the matching pointer event after the entry is up to
// date.
void InputSystem::ApplyTouch(const InputEvent& e) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    PointerEvent pointer{PointerEventType::Move, e.fingerId, true, e.position};
    switch (e.phase) {
        case TouchPhase::Began:
            if (it == _touches.end()) {
                _touches.push_back(Touch{e.fingerId, e.position, {}, TouchPhase::Began});
            } else {  // down again before its lift was seen: treat as a fresh touch
                *it = Touch{e.fingerId, e.position, {}, TouchPhase::Began};
            }
            pointer.type = PointerEventType::Down;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (it == _touches.end()) return;  // a finger we never saw touch down
            // Adds up over the frame because several moves may arrive in one batch: from x 10 to
            // 14 and then to 20 gives a delta of 4 + 6 = 10. StartFrame sets it back to zero.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // A touch that began this frame keeps the phase Began even if it also moved, or the
            // game would never see it start.
            if (it->phase != TouchPhase::Began && e.phase == TouchPhase::Moved) it->phase = TouchPhase::Moved;
            // A stationary report refreshes the entry but tells pointer listeners nothing.
            if (e.phase == TouchPhase::Stationary) return;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (it == _touches.end()) return;
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // The entry is kept with its final phase; StartFrame removes it later.
            it->phase = e.phase;
            pointer.type = e.phase == TouchPhase::Ended ? PointerEventType::Up : PointerEventType::Cancel;
            break;
    }
    SendPointer(pointer);
}

// The loop walks a copy, so a listener removed by an earlier one during this event is still called
// once more, and one added now first hears the next event. A throwing listener does not stop the
// others.
void InputSystem::SendPointer(const PointerEvent& event) {
    const auto listeners = _pointerListeners;  // a listener may add or remove listeners
    for (const auto& entry : listeners) {
        try {
            entry.listener(event);
        } catch (...) {
            ReportException(std::current_exception(), "InputSystem pointer listener");
        }
    }
}

// Walks a copy and contains exceptions in the same way as SendPointer.
void InputSystem::SendWindow(const WindowEvent& event) {
    const auto listeners = _windowListeners;
    for (const auto& entry : listeners) {
        try {
            entry.listener(event);
        } catch (...) {
            ReportException(std::current_exception(), "InputSystem window listener");
        }
    }
}

// Gives -1, 0 or 1. Two keys of the same side count once and opposite sides cancel, so A with
// LeftArrow gives the same as A alone, and A with D gives 0.
int InputSystem::KeyDirection(const Axis& axis) const {
    auto any = [this](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return _held[Index(k)] && Index(k) != 0; });
    };
    return (any(axis.binding.positiveKeys) ? 1 : 0) - (any(axis.binding.negativeKeys) ? 1 : 0);
}

float InputSystem::ControllerValue(const Axis& axis) const {
    if (!_controller.connected) return 0.0f;
    auto strongest = [this](const std::vector<ControllerInput>& inputs) {
        float v = 0.0f;
        for (ControllerInput input : inputs) v = std::max(v, GetControllerInput(input));
        return v;
    };
    const float inputs = strongest(axis.binding.positiveInputs) - strongest(axis.binding.negativeInputs);
    return Larger(DeadZone(_controller.axis(axis.binding.stick), _stickDeadZone), inputs);
}

// Only triggers pass through a dead zone here; stick axes get theirs in ControllerValue.
float InputSystem::GetControllerInput(ControllerInput input) const {
    if (!_controller.connected) return 0.0f;
    const bool trigger = input == ControllerInput::LeftTrigger || input == ControllerInput::RightTrigger;
    const float v = _controller.value(input);
    return trigger ? DeadZone(v, kTriggerDeadZone) : v;
}

// An unknown name changes nothing beyond the logged error.
void InputSystem::SetAxisBinding(const std::string& name, AxisBinding binding) {
    if (Axis* axis = FindAxis(name)) axis->binding = std::move(binding);
}

// The pointer leads into the live axis, so a later SetAxisBinding shows through it. Null for an
// unknown name.
const AxisBinding* InputSystem::axisBinding(const std::string& name) const {
    const Axis* axis = FindAxis(name);
    return axis ? &axis->binding : nullptr;
}

// A value that is not finite restores the default. The upper limit of 0.9 leaves some stick travel
// to scale.
void InputSystem::SetStickDeadZone(float deadZone) {
    _stickDeadZone = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.9f) : kStickDeadZone;
}

// True when the input was below half at the start of the frame and is at or above it now. Nothing
// is consumed, so repeated calls in one frame agree. The threshold must match the one in
// StartFrame, or a held input could count as newly pressed.
bool InputSystem::GetControllerInputDown(ControllerInput input) const {
    const auto i = static_cast<std::size_t>(input);
    return i < kControllerInputs && !_padHeldBefore[i] && GetControllerInput(input) >= 0.5f;
}

// When several inputs go down in the same frame, the lowest enum value wins.
ControllerInput InputSystem::firstControllerInputDown() const {
    for (std::size_t i = 0; i < kControllerInputs; ++i) {
        if (GetControllerInputDown(static_cast<ControllerInput>(i))) return static_cast<ControllerInput>(i);
    }
    return ControllerInput::None;
}

// Starts at 1 because slot 0 stands for no key. With several presses in one frame the lowest key
// code wins, not the earliest press.
KeyCode InputSystem::firstKeyDown() const {
    for (std::size_t k = 1; k < kKeys; ++k) {
        if (_pressed[k]) return static_cast<KeyCode>(k);
    }
    return KeyCode::None;
}

bool InputSystem::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    RumbleRequest request{std::clamp(lowFrequency, 0.0f, 1.0f), std::clamp(highFrequency, 0.0f, 1.0f),
                          std::max(0, milliseconds), false};
    // While device input is muted the device does not rumble either, and the request is still
    // recorded as not delivered.
    if (_sdl && !_deviceInputMuted) request.delivered = _sdl->Rumble(lowFrequency, highFrequency, milliseconds);
    // The list is bounded: at kMaxRumbleRequests the oldest entry makes room for the new one.
    if (_rumbles.size() >= kMaxRumbleRequests) _rumbles.erase(_rumbles.begin());
    _rumbles.push_back(request);
    return request.delivered;
}

ControllerFamily InputSystem::controllerFamily() const {
    return _sdl ? _sdl->family() : ControllerFamily::Generic;
}

// Returns null for an unknown name and logs it once per name, since a game may ask for the same
// axis every frame. The list of reported names changes even in this const method.
const InputSystem::Axis* InputSystem::FindAxis(const std::string& name) const {
    for (const Axis& a : _axes) {
        if (a.name == name) return &a;
    }
    if (std::find(_reportedUnknownAxes.begin(), _reportedUnknownAxes.end(), name) == _reportedUnknownAxes.end()) {
        _reportedUnknownAxes.push_back(name);
        services::Log::Error("input: no axis named '" + name + "'; it reads 0");
    }
    return nullptr;
}

// Casting const away is valid because this overload is only reached on a non-const object.
InputSystem::Axis* InputSystem::FindAxis(const std::string& name) {
    return const_cast<Axis*>(static_cast<const InputSystem*>(this)->FindAxis(name));
}

// The strongest of smoothed keys, controller and override wins, sign included: 0.4, -0.7 and 0
// give -0.7. On equal magnitude the keys come first, then the controller.
float InputSystem::GetAxis(const std::string& name) const {
    const Axis* axis = FindAxis(name);
    if (!axis) return 0.0f;
    return Larger(Larger(axis->smoother.value(), ControllerValue(*axis)), axis->injected);
}

// Differs from GetAxis only in the keys, which count as -1, 0 or 1 at once without smoothing.
// Controller and override values remain fractional.
float InputSystem::GetAxisRaw(const std::string& name) const {
    const Axis* axis = FindAxis(name);
    if (!axis) return 0.0f;
    return Larger(Larger(static_cast<float>(KeyDirection(*axis)), ControllerValue(*axis)), axis->injected);
}

bool InputSystem::GetKey(KeyCode key) const { return Index(key) != 0 && _held[Index(key)]; }
bool InputSystem::GetKeyDown(KeyCode key) const { return Index(key) != 0 && _pressed[Index(key)]; }
bool InputSystem::GetKeyUp(KeyCode key) const { return Index(key) != 0 && _released[Index(key)]; }

// Mouse buttons count as keys here; controller buttons and touches do not.
bool InputSystem::anyKey() const {
    return std::find(_held.begin(), _held.end(), true) != _held.end() ||
           std::find(_mouseHeld.begin(), _mouseHeld.end(), true) != _mouseHeld.end();
}

bool InputSystem::anyKeyDown() const {
    return std::find(_pressed.begin(), _pressed.end(), true) != _pressed.end() ||
           std::find(_mousePressed.begin(), _mousePressed.end(), true) != _mousePressed.end();
}

// An unknown button number reads as not held instead of indexing outside the array; the two edge
// queries below do the same.
bool InputSystem::GetMouseButton(int button) const {
    return ValidButton(button) && _mouseHeld[static_cast<std::size_t>(button)];
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return ValidButton(button) && _mousePressed[static_cast<std::size_t>(button)];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return ValidButton(button) && _mouseReleased[static_cast<std::size_t>(button)];
}

// All three listener kinds draw ids from one counter, so an id is unique across them and passing
// it to the wrong Remove method matches nothing.
int InputSystem::AddWindowEventListener(WindowListener listener) {
    const int id = _nextListenerId++;
    _windowListeners.push_back({id, std::move(listener)});
    return id;
}

void InputSystem::RemoveWindowEventListener(int id) {
    std::erase_if(_windowListeners, [id](const auto& e) { return e.id == id; });
}

int InputSystem::AddPointerListener(PointerListener listener) {
    const int id = _nextListenerId++;
    _pointerListeners.push_back({id, std::move(listener)});
    return id;
}

void InputSystem::RemovePointerListener(int id) {
    std::erase_if(_pointerListeners, [id](const auto& e) { return e.id == id; });
}

int InputSystem::AddFrameObserver(FrameObserver observer) {
    const int id = _nextListenerId++;
    _frameObservers.push_back({id, std::move(observer)});
    return id;
}

void InputSystem::RemoveFrameObserver(int id) {
    std::erase_if(_frameObservers, [id](const auto& e) { return e.id == id; });
}

// Only queues the event: queries change when the next BeginFrame applies it. Injected events keep
// their order and come before the device's events of that frame.
void InputSystem::Inject(InputEvent event) { _injected.push_back(std::move(event)); }

void InputSystem::InjectKey(KeyCode key, bool down) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = key;
    e.down = down;
    Inject(e);
}

void InputSystem::InjectMouseMove(Vector2 position) {
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.position = position;
    Inject(e);
}

// The position is applied along with the button, so no separate move is needed first.
void InputSystem::InjectMouseButton(int button, bool down, Vector2 position) {
    InputEvent e;
    e.type = InputEvent::Type::MouseButton;
    e.button = button;
    e.down = down;
    e.position = position;
    Inject(e);
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    InputEvent e;
    e.type = InputEvent::Type::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    Inject(e);
}

// An injected Quit takes the same path as a real one and quits the application.
void InputSystem::InjectWindowEvent(const WindowEvent& event) {
    InputEvent e;
    e.type = InputEvent::Type::Window;
    e.window = event;
    Inject(e);
}

// The value may be out of range here; Apply limits it to the range of that axis.
void InputSystem::InjectControllerAxis(ControllerAxis axis, float value) {
    InputEvent e;
    e.type = InputEvent::Type::ControllerAxis;
    e.axis = axis;
    e.value = value;
    Inject(e);
}

void InputSystem::InjectControllerButton(ControllerButton button, bool down) {
    InputEvent e;
    e.type = InputEvent::Type::ControllerButton;
    e.controllerButton = button;
    e.down = down;
    Inject(e);
}

void InputSystem::InjectAxis(const std::string& name, float value) {
    InputEvent e;
    e.type = InputEvent::Type::AxisOverride;
    e.axisName = name;
    e.value = value;
    Inject(e);
}

}  // namespace engine

namespace engine {

// Writes what lasts across frames. Press and release edges and events still waiting in the queue
// are not included, so this belongs between frames with an empty queue.
std::string InputSystem::SaveState() const {
    using nlohmann::json;
    json keys = json::array();
    for (std::size_t i = 0; i < kKeys; ++i) {
        // Only held keys are written, as slot numbers, which ties the saved text to the numbering
        // of KeyCode.
        if (_held[i]) keys.push_back(i);
    }
    json touches = json::array();
    for (const Touch& t : _touches) {
        touches.push_back({t.fingerId, t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y,
                           static_cast<int>(t.phase)});
    }
    json buttons = json::array();
    for (std::size_t i = 0; i < _controller.buttons.size(); ++i) {
        if (_controller.buttons[i]) buttons.push_back(i);
    }
    json axes = json::array();
    // The smoother's raw value is saved, so a half-risen axis continues from where it was instead
    // of starting again.
    for (const Axis& axis : _axes) axes.push_back({axis.name, axis.smoother.rawValue(), axis.injected});
    const json state = {{"keys", keys},
                        {"mouse", _mouseHeld},
                        {"mousePosition", {_mousePosition.x, _mousePosition.y}},
                        {"touches", touches},
                        {"pad", {{"connected", _controller.connected}, {"axes", _controller.axes}, {"buttons", buttons},
                                 {"lastUsed", _controllerLastUsed}}},
                        {"axes", axes}};
    return state.dump();
}

bool InputSystem::RestoreState(const std::string& text, std::string& error) {
    using nlohmann::json;
    // Read whole into copies first: a bad state leaves the input as it was.
    std::array<bool, kKeys> held{};
    std::array<bool, 3> mouse{};
    Vector2 mousePosition{};
    std::vector<Touch> touches;
    ControllerState controller;
    bool controllerLastUsed = false;
    // Axis values wait here with pointers to their targets until the whole text has been read.
    std::vector<std::pair<Axis*, std::pair<float, float>>> axes;
    try {
        const json state = json::parse(text);
        // Refuses any index outside the target array before it is used. A negative number such as
        // -1 converts to a huge unsigned value and is refused too.
        auto index = [](const json& value, std::size_t count) {
            const std::size_t i = value.get<std::size_t>();
            if (i >= count) throw std::out_of_range("an index out of range");
            return i;
        };
        for (const json& key : state.at("keys")) held[index(key, kKeys)] = true;
        mouse = state.at("mouse").get<std::array<bool, 3>>();
        mousePosition = {state.at("mousePosition").at(0).get<float>(), state.at("mousePosition").at(1).get<float>()};
        for (const json& t : state.at("touches")) {
            Touch touch;
            touch.fingerId = t.at(0).get<int>();
            touch.position = {t.at(1).get<float>(), t.at(2).get<float>()};
            touch.deltaPosition = {t.at(3).get<float>(), t.at(4).get<float>()};
            // The range check comes before the cast, so no phase beyond Canceled gets in.
            touch.phase = static_cast<TouchPhase>(index(t.at(5), static_cast<std::size_t>(TouchPhase::Canceled) + 1));
            touches.push_back(touch);
        }
        const json& pad = state.at("pad");
        controller.connected = pad.at("connected").get<bool>();
        controller.axes = pad.at("axes").get<decltype(controller.axes)>();
        for (const json& b : pad.at("buttons")) controller.buttons[index(b, controller.buttons.size())] = true;
        controllerLastUsed = pad.value("lastUsed", false);  // absent from older replays
        for (const json& a : state.at("axes")) {
            Axis* axis = FindAxis(a.at(0).get<std::string>());
            // A state naming an axis this system lacks is refused as a whole, not restored in
            // part.
            if (!axis) throw std::out_of_range("no axis named " + a.at(0).dump());
            axes.push_back({axis, {a.at(1).get<float>(), a.at(2).get<float>()}});
        }
    } catch (const std::exception& e) {
        // Malformed JSON, missing fields, wrong types and the range errors thrown above all end up
        // here, before any member was assigned.
        error = std::string("the input state is not one: ") + e.what();
        return false;
    }
    _held = held;
    // Edges are cleared so that a key held in the restored state does not read as pressed or
    // released in this frame.
    _pressed.fill(false);
    _released.fill(false);
    _mouseHeld = mouse;
    _mousePressed.fill(false);
    _mouseReleased.fill(false);
    _mousePosition = mousePosition;
    _touches = std::move(touches);
    // The next StartFrame takes its snapshot from this state, so a button held in it does not
    // count as newly pressed in that frame.
    _controller = controller;
    _controllerLastUsed = controllerLastUsed;
    for (auto& [axis, values] : axes) {
        axis->smoother.SetRawValue(values.first);
        axis->injected = values.second;
    }
    return true;
}

}  // namespace engine
