#pragma once
// The scene's one holder of the reasons a run ended.

#include "game/services/LocalizationBase.h"

namespace Tarnwick::Localization {

class KilledReasonTextManager : public LocalizationBase {
public:
    static KilledReasonTextManager* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline KilledReasonTextManager* _instance = nullptr;
};

}  // namespace Tarnwick::Localization
