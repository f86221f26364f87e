/*
 * Gives controller inputs their saved names and printed labels, works out a pad's maker from its
 * name, and reads one input's current value from a ControllerState. The five text tables are
 * indexed by the number of a ControllerInput, and the button array by the same number, so both
 * enums and the tables must keep one order. None or a number outside the enum gets a fallback text
 * or 0 instead of an array read. The functions keep no state between calls.
 */
#include "engine/input/ControllerState.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// None stands last in ControllerInput, so its number is the count of real inputs: 12 buttons and 2
// triggers give 14. An input added after None would not be counted, and one added before it needs
// an entry in each table, or a null pointer is left there.
constexpr int kInputs = static_cast<int>(ControllerInput::None);

constexpr const char* kNames[kInputs] = {
    "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "LeftTrigger", "RightTrigger",
};

// Labels by family, in ControllerInput's order. SDL names the buttons by position
// (A is the bottom face button), so a Nintendo pad's bottom button reads "B".
constexpr const char* kXbox[kInputs] = {
    "A", "B", "X", "Y", "View", "Menu", "LB", "RB", "D-pad up", "D-pad down", "D-pad left", "D-pad right", "LT", "RT",
};
constexpr const char* kPlayStation[kInputs] = {
    "Cross", "Circle", "Square", "Triangle", "Share", "Options", "L1", "R1",
    "D-pad up", "D-pad down", "D-pad left", "D-pad right", "L2", "R2",
};
constexpr const char* kNintendo[kInputs] = {
    "B", "A", "Y", "X", "-", "+", "L", "R", "D-pad up", "D-pad down", "D-pad left", "D-pad right", "ZL", "ZR",
};
constexpr const char* kGeneric[kInputs] = {
    "A", "B", "X", "Y", "Back", "Start", "Left shoulder", "Right shoulder",
    "D-pad up", "D-pad down", "D-pad left", "D-pad right", "Left trigger", "Right trigger",
};

ControllerFamily FamilyOfVendor(const std::string& hex) {
    if (hex == "045e") return ControllerFamily::Xbox;         // Microsoft
    if (hex == "054c") return ControllerFamily::PlayStation;  // Sony
    if (hex == "057e") return ControllerFamily::Nintendo;
    return ControllerFamily::Generic;
}

bool IsHex(const std::string& text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                       text.begin() + static_cast<std::ptrdiff_t>(at + count),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// False for None as well, whose number equals kInputs and would index one past the tables.
bool Valid(ControllerInput input) {
    const int i = static_cast<int>(input);
    return i >= 0 && i < kInputs;
}

}  // namespace

const char* ToString(ControllerInput input) {
    return Valid(input) ? kNames[static_cast<int>(input)] : "None";
}

// The match is exact, case included. None is tested apart because kNames has no entry for it,
// which lets a caller tell a saved "None" from an unknown name.
std::optional<ControllerInput> ControllerInputFromString(const std::string& name) {
    if (name == "None") return ControllerInput::None;
    for (int i = 0; i < kInputs; ++i) {
        if (name == kNames[i]) return static_cast<ControllerInput>(i);
    }
    return std::nullopt;
}

const char* ControllerInputLabel(ControllerInput input, ControllerFamily family) {
    if (!Valid(input)) return "-";
    const int i = static_cast<int>(input);
    switch (family) {
        case ControllerFamily::Xbox: return kXbox[i];
        case ControllerFamily::PlayStation: return kPlayStation[i];
        case ControllerFamily::Nintendo: return kNintendo[i];
        case ControllerFamily::Generic: break;
    }
    // Reached for Generic, and for a family number outside the enum.
    return kGeneric[i];
}

ControllerFamily ControllerFamilyFromName(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Chrome: "Xbox 360 Controller (XInput STANDARD GAMEPAD Vendor: 045e Product: 028e)".
    const std::size_t vendor = lower.find("vendor: ");
    // The 8 skips "vendor: " itself. The search runs on the lowercased name, so hex digits such as
    // "045E" match too.
    if (vendor != std::string::npos && IsHex(lower, vendor + 8, 4)) {
        const ControllerFamily family = FamilyOfVendor(lower.substr(vendor + 8, 4));
        // An id of another maker does not settle it: the name may still hold a telling word, so
        // the search goes on.
        if (family != ControllerFamily::Generic) return family;
    }
    // Firefox: "054c-09cc-Wireless Controller".
    if (IsHex(lower, 0, 4) && lower.size() > 10 && lower[4] == '-' && IsHex(lower, 5, 4) && lower[9] == '-') {
        const ControllerFamily family = FamilyOfVendor(lower.substr(0, 4));
        if (family != ControllerFamily::Generic) return family;
    }
    const auto has = [&](const char* word) { return lower.find(word) != std::string::npos; };
    // Words come last because a vendor id is more exact: a name with vendor 054c that also says
    // "XInput" has already returned PlayStation.
    if (has("xbox") || has("xinput")) return ControllerFamily::Xbox;
    if (has("playstation") || has("dualshock") || has("dualsense") || has("ps3") || has("ps4") || has("ps5")) {
        return ControllerFamily::PlayStation;
    }
    if (has("nintendo") || has("joy-con") || has("switch pro")) return ControllerFamily::Nintendo;
    return ControllerFamily::Generic;
}

float ControllerState::value(ControllerInput input) const {
    switch (input) {
        case ControllerInput::LeftTrigger: return axis(ControllerAxis::LeftTrigger);
        case ControllerInput::RightTrigger: return axis(ControllerAxis::RightTrigger);
        case ControllerInput::None: return 0.0f;
        default: {
            const int i = static_cast<int>(input);
            // The first 12 inputs share their numbers with ControllerButton, so DPadUp is 8 in
            // both and reads buttons[8]. The triggers, 12 and 13, are handled above and never
            // reach this index.
            if (i < 0 || i >= static_cast<int>(ControllerButton::Count)) return 0.0f;
            return buttons[static_cast<std::size_t>(i)] ? 1.0f : 0.0f;
        }
    }
}

}  // namespace engine
