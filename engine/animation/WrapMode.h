#pragma once
// What a clip does when its play time passes its end.

namespace engine {

enum class WrapMode {
    Default,       // use the owning Animation's wrap mode (Once when that is Default too)
    Once,          // stop at the end; the end pose stays
    Loop,          // start again from the beginning
    ClampForever,  // hold the end pose and keep playing until stopped
};

}  // namespace engine
