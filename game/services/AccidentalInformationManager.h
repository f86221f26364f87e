#pragma once
// The scene's one holder of the accident information: tips shown after a crash.

#include "game/services/LocalizationBase.h"

namespace Tarnwick::Localization {

class AccidentalInformationManager : public LocalizationBase {
public:
    static AccidentalInformationManager* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline AccidentalInformationManager* _instance = nullptr;
};

}  // namespace Tarnwick::Localization
