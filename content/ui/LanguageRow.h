#pragma once
// The language toggles, in the main menu (a shortcut) and on the options panel's
// language page.

#include "engine/math/Types.h"

namespace engine {
class GameObject;
}

namespace content::ui {

// A row of the six language toggles centred at `position` (canvas units from the
// middle of `parent`).
void AddLanguageRow(engine::GameObject* parent, engine::Vector2 position);

}  // namespace content::ui
