/*
 * Gives the text localizer on this object a key field and a controller field for each action, then
 * checks once per frame whether the text must be rebuilt. A change of the options revision or of
 * the device last used leads to a Refresh. The fields are functions that look the binding up when
 * called, so they need registering only once, in Awake.
 */
#include "game/ui/BoundKeysText.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/services/GameOptions.h"
#include "game/services/TextLocalizer.h"

using Tarnwick::ControlBindings;
using Tarnwick::GameOptions;

namespace {
std::string Capitals(std::string text) {
    // Taking each byte as unsigned char matters: toupper is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}
}  // namespace

std::string BoundKeysText::KeyLabel(ControlBindings::Action action) {
    return Capitals(engine::KeyDisplayName(GameOptions::Current().Controls.MainKey(action)));
}

std::string BoundKeysText::PadLabel(ControlBindings::Action action) {
    const engine::InputSystem* input = engine::InputSystem::Current();
    const engine::ControllerFamily family = input ? input->controllerFamily() : engine::ControllerFamily::Generic;
    return Capitals(engine::ControllerInputLabel(GameOptions::Current().Controls.Pad(action), family));
}

void BoundKeysText::Awake() {
    auto& localizer = Tarnwick::Localization::TextLocalizer::On(*gameObject());
    for (int a = 0; a < ControlBindings::kActions; ++a) {
        const auto action = static_cast<ControlBindings::Action>(a);
        const std::string name = ControlBindings::ActionName(action);
        localizer.Fields[name + "Key"] = [action] { return KeyLabel(action); };
        localizer.Fields[name + "Pad"] = [action] { return PadLabel(action); };
    }
}

void BoundKeysText::Update() {
    const engine::InputSystem* input = engine::InputSystem::Current();
    const bool pad = !PadPhrase.empty() && input && input->controllerLastUsed();
    // Returning below without a localizer leaves _revision and _showingPad untouched, so the
    // change is tried again next frame.
    if (_revision == GameOptions::Revision() && pad == _showingPad) return;  // most frames
    auto* localizer = GetComponent<Tarnwick::Localization::TextLocalizer>();
    if (!localizer) return;
    _revision = GameOptions::Revision();
    if (pad != _showingPad) {
        // Saved only when switching from keys to controller, while PhraseKey still holds the keys
        // phrase.
        if (!_showingPad) _keysPhrase = localizer->PhraseKey;
        localizer->PhraseKey = pad ? PadPhrase : _keysPhrase;
        _showingPad = pad;
    }
    localizer->Refresh();
}
