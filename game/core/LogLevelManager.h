#pragma once
// Sets how much the localization service logs: the scene's level is given to the
// service's eight component loggers when this component is created, and again whenever
// the level is edited (OnValidate).

#include "engine/core/Behaviour.h"
#include "engine/services/Localization.h"

class LogLevelManager : public engine::Behaviour {
public:
    // Messages below this level are dropped by every localization logger.
    engine::services::Localization::LogLevel localizationFilter = engine::services::Localization::LogLevel::Warning;

    void Awake() override;
    // Call after changing localizationFilter (the scene editor's edit hook).
    void OnValidate();
    void SyncLoggers();
};
