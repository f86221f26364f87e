#pragma once
// Puts a freshly filled field into the localized phrase of the text on the same object.

#include "engine/core/GameObject.h"
#include "game/services/TextLocalizer.h"

namespace Tarnwick::UI {

inline void RefreshLocalizedText(engine::GameObject& object) {
    if (auto* localizer = object.GetComponent<Localization::TextLocalizer>()) localizer->Refresh();
}

}  // namespace Tarnwick::UI
