/*
 * Passes one level to each component logger by name, so running it again simply sets the same
 * filters anew.
 */
#include "game/core/LogLevelManager.h"

#include <string>

void LogLevelManager::Awake() { SyncLoggers(); }

void LogLevelManager::OnValidate() { SyncLoggers(); }

void LogLevelManager::SyncLoggers() {
    auto& localization = engine::services::Localization::Instance();
    for (const std::string& logger : engine::services::Localization::ComponentLoggerNames()) {
        localization.SetLoggerFilter(logger, localizationFilter);
    }
}
