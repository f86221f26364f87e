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
