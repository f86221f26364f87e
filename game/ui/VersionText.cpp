#include "game/ui/VersionText.h"

namespace Tarnwick::UI {

void VersionText::UpdateVisibility(bool enabled) { _visible = enabled; }

}  // namespace Tarnwick::UI
