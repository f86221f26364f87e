/*
 * Drains SDL's event queue and turns what it finds into engine InputEvents, appended in arrival
 * order. Pump does the polling and Translate converts one event at a time, dropping those the
 * engine has no use for. Impl keeps what must outlast a frame: the one open controller and the
 * slots that give fingers small ids. Mouse and touch positions both leave here as window pixels,
 * though SDL reports them in different units. Nothing is polled until SDL video is initialised.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/services/Log.h"

namespace engine {

namespace {

// Uses the key's meaning in the current layout, not its physical place. Keys without a mapping,
// such as the keypad digits, become None, which Translate drops.
KeyCode ToKeyCode(SDL_Keycode key) {
    // SDL's letter codes are consecutive, so the offset carries over as long as KeyCode keeps A to
    // Z in one run: SDLK_c is 2 past SDLK_a and gives A + 2, which is C. The digits and F1 to F12
    // below depend on the same layout.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_BACKQUOTE: return KeyCode::Backquote;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        default: return KeyCode::None;
    }
}

// SDL counts left, middle, right while the engine counts left, right, middle, so the last two swap
// places. Extra buttons give -1, which the caller must check.
int ToMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Returns false and leaves out untouched for buttons the engine doesn't model, such as the guide
// button and stick clicks.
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
    // The sign is already set to 1 here, so only the two Y axes have to change it. An unknown axis
    // returns false without writing out.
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

// State kept between calls to Pump. One controller is open at a time, and controller and
// controllerId are set and cleared together.
struct SdlInputBackend::Impl {
    bool startedControllers = false;
    SDL_GameController* controller = nullptr;
    SDL_JoystickID controllerId = -1;
    std::vector<SDL_FingerID> fingers;  // index = engine finger id; 0 marks a free slot
    std::vector<bool> fingerUsed;

    ~Impl() {
        // After SDL_Quit the controller is already gone and its handle dangles.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && controller) SDL_GameControllerClose(controller);
        // Shuts the subsystem down only if this object started it, and after the controller is
        // closed, because quitting would invalidate the handle.
        if (startedControllers && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Runs on each Pump but does its work once. Afterwards startedControllers means "we must shut
    // it down", so it stays false when the subsystem was already running.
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

    // Mouse events come in window units, which are larger than pixels on a high-DPI display. An
    // 800x600 window backed by 1600x1200 pixels gives a scale of 2, so a mouse at (100, 50) lands
    // on pixel (200, 100).
    static Vector2 PixelScale(Uint32 windowId) {
        SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
        if (!window) window = SDL_GetMouseFocus();
        if (!window) return {1.0f, 1.0f};
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        // A window without area would mean dividing by zero; a scale of 1 leaves the position as
        // it came.
        if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return {1.0f, 1.0f};
        return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
    }

    // Full window size in pixels, for resize events and for fingers. If the event names no known
    // window, the one with keyboard focus is used, then the one under the mouse.
    static Vector2 WindowPixels(Uint32 windowId) {
        SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
        if (!window) window = SDL_GetKeyboardFocus();
        if (!window) window = SDL_GetMouseFocus();
        if (!window) return {1.0f, 1.0f};
        int pw = 0, ph = 0;
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        return {static_cast<float>(pw), static_cast<float>(ph)};
    }

    // Maps SDL's arbitrary finger ids to small slot numbers that stay fixed while the finger is
    // down. The lowest free slot is reused: with fingers 0 and 1 down, lifting 0 makes the next
    // finger 0 again. Both vectors grow together and must keep the same length.
    int FingerIndex(SDL_FingerID finger, bool allocate) {
        for (std::size_t i = 0; i < fingers.size(); ++i) {
            // fingerUsed has to be checked too, since a released slot still holds its old SDL id.
            if (fingerUsed[i] && fingers[i] == finger) return static_cast<int>(i);
        }
        // A move or lift from a finger whose touch-down was not seen gets no slot, and Translate
        // drops it.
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

    // Takes a device index, which is valid only for opening. Does nothing while another controller
    // is open or when the joystick has no game controller mapping.
    void OpenController(int deviceIndex, std::vector<InputEvent>& out) {
        if (controller || !SDL_IsGameController(deviceIndex)) return;
        controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) return;
        // Later events identify the device by instance id rather than by index, so it is stored
        // for comparison.
        controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        InputEvent e;
        e.type = InputEvent::Type::ControllerConnection;
        e.down = true;
        out.push_back(e);
    }

    // Reports the disconnection, then looks for a replacement among the devices still attached.
    // With a second pad plugged in, out receives a disconnect followed by a connect.
    void CloseController(std::vector<InputEvent>& out) {
        if (!controller) return;
        SDL_GameControllerClose(controller);
        // Must be cleared before the loop below, because OpenController returns at once while a
        // controller is set.
        controller = nullptr;
        controllerId = -1;
        InputEvent e;
        e.type = InputEvent::Type::ControllerConnection;
        e.down = false;
        out.push_back(e);
        for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) OpenController(i, out);
    }

    // Appends to out, or returns without adding anything when the event is of no interest. The
    // fields of e that a case leaves alone keep their InputEvent defaults.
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
                    // SDL sends this for resizes by the user and by the program alike. The size is
                    // queried from the window because the event itself carries window units, not
                    // pixels.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        e.window.type = WindowEventType::Resized;
                        const Vector2 size = WindowPixels(ev.window.windowID);
                        e.window.width = static_cast<int>(size.x);
                        e.window.height = static_cast<int>(size.y);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_GAINED: e.window.type = WindowEventType::FocusGained; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: e.window.type = WindowEventType::FocusLost; break;
                    case SDL_WINDOWEVENT_MINIMIZED: e.window.type = WindowEventType::Minimized; break;
                    case SDL_WINDOWEVENT_RESTORED: e.window.type = WindowEventType::Restored; break;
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
                if (e.key != KeyCode::None) out.push_back(e);
                return;
            case SDL_MOUSEMOTION: {
                const Vector2 scale = PixelScale(ev.motion.windowID);
                e.type = InputEvent::Type::MouseMove;
                e.position = {static_cast<float>(ev.motion.x) * scale.x, static_cast<float>(ev.motion.y) * scale.y};
                // SDL can also produce mouse events from touches. The flag lets the receiver tell
                // them apart from a real mouse, so that one tap need not count twice.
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
                // Only a touch-down may claim a slot.
                const int id = FingerIndex(ev.tfinger.fingerId, down);
                if (id < 0) return;
                const Vector2 size = WindowPixels(ev.tfinger.windowID);
                e.type = InputEvent::Type::Touch;
                e.fingerId = id;
                // SDL gives finger positions as fractions of the window: (0.5, 0.25) in 1920x1080
                // pixels becomes (960, 270).
                e.position = {ev.tfinger.x * size.x, ev.tfinger.y * size.y};
                e.phase = down ? TouchPhase::Began : ev.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
                // Frees the slot once its id is in the event. A new finger later in the same batch
                // may get the same id, but its Began then follows this Ended.
                if (ev.type == SDL_FINGERUP) fingerUsed[static_cast<std::size_t>(id)] = false;
                out.push_back(e);
                return;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Here which is a device index, while in the removal event below it is an instance
                // id.
                OpenController(ev.cdevice.which, out);
                return;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Unplugging a controller that isn't the open one changes nothing.
                if (controller && ev.cdevice.which == controllerId) CloseController(out);
                return;
            case SDL_CONTROLLERAXISMOTION: {
                float sign = 1.0f;
                // Also fills in e.axis and sign when the axis is known.
                if (!controller || ev.caxis.which != controllerId || !ToControllerAxis(ev.caxis.axis, &e.axis, &sign)) {
                    return;
                }
                e.type = InputEvent::Type::ControllerAxis;
                // Scales SDL's 16-bit range to about -1..1 for sticks and 0..1 for triggers; 16384
                // gives roughly 0.5. No dead zone is applied here.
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

// Defined here because Impl is a complete type only in this file; destroying it closes the
// controller.
SdlInputBackend::~SdlInputBackend() = default;

// Adds to out without clearing it. Polling removes events from SDL's queue, so other code that
// polls will not see them.
void SdlInputBackend::Pump(std::vector<InputEvent>& out) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Done before polling, so that controllers already attached can be reported in the loop below.
    _impl->StartControllers();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) _impl->Translate(ev, out);
}

}  // namespace engine
