#pragma once
// The scene's one holder of the reasons a run ended in the water.

#include "game/services/LocalizationBase.h"

namespace Tarnwick::Localization {

class KilledReasonsSwimmingManager : public LocalizationBase {
public:
    static KilledReasonsSwimmingManager* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline KilledReasonsSwimmingManager* _instance = nullptr;
};

}  // namespace Tarnwick::Localization
