/*
 * Registers the first holder of its kind and clears that registration only for itself.
 */
#include "game/services/KilledReasonsSwimmingManager.h"

namespace Tarnwick::Localization {

void KilledReasonsSwimmingManager::Awake() { RegisterInstance(_instance, this); }

void KilledReasonsSwimmingManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace Tarnwick::Localization
