#pragma once
// The advertising SDK's entry point: the request configuration every ad request
// carries, the iOS pause option, and the start-up. This build's provider is local (see
// LocalAdProvider): no network and no tracking; the configuration is kept and logged so
// a request can be checked, and the start-up completes on the provider's event thread.

#include <functional>
#include <string>
#include <vector>

namespace engine::ads {

enum class TagForChildDirectedTreatment { Unspecified, False, True };

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;  // devices that get test adverts only
};

// What the start-up reports to its completion callback.
struct InitializationStatus {
    bool ready = true;                // the provider can load adverts
    std::string adapterName = "local";  // the one adapter of this build
};

class MobileAds {
public:
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration GetRequestConfiguration();
    // Pause the game while a full-screen advert covers it (an iOS option).
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool iOSAppPauseOnBackground();

    // Starts the SDK; `onComplete` runs once, on the provider's event thread (or at
    // once when the provider raises its events on the caller's thread).
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();

    // Back to the state before any start-up (tests).
    static void ResetForTests();
};

}  // namespace engine::ads
