/*
 * Fills, edits, saves and restores the table of inputs per action. A table starts from Defaults()
 * or from FromJson(), which checks the saved names and fills gaps from the defaults; AssignKey and
 * AssignPad then change one place at a time and trade with whichever place held the input before.
 * ApplyTo hands the steering and pedal rows to the engine's axes as freshly built lists, so a
 * later change reaches those axes only when ApplyTo runs again. None marks an empty place and is
 * the one value that may stand in several places at once.
 */
#include "game/services/ControlBindings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/input/InputSystem.h"
#include "game/services/TextLocalizer.h"

namespace Tarnwick {

namespace {

using engine::ControllerInput;
using engine::KeyCode;
using Action = ControlBindings::Action;
using Localization::Phrase;

struct ActionInfo {
    const char* name;
    const char* phrase;
};
// Indexed by the numeric value of Action, so the rows must stay in the order of the enum. The
// first string is also the member name in the saved JSON: renaming one makes FromJson treat older
// saved entries as an unknown action.
constexpr ActionInfo kActionInfo[ControlBindings::kActions] = {
    {"SteerLeft", Phrase("STEER LEFT")}, {"SteerRight", Phrase("STEER RIGHT")},
    {"Accelerate", Phrase("ACCELERATE")}, {"Brake", Phrase("BRAKE AND REVERSE")},
    {"Pause", Phrase("PAUSE")},           {"Restart", Phrase("RESTART")},
    {"Screenshot", Phrase("SCREENSHOT")},
};

// Leaves out empty slots, so the axis gets a list of zero to two real keys and never None.
std::vector<KeyCode> KeysOf(const ControlBindings& b, Action action) {
    std::vector<KeyCode> keys;
    for (int slot = 0; slot < ControlBindings::kKeySlots; ++slot) {
        if (b.Key(action, slot) != KeyCode::None) keys.push_back(b.Key(action, slot));
    }
    return keys;
}

std::vector<ControllerInput> PadsOf(const ControlBindings& b, Action action) {
    if (b.Pad(action) == ControllerInput::None) return {};
    return {b.Pad(action)};
}

}  // namespace

ControlBindings ControlBindings::Defaults() {
    ControlBindings b;
    // Writes straight into the table without the checks of AssignKey, so the rows below must
    // themselves be free of duplicates and of reserved inputs. FromJson relies on that when it
    // fills gaps from them.
    auto set = [&](Action a, KeyCode k0, KeyCode k1, ControllerInput pad) { b._bindings[Index(a)] = {{k0, k1}, pad}; };
    set(Action::SteerLeft, KeyCode::LeftArrow, KeyCode::A, ControllerInput::DPadLeft);
    set(Action::SteerRight, KeyCode::RightArrow, KeyCode::D, ControllerInput::DPadRight);
    set(Action::Accelerate, KeyCode::UpArrow, KeyCode::W, ControllerInput::RightTrigger);
    set(Action::Brake, KeyCode::DownArrow, KeyCode::S, ControllerInput::LeftTrigger);
    set(Action::Pause, KeyCode::Escape, KeyCode::None, ControllerInput::Start);
    set(Action::Restart, KeyCode::R, KeyCode::None, ControllerInput::None);
    set(Action::Screenshot, KeyCode::F12, KeyCode::None, ControllerInput::None);
    return b;
}

// Count and a slot outside 0 to 1 read as None instead of indexing past the arrays, so callers can
// loop or pass a "no action" value without a check of their own.
KeyCode ControlBindings::Key(Action action, int slot) const {
    if (action == Action::Count || slot < 0 || slot >= kKeySlots) return KeyCode::None;
    return _bindings[Index(action)].keys[static_cast<std::size_t>(slot)];
}

ControllerInput ControlBindings::Pad(Action action) const {
    return action == Action::Count ? ControllerInput::None : _bindings[Index(action)].pad;
}

// The first slot can be empty while the second is bound, for example after AssignKey put None into
// slot 0, so both are tried in order.
KeyCode ControlBindings::MainKey(Action action) const {
    for (int slot = 0; slot < kKeySlots; ++slot) {
        if (Key(action, slot) != KeyCode::None) return Key(action, slot);
    }
    return KeyCode::None;
}

// Both AssignKey and FromJson ask here, so a key added to this list is refused from the player and
// from the saved file alike. It must then not appear in Defaults() either.
bool ControlBindings::IsReservedKey(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::F11;
}

bool ControlBindings::IsReservedPad(ControllerInput input) {
    return input == ControllerInput::A || input == ControllerInput::B;
}

// Refused also covers Count and a slot out of range, not just reserved keys. Assigning None clears
// the slot and skips the search below, since None in another slot is no conflict.
ControlBindings::Assignment ControlBindings::AssignKey(Action action, int slot, KeyCode key) {
    if (action == Action::Count || slot < 0 || slot >= kKeySlots) return {Outcome::Refused};
    if (IsReservedKey(key)) return {Outcome::Refused};
    // A reference into the table: the trade below writes through it and through `other`, so the
    // old key has to be copied to the other place before `target` is overwritten.
    KeyCode& target = _bindings[Index(action)].keys[static_cast<std::size_t>(slot)];
    if (target == key) return {Outcome::Unchanged};
    if (key != KeyCode::None) {
        for (int a = 0; a < kActions; ++a) {
            for (KeyCode& other : _bindings[static_cast<std::size_t>(a)].keys) {
                if (other != key) continue;
                // With the defaults, giving Brake's slot 0 the key W leaves Accelerate with
                // UpArrow and DownArrow, and the result names Accelerate. If `target` was empty,
                // the other place becomes empty: R assigned to Pause's slot 1 leaves Restart
                // without a key. One match is enough, as a key has at most one holder.
                other = target;  // the two trade places
                if (static_cast<Action>(a) == action) {
                    // The same action's other slot: after the trade it holds the old key.
                    target = key;
                    return {Outcome::Swapped, action};
                }
                target = key;
                return {Outcome::Swapped, static_cast<Action>(a)};
            }
        }
    }
    target = key;
    return {Outcome::Assigned};
}

// Works like AssignKey, but with a single place per action the former holder found by the loop is
// a different action: the case of the same place has already returned Unchanged.
ControlBindings::Assignment ControlBindings::AssignPad(Action action, ControllerInput input) {
    if (action == Action::Count || IsReservedPad(input)) return {Outcome::Refused};
    ControllerInput& target = _bindings[Index(action)].pad;
    if (target == input) return {Outcome::Unchanged};
    if (input != ControllerInput::None) {
        for (int a = 0; a < kActions; ++a) {
            ControllerInput& other = _bindings[static_cast<std::size_t>(a)].pad;
            if (other != input) continue;
            other = target;
            target = input;
            return {Outcome::Swapped, static_cast<Action>(a)};
        }
    }
    target = input;
    return {Outcome::Assigned};
}

// Empty slots are written as well, so the list has two entries and a key keeps its slot number
// when it is read back.
nlohmann::json ControlBindings::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    for (int a = 0; a < kActions; ++a) {
        const Binding& b = _bindings[static_cast<std::size_t>(a)];
        nlohmann::json keys = nlohmann::json::array();
        for (KeyCode k : b.keys) keys.push_back(engine::ToString(k));
        json[kActionInfo[a].name] = {{"keys", keys}, {"pad", engine::ToString(b.pad)}};
    }
    return json;
}

