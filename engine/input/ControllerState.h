#pragma once
// The game controller as the axes read it: the left stick, the triggers and the
// buttons, already in engine terms (stick +Y is pushed forward).

#include <array>

namespace engine {

enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class ControllerButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

struct ControllerState {
    bool connected = false;
    // Sticks in [-1, 1] (+X right, +Y forward), triggers in [0, 1]; raw, before dead zones.
    std::array<float, static_cast<int>(ControllerAxis::Count)> axes{};
    std::array<bool, static_cast<int>(ControllerButton::Count)> buttons{};

    float axis(ControllerAxis a) const { return axes[static_cast<std::size_t>(a)]; }
    bool button(ControllerButton b) const { return buttons[static_cast<std::size_t>(b)]; }
};

}  // namespace engine
