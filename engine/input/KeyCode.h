#pragma once
// The keys the game and its tools can ask about, named as in other game engines.
// Letters and digits are the characters printed on the key (the keyboard layout's),
// the rest are the keys themselves.

#include <optional>
#include <string>

namespace engine {

enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Backquote,
    KeypadEnter, KeypadPlus, KeypadMinus,
    Count  // not a key: the number of key codes
};

// "A", "UpArrow", "F5"...; "None" for codes out of range.
const char* ToString(KeyCode key);
// The code of a ToString name; nothing for an unknown one.
std::optional<KeyCode> KeyCodeFromString(const std::string& name);
// What the player reads on the key, in SDL's words ("Up", "Left Shift", "R"); "-" for None.
std::string KeyDisplayName(KeyCode key);

}  // namespace engine
