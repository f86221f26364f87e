#pragma once
// A full-screen advert for one ad unit, as the advertising SDK shapes it: load with a
// request, ask whether it is loaded, show it, destroy it. Its events (loaded, failed to
// load, opening, failed to show, closed, leaving the application) come from the
// provider, on the provider's event thread unless the provider is told to raise them
// on the caller's thread. A shown advert is used up: load again for the next one.

#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"

namespace engine::ads {

class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    const std::string& AdUnitId() const;
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    // Shows the loaded advert; a not-loaded one raises failed-to-show instead.
    void Show();
    // No more events after this; loading and showing do nothing.
    void Destroy();
    bool IsDestroyed() const;

    AdEvent<AdEventArgs>& OnAdLoaded();
    AdEvent<AdErrorEventArgs>& OnAdFailedToLoad();
    AdEvent<AdEventArgs>& OnAdOpening();
    AdEvent<AdErrorEventArgs>& OnAdFailedToShow();
    AdEvent<AdEventArgs>& OnAdClosed();
    AdEvent<AdEventArgs>& OnAdLeavingApplication();

    // Shared with the provider's pending events, which may outlive this object.
    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine::ads
