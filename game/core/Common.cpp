#include "game/core/Common.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Application.h"
#include "engine/services/Log.h"
#include "engine/services/WebPage.h"

namespace Tarnwick {

std::string Common::UrlSetting(const char* variable, const std::string& fallback) {
    const char* value = variable ? std::getenv(variable) : nullptr;
    if (!value) return fallback;
    // The opener's own check, so a setting is taken exactly when it would be opened;
    // settings moreover take secure pages only.
    const std::optional<std::string> url = engine::services::WebPage::SafeUrl(value);
    if (!url || url->rfind("https://", 0) != 0) return fallback;
    return *url;
}

bool Common::IsDebugLogEnabled() {
    using engine::RuntimePlatform;
    switch (engine::Application::platform()) {
        case RuntimePlatform::Android:
        case RuntimePlatform::IPhonePlayer: return engine::Application::isDevelopmentBuild();
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor: return true;
        default: return false;  // Linux and macOS players and editors stay quiet
    }
}

void Common::DEBUG_LOG(const std::string& message) {
    if (IsDebugLogEnabled()) engine::services::Log::Info(message);
}

}  // namespace Tarnwick
