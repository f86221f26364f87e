#pragma once
// What a path lookup does with a distance beyond either end of the path.

namespace engine {

enum class EndOfPathInstruction : int {
    Loop = 0,     // wraps round to the other end (a closed path simply goes on round)
    Reverse = 1,  // runs back and forth between the two ends
    Stop = 2,     // stays at the end it passed
};

}  // namespace engine
