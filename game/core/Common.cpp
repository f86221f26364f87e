#include "game/core/Common.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/services/Log.h"

namespace Tarnwick {

std::string Common::UrlSetting(const char* variable, const std::string& fallback) {
    const char* value = variable ? std::getenv(variable) : nullptr;
    if (!value) return fallback;
    const std::string url(value);
    // Only a secure page with something after the scheme is worth opening.
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return fallback;
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7f) return fallback;  // no spaces or control characters
    }
    return url;
}

bool Common::IsDebugLogEnabled() {
    if (engine::Application::isMobilePlatform()) return engine::Application::isDevelopmentBuild();
    return true;  // every desktop player and editor
}

void Common::DEBUG_LOG(const std::string& message) {
    if (IsDebugLogEnabled()) engine::services::Log::Info(message);
}

}  // namespace Tarnwick
