/*
 * Turns SDL's event queue into the engine's InputEvents and sends vibration the other way, to the
 * one controller it keeps open. Pump drains the queue and hands each event to Impl::Translate,
 * which appends an engine event or drops what has no counterpart. Device arrivals and removals
 * pass through the same path, and the controller they open or close is the state that button and
 * axis filtering, Rumble and family all read. Positions leave here in window pixels, whatever
 * units SDL used. Nothing is read until SDL video is initialised.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// The keys beyond the letter, digit and function-key runs, both ways.
struct KeyPair {
    SDL_Keycode sdl;
    KeyCode key;
};
// Searched from the top in both directions, so an SDL key or a KeyCode listed twice would only
// ever match its first row.
constexpr KeyPair kKeyPairs[] = {
    {SDLK_SPACE, KeyCode::Space},       {SDLK_RETURN, KeyCode::Return},       {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},           {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},     {SDLK_HOME, KeyCode::Home},           {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},     {SDLK_PAGEDOWN, KeyCode::PageDown},   {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},    {SDLK_LEFT, KeyCode::LeftArrow},      {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},  {SDLK_RSHIFT, KeyCode::RightShift},   {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LALT, KeyCode::LeftAlt},       {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_MINUS, KeyCode::Minus},       {SDLK_EQUALS, KeyCode::Equals},       {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},     {SDLK_SLASH, KeyCode::Slash},         {SDLK_BACKQUOTE, KeyCode::Backquote},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_KP_MINUS, KeyCode::KeypadMinus},
};

// Letters, digits and F1 to F12 are consecutive in both SDL and KeyCode, so an offset from the
// start of the run is enough: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2, which is C.
// Reordering those runs in KeyCode would break this and ToSdlKey.
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    for (const KeyPair& pair : kKeyPairs) {
        if (pair.sdl == key) return pair.key;
    }
    return KeyCode::None;
}

// The inverse of ToKeyCode, used for display names. KeyCode::F5 is 4 past F1 and gives SDLK_F1 +
// 4; None and Count match no run or row and give SDLK_UNKNOWN.
SDL_Keycode ToSdlKey(KeyCode key) {
    const int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return SDLK_a + (k - static_cast<int>(KeyCode::A));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return SDLK_0 + (k - static_cast<int>(KeyCode::Alpha0));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return SDLK_F1 + (k - static_cast<int>(KeyCode::F1));
    for (const KeyPair& pair : kKeyPairs) {
        if (pair.key == key) return pair.sdl;
    }
    return SDLK_UNKNOWN;
}

// SDL numbers the buttons left, middle, right, while the engine uses 0 left, 1 right, 2 middle, so
// subtracting one would swap the last two. Extra buttons give -1, which Translate drops.
int ToMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// On false, *out is left untouched and the caller must drop the event; the guide button and stick
// clicks end up there.
bool ToControllerButton(Uint8 button, ControllerButton* out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: *out = ControllerButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: *out = ControllerButton::B; return true;
        case SDL_CONTROLLER_BUTTON_X: *out = ControllerButton::X; return true;
        case SDL_CONTROLLER_BUTTON_Y: *out = ControllerButton::Y; return true;
        case SDL_CONTROLLER_BUTTON_BACK: *out = ControllerButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: *out = ControllerButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: *out = ControllerButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: *out = ControllerButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: *out = ControllerButton::DPadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: *out = ControllerButton::DPadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: *out = ControllerButton::DPadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: *out = ControllerButton::DPadRight; return true;
        default: return false;
    }
}

// SDL stick Y grows downward; the engine's grows forward.
bool ToControllerAxis(Uint8 axis, ControllerAxis* out, float* sign) {
    *sign = 1.0f;
    // Only the two Y axes flip. Triggers rest at 0 and grow when squeezed, so they keep the
    // positive sign.
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: *out = ControllerAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: *out = ControllerAxis::LeftY; *sign = -1.0f; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: *out = ControllerAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: *out = ControllerAxis::RightY; *sign = -1.0f; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: *out = ControllerAxis::LeftTrigger; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: *out = ControllerAxis::RightTrigger; return true;
        default: return false;
    }
}

}  // namespace

// The SDL state behind the backend: at most one open controller, and a table that gives SDL's
// arbitrary finger ids small, reusable numbers.
struct SdlInputBackend::Impl {
    // True only while this object is the one that initialised the controller subsystem, and so the
    // one that must shut it down.
    bool startedControllers = false;
    SDL_GameController* controller = nullptr;
    // SDL's instance id, which stays with the device while it is connected; it is not the device
    // index used to open it. -1 when no controller is open.
    SDL_JoystickID controllerId = -1;
    // Kept from opening until closing: the browser rumble finds its pad by it, and family falls
    // back on it.
    std::string controllerName;
    std::vector<SDL_FingerID> fingers;  // index = engine finger id; 0 marks a free slot
    // Runs parallel to fingers and decides whether a slot is taken. A freed slot keeps its old SDL
    // id, so a match on the id alone is not enough.
    std::vector<bool> fingerUsed;

    ~Impl() {
        // After SDL_Quit the controller is already gone and its handle dangles.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && controller) SDL_GameControllerClose(controller);
        // Comes after the close, since the handle belongs to the subsystem. A subsystem started
        // elsewhere is left running for its owner.
        if (startedControllers && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Called by each Pump. Once this object has started the subsystem, the first check makes
    // further calls return at once.
    void StartControllers() {
        if (startedControllers) return;
        startedControllers = true;
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            startedControllers = false;  // someone else owns it
        } else if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            services::Log::Warning(std::string("input: no game controller support: ") + SDL_GetError());
            startedControllers = false;
        }
        // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
    }

    // The ratio of drawable pixels to SDL's window units, which differ on high-DPI displays. An
    // 800x600 window backed by 1600x1200 pixels gives {2, 2}, so a mouse at (100, 50) becomes
    // (200, 100).
    static Vector2 PixelScale(Uint32 windowId) {
        SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
        // An event may carry window id 0 or name a window that is already gone; the window under
        // the mouse then stands in.
        if (!window) window = SDL_GetMouseFocus();
        if (!window) return {1.0f, 1.0f};
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        // Guards the division below against a zero-sized window; a scale of 1 leaves the
        // coordinates as SDL gave them.
        if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return {1.0f, 1.0f};
        return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
    }

    // The full pixel size, for resizes and for touches, whose SDL coordinates are fractions of the
    // window. Tries the event's window, then the one with keyboard focus, then the one under the
    // mouse.
    static Vector2 WindowPixels(Uint32 windowId) {
        SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
        if (!window) window = SDL_GetKeyboardFocus();
        if (!window) window = SDL_GetMouseFocus();
        if (!window) return {1.0f, 1.0f};
        int pw = 0, ph = 0;
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        return {static_cast<float>(pw), static_cast<float>(ph)};
    }

    // Finds the engine id of an SDL finger; with allocate it takes the lowest free slot, or adds
    // one. With fingers 0 and 1 down, lifting 0 and touching again gives the new finger 0, while
    // the other keeps 1. Returns -1 for an unknown finger when not allocating.
    int FingerIndex(SDL_FingerID finger, bool allocate) {
        for (std::size_t i = 0; i < fingers.size(); ++i) {
            if (fingerUsed[i] && fingers[i] == finger) return static_cast<int>(i);
        }
        if (!allocate) return -1;
        for (std::size_t i = 0; i < fingers.size(); ++i) {
            if (!fingerUsed[i]) {
                fingers[i] = finger;
                fingerUsed[i] = true;
                return static_cast<int>(i);
            }
        }
        fingers.push_back(finger);
        fingerUsed.push_back(true);
        return static_cast<int>(fingers.size() - 1);
    }

    // deviceIndex is a position in SDL's current device list, not an instance id. While a
    // controller is open, further ones are ignored here; CloseController looks for them once the
    // first is gone.
    void OpenController(int deviceIndex, std::vector<InputEvent>& out) {
        if (controller || !SDL_IsGameController(deviceIndex)) return;
        controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) {
            services::Log::Warning(std::string("input: the game controller could not be opened: ") + SDL_GetError());
            return;
        }
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
        controllerId = SDL_JoystickInstanceID(joystick);
        // The device's own name: a browser's pads all share the layout name "Standard Gamepad".
        const char* name = SDL_JoystickName(joystick);
        controllerName = name ? name : "";
        services::Log::Info("input: game controller '" + controllerName + "' connected");
        InputEvent e;
        e.type = InputEvent::Type::ControllerConnection;
        e.down = true;
        out.push_back(e);
    }

    // Forgets the controller and reports the disconnection before trying the remaining devices. If
    // another pad takes over, the receiver therefore sees down = false followed by down = true, in
    // that order, within the same batch.
    void CloseController(std::vector<InputEvent>& out) {
        if (!controller) return;
        SDL_GameControllerClose(controller);
        controller = nullptr;
        controllerId = -1;
        controllerName.clear();
        InputEvent e;
        e.type = InputEvent::Type::ControllerConnection;
        e.down = false;
        out.push_back(e);
        // Stops at the first device that opens; those without a controller layout, or that fail to
        // open, leave controller null and the search goes on.
        for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) OpenController(i, out);
    }

    // Appends at most one event, except when a removed controller is replaced by another. Every
    // case returns by itself, and e starts out fresh on each call, so fields a case doesn't set
    // keep their defaults.
    void Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
        InputEvent e;
        switch (ev.type) {
            case SDL_QUIT:
                e.type = InputEvent::Type::Window;
                e.window.type = WindowEventType::Quit;
                out.push_back(e);
                return;
            case SDL_WINDOWEVENT: {
                e.type = InputEvent::Type::Window;
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        e.window.type = WindowEventType::Resized;
                        // Asks for the size in pixels instead of using the event's own numbers,
                        // which are in window units, so that it agrees with the pointer positions.
                        const Vector2 size = WindowPixels(ev.window.windowID);
                        e.window.width = static_cast<int>(size.x);
                        e.window.height = static_cast<int>(size.y);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_GAINED: e.window.type = WindowEventType::FocusGained; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: e.window.type = WindowEventType::FocusLost; break;
                    case SDL_WINDOWEVENT_MINIMIZED: e.window.type = WindowEventType::Minimized; break;
                    case SDL_WINDOWEVENT_RESTORED: e.window.type = WindowEventType::Restored; break;
                    // Other window events, such as moved or exposed, return before the push below.
                    default: return;
                }
                out.push_back(e);
                return;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (ev.key.repeat) return;  // held keys are state, not new presses
                e.type = InputEvent::Type::Key;
                e.key = ToKeyCode(ev.key.keysym.sym);
                e.down = ev.type == SDL_KEYDOWN;
                // Keys without a KeyCode are dropped, so None never goes out as a key press.
                if (e.key != KeyCode::None) out.push_back(e);
                return;
            case SDL_MOUSEMOTION: {
                const Vector2 scale = PixelScale(ev.motion.windowID);
                e.type = InputEvent::Type::MouseMove;
                e.position = {static_cast<float>(ev.motion.x) * scale.x, static_cast<float>(ev.motion.y) * scale.y};
                // SDL can also report a finger as a mouse, under this special device id. The flag
                // lets the receiver tell such copies from a real mouse, since the same contact
                // arrives as a touch too.
                e.synthesizedFromTouch = ev.motion.which == SDL_TOUCH_MOUSEID;
                out.push_back(e);
                return;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                e.button = ToMouseButton(ev.button.button);
                if (e.button < 0) return;
                const Vector2 scale = PixelScale(ev.button.windowID);
                e.type = InputEvent::Type::MouseButton;
                e.down = ev.type == SDL_MOUSEBUTTONDOWN;
                e.position = {static_cast<float>(ev.button.x) * scale.x, static_cast<float>(ev.button.y) * scale.y};
                e.synthesizedFromTouch = ev.button.which == SDL_TOUCH_MOUSEID;
                out.push_back(e);
                return;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const bool down = ev.type == SDL_FINGERDOWN;
                // Only a touch-down may claim a slot; a move or lift of a finger whose start was
                // not seen gets -1 and is dropped.
                const int id = FingerIndex(ev.tfinger.fingerId, down);
                if (id < 0) return;
                const Vector2 size = WindowPixels(ev.tfinger.windowID);
                e.type = InputEvent::Type::Touch;
                e.fingerId = id;
                // SDL gives 0..1 across the window: x = 0.25 in a window 1920 pixels wide becomes
                // 480.
                e.position = {ev.tfinger.x * size.x, ev.tfinger.y * size.y};
                e.phase = down ? TouchPhase::Began : ev.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
                // Frees the slot only after id has been read, so the Ended event still carries it,
                // while a later touch-down, even in the same batch, may reuse it.
                if (ev.type == SDL_FINGERUP) fingerUsed[static_cast<std::size_t>(id)] = false;
                out.push_back(e);
                return;
            }
            // SDL sends this for every joystick, and for those with a controller layout
            // SDL_CONTROLLERDEVICEADDED as well, so opening is left to that case.
            case SDL_JOYDEVICEADDED:
                if (!SDL_IsGameController(ev.jdevice.which)) {
                    // Said once per arrival, so a player knows why the pad does nothing.
                    const char* name = SDL_JoystickNameForIndex(ev.jdevice.which);
                    services::Log::Warning(std::string("input: '") + (name ? name : "?") +
                                           "' has no game controller layout and is not used");
                }
                return;
            case SDL_CONTROLLERDEVICEADDED:
                OpenController(ev.cdevice.which, out);
                return;
            case SDL_CONTROLLERDEVICEREMOVED:
                // In a removal event, which is an instance id, whereas in the arrival event above
                // it is a device index. Comparing it with controllerId keeps the removal of some
                // other pad from closing ours.
                if (controller && ev.cdevice.which == controllerId) CloseController(out);
                return;
            case SDL_CONTROLLERAXISMOTION: {
                float sign = 1.0f;
                // The device is checked first, so other pads never reach the conversion, which
                // writes straight into e.axis.
                if (!controller || ev.caxis.which != controllerId || !ToControllerAxis(ev.caxis.axis, &e.axis, &sign)) {
                    return;
                }
                e.type = InputEvent::Type::ControllerAxis;
                // Scales SDL's 16-bit value to the engine's range without a dead zone: a left
                // stick pushed fully forward reads -32767 on Y and, with sign -1, becomes 1.0.
                e.value = sign * static_cast<float>(ev.caxis.value) / 32767.0f;
                out.push_back(e);
                return;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (!controller || ev.cbutton.which != controllerId ||
                    !ToControllerButton(ev.cbutton.button, &e.controllerButton)) {
                    return;
                }
                e.type = InputEvent::Type::ControllerButton;
                e.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
                out.push_back(e);
                return;
            default:
                return;
        }
    }
};

SdlInputBackend::SdlInputBackend() : _impl(std::make_unique<Impl>()) {}

// Defined here because destroying _impl needs the complete Impl type, which only this source file
// has.
SdlInputBackend::~SdlInputBackend() = default;

// Appends to out without clearing it, in the order SDL queued the events. It empties the whole SDL
// queue, so other code polling SDL afterwards would not see these events. Controllers are started
// before the polling, so that pads already plugged in can show up in the same call.
void SdlInputBackend::Pump(std::vector<InputEvent>& out) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    _impl->StartControllers();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) _impl->Translate(ev, out);
}

// True means the request was accepted by the controller's interface, not that the motors were
// felt. Strengths are clamped to 0..1 and a negative duration becomes 0.
bool SdlInputBackend::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    SDL_GameController* pad = _impl->controller;
#ifdef __EMSCRIPTEN__
    // SDL's browser pads cannot rumble; the Gamepad API's actuator can. The pad is the one
    // of the controller's name (the ids compared with their spaces collapsed, as SDL
    // collapses them), or the only one connected.
    if (!pad) return false;
    // The arguments after the script are $0 to $3: name, duration, strong motor, weak motor.
    // playEffect finishes later, so 1 only says that it was called; its failure is swallowed to
    // avoid an unhandled promise rejection. With several pads and no name match nothing is chosen,
    // rather than shaking the wrong one.
    return EM_ASM_INT(
               {
                   function collapsed(id) { return id.split(' ').filter(function(w) { return w; }).join(' '); }
                   var name = collapsed(UTF8ToString($0));
                   var pads = Array.prototype.filter.call(navigator.getGamepads ? navigator.getGamepads() : [],
                                                          function(p) { return p && p.connected; });
                   var named = pads.filter(function(p) { return collapsed(p.id) === name; });
                   var target = named.length ? named[0] : pads.length == 1 ? pads[0] : null;
                   if (!target || !target.vibrationActuator || !target.vibrationActuator.playEffect) return 0;
                   target.vibrationActuator
                       .playEffect('dual-rumble', {startDelay: 0, duration: $1, strongMagnitude: $2, weakMagnitude: $3})
                       .catch(function() {});
                   return 1;
               },
               _impl->controllerName.c_str(), std::max(0, milliseconds), std::clamp(lowFrequency, 0.0f, 1.0f),
               std::clamp(highFrequency, 0.0f, 1.0f)) != 0;
#else
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // The query exists only from SDL 2.0.18; with an older SDL, the result of the rumble call
    // below decides alone.
    if (pad && !SDL_GameControllerHasRumble(pad)) return false;
#endif
    if (!pad) return false;
    // Maps 0..1 onto SDL's 16-bit strength; 0.5 gives 32767, the fraction being cut off. Clamping
    // first keeps the conversion to Uint16 in range.
    auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    return SDL_GameControllerRumble(pad, strength(lowFrequency), strength(highFrequency),
                                    static_cast<Uint32>(std::max(0, milliseconds))) == 0;
#endif
}

// SDL's own detection comes first; a type not listed here is judged by the device name. Without an
// open controller the answer is Generic.
ControllerFamily SdlInputBackend::family() const {
    SDL_GameController* pad = _impl->controller;
    if (!pad) return ControllerFamily::Generic;
    switch (SDL_GameControllerGetType(pad)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return ControllerFamily::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return ControllerFamily::PlayStation;
#if SDL_VERSION_ATLEAST(2, 24, 0)
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
#endif
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return ControllerFamily::Nintendo;
        default: return ControllerFamilyFromName(_impl->controllerName);
    }
}

// Lives here because it needs SDL's key names. A key that SDL has no name for yields an empty
// string and is shown as "-", the same as None. The result is copied at once, as SDL may reuse its
// buffer on the next call.
std::string KeyDisplayName(KeyCode key) {
    const SDL_Keycode sdl = ToSdlKey(key);
    const char* name = sdl == SDLK_UNKNOWN ? "" : SDL_GetKeyName(sdl);
    return name && *name ? std::string(name) : std::string("-");
}

}  // namespace engine
