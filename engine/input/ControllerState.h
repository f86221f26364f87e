#pragma once
// The game controller as the axes read it: the left stick, the triggers and the
// buttons, already in engine terms (stick +Y is pushed forward).

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class ControllerButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

// A button or trigger an action can be bound to: the buttons in ControllerButton's
// order, then the two triggers.
enum class ControllerInput {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    LeftTrigger, RightTrigger,
    None,  // bound to nothing
};

// Which maker's labels the controller's buttons carry (the same positions, other names).
enum class ControllerFamily { Generic, Xbox, PlayStation, Nintendo };

// The family a controller's name tells, for pads SDL cannot type by their USB ids (a
// browser's gamepads, many third-party pads): the maker's vendor id as browsers write it
// ("... Vendor: 054c Product: 09cc)" or "054c-09cc-..."), else words such as "Xbox",
// "DualSense" or "Joy-Con". Generic when the name tells nothing.
ControllerFamily ControllerFamilyFromName(const std::string& name);

// "A", "LeftTrigger", ... as saved in settings; "None" for None. FromString gives
// nothing for an unknown name.
const char* ToString(ControllerInput input);
std::optional<ControllerInput> ControllerInputFromString(const std::string& name);
// The label printed on the controller for that family ("Cross", "LT", "ZR"...).
const char* ControllerInputLabel(ControllerInput input, ControllerFamily family);

struct ControllerState {
    bool connected = false;
    // Sticks in [-1, 1] (+X right, +Y forward), triggers in [0, 1]; raw, before dead zones.
    std::array<float, static_cast<int>(ControllerAxis::Count)> axes{};
    std::array<bool, static_cast<int>(ControllerButton::Count)> buttons{};

    float axis(ControllerAxis a) const { return axes[static_cast<std::size_t>(a)]; }
    bool button(ControllerButton b) const { return buttons[static_cast<std::size_t>(b)]; }
    // 0..1: a button 0 or 1, a trigger raw; None reads 0.
    float value(ControllerInput input) const;
};

}  // namespace engine