// Works in two passes: the first takes valid inputs from the file into an empty table, the second
// fills the places not marked in `given`. The caller gets a usable table whatever the file holds,
// with one warning for each entry turned down.
ControlBindings ControlBindings::FromJson(const nlohmann::json& json, std::vector<std::string>& warnings) {
    const ControlBindings defaults = Defaults();
    if (!json.is_object()) {
        warnings.push_back("controls: not an object; the default keys are kept");
        return defaults;
    }
    // What the file gives goes in first; every place it does not give (a missing action,
    // a name that is not a key) takes its default, unless the file gave that input to
    // another action.
    ControlBindings b;
    // Index 0 and 1 are the key slots and index 2 is the pad. A mark means that the file has
    // settled this place, even if it ends up empty.
    std::array<std::array<bool, kKeySlots + 1>, kActions> given{};  // the key slots, then the pad
    auto keyUsed = [&](KeyCode key) {
        for (const Binding& binding : b._bindings) {
            if (std::find(binding.keys.begin(), binding.keys.end(), key) != binding.keys.end()) return true;
        }
        return false;
    };
    auto padUsed = [&](ControllerInput input) {
        return std::any_of(b._bindings.begin(), b._bindings.end(), [&](const Binding& x) { return x.pad == input; });
    };
    // nlohmann's default object type iterates in sorted key order, not in file order. When two
    // actions claim one input, the alphabetically first gets it: Brake wins over SteerLeft.
    for (const auto& [name, entry] : json.items()) {
        int a = 0;
        while (a < kActions && name != kActionInfo[a].name) ++a;
        if (a == kActions) {
            warnings.push_back("controls: unknown action '" + name + "' ignored");
            continue;
        }
        if (!entry.is_object()) {
            warnings.push_back("controls: " + name + " is not an object; its default keys are kept");
            continue;
        }
        Binding& binding = b._bindings[static_cast<std::size_t>(a)];
        if (const auto keys = entry.find("keys"); keys != entry.end() && !keys->is_array()) {
            warnings.push_back("controls: " + name + ".keys is not a list; its default keys are kept");
        } else if (keys != entry.end()) {
            // A list shorter than two leaves the remaining slots unmarked, so they may take their
            // defaults; entries past the second are ignored without a warning.
            for (int slot = 0; slot < kKeySlots && slot < static_cast<int>(keys->size()); ++slot) {
                const nlohmann::json& value = (*keys)[static_cast<std::size_t>(slot)];
                // A value that is not a string ends up as nullopt, just like an unknown name, so
                // both give the same warning and leave the slot to its default.
                const auto key = value.is_string() ? engine::KeyCodeFromString(value.get<std::string>()) : std::nullopt;
                if (!key) {
                    warnings.push_back("controls: unknown key " + value.dump() + " for " + name + "; ignored");
                } else if (IsReservedKey(*key)) {
                    warnings.push_back("controls: " + name + " cannot use " + engine::ToString(*key) +
                                       " (the menus need it); ignored");
                } else if (*key != KeyCode::None && keyUsed(*key)) {
                    warnings.push_back("controls: " + std::string(engine::ToString(*key)) + " is bound twice; " +
                                       name + " does not get it");
                    // Marked although nothing was stored: the slot stays empty instead of falling
                    // back to its default. An unknown or reserved key is not marked and does fall
                    // back.
                    given[static_cast<std::size_t>(a)][static_cast<std::size_t>(slot)] = true;
                } else {
                    binding.keys[static_cast<std::size_t>(slot)] = *key;
                    // An explicit None arrives here too, since the duplicate test skips it. The
                    // mark preserves a slot the player left empty on purpose of the saved file.
                    given[static_cast<std::size_t>(a)][static_cast<std::size_t>(slot)] = true;
                }
            }
        }
        if (const auto pad = entry.find("pad"); pad != entry.end()) {
            const auto input = pad->is_string() ? engine::ControllerInputFromString(pad->get<std::string>())
                                                : std::nullopt;
            if (!input) {
                warnings.push_back("controls: unknown controller button " + pad->dump() + " for " + name + "; ignored");
            } else if (IsReservedPad(*input)) {
                warnings.push_back("controls: " + name + " cannot use " + engine::ToString(*input) +
                                   " (the menus need it); ignored");
            } else if (*input != ControllerInput::None && padUsed(*input)) {
                warnings.push_back("controls: " + std::string(engine::ToString(*input)) + " is bound twice; " + name +
                                   " does not get it");
                given[static_cast<std::size_t>(a)][kKeySlots] = true;
            } else {
                binding.pad = *input;
                given[static_cast<std::size_t>(a)][kKeySlots] = true;
            }
        }
    }
    // Must run after the whole file has been read, because a default may only be used if no action
    // in the file claimed it. If the file holds just Pause with the key R, Restart finds its
    // default R taken and stays without a key, while SteerLeft still gets LeftArrow and A.
    for (std::size_t a = 0; a < b._bindings.size(); ++a) {
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(kKeySlots); ++slot) {
            const KeyCode key = defaults._bindings[a].keys[slot];
            if (!given[a][slot] && !keyUsed(key)) b._bindings[a].keys[slot] = key;
        }
        const ControllerInput pad = defaults._bindings[a].pad;
        if (!given[a][kKeySlots] && !padUsed(pad)) b._bindings[a].pad = pad;
    }
    return b;
}

