#include "game/services/KilledReasonTextManager.h"

namespace Tarnwick::Localization {

void KilledReasonTextManager::Awake() { RegisterInstance(_instance, this); }

void KilledReasonTextManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace Tarnwick::Localization
