#pragma once
// The keys and controller inputs bound to the game's actions: two keys and one
// controller input per action, remappable by the player and saved with the options.
// Assigning a key already bound elsewhere swaps the two bindings, so nothing is ever
// bound twice; the keys and buttons the menus need to work (Enter and the controller's
// A to confirm, B to go back, F11 for full screen) are refused. The steering and pedal
// actions feed the engine's named axes; the others are read as presses (GameControls).

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/ControllerState.h"
#include "engine/input/KeyCode.h"

namespace engine {
class InputSystem;
}

namespace Tarnwick {

class ControlBindings {
public:
    enum class Action : int { SteerLeft, SteerRight, Accelerate, Brake, Pause, Restart, Screenshot, Count };
    static constexpr int kActions = static_cast<int>(Action::Count);
    static constexpr int kKeySlots = 2;  // a main key and a second one per action

    struct Binding {
        std::array<engine::KeyCode, kKeySlots> keys{engine::KeyCode::None, engine::KeyCode::None};
        engine::ControllerInput pad = engine::ControllerInput::None;
    };

    // Arrows and WASD, Escape, R and F12; the d-pad, the triggers and Start.
    static ControlBindings Defaults();

    engine::KeyCode Key(Action action, int slot) const;
    engine::ControllerInput Pad(Action action) const;
    // The first key bound to the action (None when it has none).
    engine::KeyCode MainKey(Action action) const;
    const Binding& Get(Action action) const { return _bindings[Index(action)]; }

    enum class Outcome {
        Assigned,   // the slot was free of conflicts
        Swapped,    // the input was bound elsewhere; that place now holds this slot's old input
        Unchanged,  // the slot already held it
        Refused,    // a key or button the menus need
    };
    struct Assignment {
        Outcome outcome = Outcome::Assigned;
        Action other = Action::Count;  // Swapped: the action that gave the input up
    };
    Assignment AssignKey(Action action, int slot, engine::KeyCode key);
    Assignment AssignPad(Action action, engine::ControllerInput input);

    static bool IsReservedKey(engine::KeyCode key);
    static bool IsReservedPad(engine::ControllerInput input);

    // Saved as {"SteerLeft": {"keys": ["LeftArrow", "A"], "pad": "DPadLeft"}, ...}.
    nlohmann::json ToJson() const;
    // Starts from the defaults and takes what the object gives; an unknown action, key or
    // button name is ignored with a line in `warnings`, and so is an entry that would bind
    // an input twice or a reserved one.
    static ControlBindings FromJson(const nlohmann::json& json, std::vector<std::string>& warnings);

    // Binds the named axes "Horizontal" and "Vertical" to the steering and pedal actions.
    void ApplyTo(engine::InputSystem& input) const;

    // The saved name ("SteerLeft") and the English label ("STEER LEFT", a phrase).
    static const char* ActionName(Action action);
    static const char* ActionPhrase(Action action);

    bool operator==(const ControlBindings& other) const;

private:
    static std::size_t Index(Action action) { return static_cast<std::size_t>(action); }
    std::array<Binding, kActions> _bindings{};
};

}  // namespace Tarnwick