// The arguments are positional: SteerLeft and Brake fill the first key list and the first pad
// list, SteerRight and Accelerate the second ones. Exchanging a pair in only one of the two places
// would make keys and controller disagree on direction.
void ControlBindings::ApplyTo(engine::InputSystem& input) const {
    input.SetAxisBinding("Horizontal", engine::AxisBinding{KeysOf(*this, Action::SteerLeft),
                                                           KeysOf(*this, Action::SteerRight),
                                                           PadsOf(*this, Action::SteerLeft),
                                                           PadsOf(*this, Action::SteerRight),
                                                           engine::ControllerAxis::LeftX});
    input.SetAxisBinding("Vertical", engine::AxisBinding{KeysOf(*this, Action::Brake),
                                                         KeysOf(*this, Action::Accelerate),
                                                         PadsOf(*this, Action::Brake),
                                                         PadsOf(*this, Action::Accelerate),
                                                         engine::ControllerAxis::LeftY});
}

const char* ControlBindings::ActionName(Action action) {
    return action == Action::Count ? "None" : kActionInfo[Index(action)].name;
}

const char* ControlBindings::ActionPhrase(Action action) {
    return action == Action::Count ? "" : kActionInfo[Index(action)].phrase;
}

// Compares slot by slot, so the same two keys in exchanged slots count as different.
bool ControlBindings::operator==(const ControlBindings& other) const {
    for (std::size_t a = 0; a < _bindings.size(); ++a) {
        if (_bindings[a].keys != other._bindings[a].keys || _bindings[a].pad != other._bindings[a].pad) return false;
    }
    return true;
}

}  // namespace Tarnwick
