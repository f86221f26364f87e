#pragma once
// Where a scene's play starts from, besides the saves: the runtime's clocks, the random
// generator's sequence and what the input holds down. The game loads its scene afresh
// for every run, so a kept replay holds one run: this state taken as the scene loads,
// the saves as they were then, and the input from there to the run's end. Playing it
// back sets the same state into a fresh runtime before the scene loads.

#include <map>
#include <string>

namespace engine {
class InputSystem;
class Runtime;
}  // namespace engine

namespace app {

class RunStart {
public:
    // Header values of a replay that starts now.
    static std::map<std::string, std::string> Capture(engine::Runtime& runtime, const engine::InputSystem& input);
    // Checks the values in `header` without changing anything; false and the reason.
    static bool Check(const std::map<std::string, std::string>& header, std::string& error);
    // Sets the state from `header` into `runtime` (on its manual clock) and `input`;
    // false and the reason when the header does not hold one.
    static bool Restore(const std::map<std::string, std::string>& header, engine::Runtime& runtime,
                        engine::InputSystem& input, std::string& error);
};

}  // namespace app
