#pragma once
// What happened to the game window (InputSystem::AddWindowEventListener).

namespace engine {

enum class WindowEventType {
    Quit,         // the user closed the window or the system asks the game to end
    Resized,      // new size in width and height
    FocusGained,
    FocusLost,
    Minimized,
    Restored,
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    int width = 0;   // pixels, for Resized
    int height = 0;  // pixels, for Resized
};

}  // namespace engine
