/*
 * Keeps a few process-wide settings in file-level variables and passes data folder and web page
 * requests on to the services. Platform and build kind are read and written under one mutex, while
 * the quit flag and frame rate are atomics that need no lock. Quit only raises its flag, which
 * stays up until ResetQuitForTests, so whoever runs the frames has to poll isQuitRequested.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <mutex>

#include "engine/services/CrashReport.h"
#include "engine/services/ServicesStartup.h"
#include "engine/services/DataFolder.h"
#include "engine/services/WebPage.h"

namespace engine {

namespace {
// Guards g_platform and g_development. It is not recursive, so code holding it must not call
// platform() or the other locking accessors.
std::mutex g_mutex;
RuntimePlatform g_platform = RuntimePlatform::LinuxPlayer;
bool g_development = false;
std::atomic<bool> g_quit{false};
std::atomic<int> g_targetFrameRate{-1};
}  // namespace

const char* ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new enumerator has no case.
    return "Unknown";
}

RuntimePlatform Application::platform() {
    std::lock_guard lock(g_mutex);
    return g_platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    std::lock_guard lock(g_mutex);
    g_platform = platform;
}

bool Application::isEditor() {
    // One locked read into a copy, so all the comparisons see the same value even if SetPlatform
    // runs meanwhile.
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor;
}

bool Application::isMobilePlatform() {
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isDevelopmentBuild() {
    std::lock_guard lock(g_mutex);
    return g_development;
}

void Application::SetDevelopmentBuild(bool development) {
    std::lock_guard lock(g_mutex);
    g_development = development;
}

std::string Application::version() { return STUNTCAR_VERSION; }

int Application::versionCode() { return STUNTCAR_VERSION_CODE; }

std::string Application::productName() { return "Stunt Car"; }

std::string Application::persistentDataPath() {
    // Comes first so that the folder is created before a caller receives its path.
    services::DataFolder::EnsureExists();
    return services::DataFolder::PersistentDataPath();
}

bool Application::isPersistentDataPathUsable() { return services::DataFolder::Usable(); }

void Application::SetPersistentDataPath(const std::string& folder) { services::ServicesStartup::Start(folder); }

bool Application::OpenURL(const std::string& url) {
    // Every result other than Opened becomes false, so callers cannot tell the reasons apart.
    return services::WebPage::Open(url) == services::WebPage::Result::Opened;
}

void Application::Quit() { g_quit = true; }

bool Application::isQuitRequested() { return g_quit; }

void Application::ResetQuitForTests() { g_quit = false; }

int Application::targetFrameRate() { return g_targetFrameRate.load(); }

// Stores -1 for 0 and all negatives, so -5 reads back as -1 and 60 as 60.
void Application::SetTargetFrameRate(int framesPerSecond) { g_targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1; }

}  // namespace engine
