/*
 * Converts key codes to their text names and back through one table indexed by the code's number,
 * so both directions agree.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
// A name's position is its code, so the list must follow KeyCode's order; a missing entry would
// still compile and leave a null pointer at the end.
constexpr std::array<const char*, static_cast<int>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash", "Backquote",
    "KeypadEnter", "KeypadPlus", "KeypadMinus",
};
}  // namespace

const char* ToString(KeyCode key) {
    const int i = static_cast<int>(key);
    if (i < 0 || i >= static_cast<int>(KeyCode::Count)) return "None";
    return kNames[static_cast<std::size_t>(i)];
}

std::optional<KeyCode> KeyCodeFromString(const std::string& name) {
    // Matching is exact and case-sensitive; "None" is found at index 0 and gives KeyCode::None,
    // not nullopt.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace engine
