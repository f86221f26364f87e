/*
 * Awake passes the shared pointer to RegisterInstance; OnDestroy clears it only while it still
 * points here.
 */
#include "game/services/AccidentalInformationManager.h"

namespace Tarnwick::Localization {

void AccidentalInformationManager::Awake() { RegisterInstance(_instance, this); }

void AccidentalInformationManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace Tarnwick::Localization
