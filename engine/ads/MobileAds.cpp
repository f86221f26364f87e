/*
 * Keeps the advert settings and the start-up flag in globals guarded by g_mutex, since the
 * start-up may complete on another thread than the caller's. Initialize hands its completion to
 * LocalAdProvider, and IsInitialized turns true only when that completion runs, not when
 * Initialize returns.
 */
#include "engine/ads/MobileAds.h"

#include <mutex>

#include "engine/ads/LocalAdProvider.h"
#include "engine/services/Log.h"

namespace engine::ads {

namespace {
std::mutex g_mutex;
RequestConfiguration g_configuration;
bool g_pauseOnBackground = false;
bool g_initialized = false;

const char* ToString(TagForChildDirectedTreatment tag) {
    switch (tag) {
        case TagForChildDirectedTreatment::Unspecified: return "unspecified";
        case TagForChildDirectedTreatment::False: return "false";
        case TagForChildDirectedTreatment::True: return "true";
    }
    return "unspecified";
}
}  // namespace

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    {
        std::lock_guard lock(g_mutex);
        g_configuration = configuration;
    }
    // Reads the caller's argument rather than g_configuration, so logging needs no lock.
    services::Log::Info(std::string("adverts: child-directed ") + ToString(configuration.tagForChildDirectedTreatment) +
                        ", " + std::to_string(configuration.testDeviceIds.size()) + " test device(s)");
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    std::lock_guard lock(g_mutex);
    return g_configuration;
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    std::lock_guard lock(g_mutex);
    g_pauseOnBackground = pause;
}

bool MobileAds::iOSAppPauseOnBackground() {
    std::lock_guard lock(g_mutex);
    return g_pauseOnBackground;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    LocalAdProvider::Complete([onComplete = std::move(onComplete)] {
        {
            std::lock_guard lock(g_mutex);
            g_initialized = true;
        }
        // The flag is already set, so IsInitialized is true inside the callback. The lock is
        // released first because std::mutex is not recursive and the callback may call this class.
        if (onComplete) onComplete(InitializationStatus{});
    });
}

bool MobileAds::IsInitialized() {
    std::lock_guard lock(g_mutex);
    return g_initialized;
}

void MobileAds::ResetForTests() {
    // Waits before locking: a completion in progress needs g_mutex to finish, and one running
    // after the reset would set g_initialized again.
    LocalAdProvider::WaitForIdle();
    std::lock_guard lock(g_mutex);
    g_configuration = {};
    g_pauseOnBackground = false;
    g_initialized = false;
}

}  // namespace engine::ads
