/*
 * Drives one advert through loading, showing and closing with flags in a shared State, and answers
 * each accepted request with an event. LoadAd and Show hand that event to LocalAdProvider::Raise,
 * which may run it on another thread after the InterstitialAd is gone. The queued event therefore
 * owns the State and checks its destroyed flag under AdEventLock() before it calls a listener.
 */
#include "engine/ads/InterstitialAd.h"

#include <atomic>

#include "engine/ads/LocalAdProvider.h"
#include "engine/services/Log.h"

namespace engine::ads {

struct InterstitialAd::State {
    std::string adUnitId;
    const void* sender = nullptr;  // the InterstitialAd, by identity only
    std::atomic<bool> loaded{false};
    std::atomic<bool> loading{false};
    bool destroyed = false;  // under AdEventLock()
    AdEvent<AdEventArgs> loadedEvent, openingEvent, closedEvent, leavingEvent;
    AdEvent<AdErrorEventArgs> failedToLoadEvent, failedToShowEvent;

    // Raises `event` with `args` unless the advert has been destroyed meanwhile.
    template <class TArgs>
    static void RaiseLater(const std::shared_ptr<State>& state, AdEvent<TArgs> State::*event, TArgs args,
                           std::function<void(State&)> before = nullptr) {
        // The lock is held from the destroyed check through the last listener, so Destroy on
        // another thread cannot slip in between. `before` updates the flags first: a listener of a
        // failed load finds loading already false and can call LoadAd again.
        LocalAdProvider::Raise([state, event, args = std::move(args), before = std::move(before)] {
            std::lock_guard lock(AdEventLock());
            if (state->destroyed) return;
            if (before) before(*state);
            ((*state).*event).Raise(state->sender, args);
        });
    }
};

InterstitialAd::InterstitialAd(std::string adUnitId) : _state(std::make_shared<State>()) {
    _state->adUnitId = std::move(adUnitId);
    // The address stays valid as an identity because the class cannot be copied.
    _state->sender = this;
}

InterstitialAd::~InterstitialAd() { Destroy(); }

const std::string& InterstitialAd::AdUnitId() const { return _state->adUnitId; }

void InterstitialAd::LoadAd(const AdRequest&) {
    // The exchange comes last, so it claims the load only when one is really due. Of two calls in
    // a row, the second finds loading true and returns uncounted, with no event of its own.
    if (IsDestroyed() || _state->loaded || _state->loading.exchange(true)) return;
    LocalAdProvider::CountLoad();
    const LocalAdProvider::Settings settings = LocalAdProvider::GetSettings();
    if (settings.failLoading) {
        State::RaiseLater<AdErrorEventArgs>(_state, &State::failedToLoadEvent, {settings.failureMessage},
                                            [](State& s) { s.loading = false; });
        return;
    }
    State::RaiseLater<AdEventArgs>(_state, &State::loadedEvent, {}, [](State& s) {
        s.loading = false;
        s.loaded = true;
    });
}

bool InterstitialAd::IsLoaded() const { return !IsDestroyed() && _state->loaded; }

void InterstitialAd::Show() {
    if (IsDestroyed()) return;
    LocalAdProvider::CountShow();
    const LocalAdProvider::Settings settings = LocalAdProvider::GetSettings();
    if (!_state->loaded || settings.failShowing) {
        // A refusal by failShowing leaves loaded true, so the same advert can be shown later
        // without a new load.
        const std::string why = _state->loaded ? settings.failureMessage : "the advert is not loaded";
        services::Log::Warning("advert " + _state->adUnitId + " not shown: " + why);
        State::RaiseLater<AdErrorEventArgs>(_state, &State::failedToShowEvent, {why});
        return;
    }
    // Cleared before the opening event, so a listener of that event can already load the next
    // advert.
    _state->loaded = false;  // used up
    State::RaiseLater<AdEventArgs>(_state, &State::openingEvent, {});
    // The provider keeps these callbacks while the advert is on the screen. A weak pointer stops
    // them from keeping the State alive, and once it is gone closing raises nothing.
    std::weak_ptr<State> weak = _state;
    LocalAdProvider::Present(
        [weak] {
            if (auto state = weak.lock()) State::RaiseLater<AdEventArgs>(state, &State::closedEvent, {});
        },
        [weak] {
            if (auto state = weak.lock()) State::RaiseLater<AdEventArgs>(state, &State::leavingEvent, {});
        });
}

void InterstitialAd::Destroy() {
    // Waits for listeners running on another thread. A listener may itself call Destroy, since the
    // lock is recursive; clearing the lists then makes the Raise in progress skip the listeners it
    // has not reached.
    std::lock_guard lock(AdEventLock());
    if (_state->destroyed) return;
    _state->destroyed = true;
    _state->loaded = false;
    for (auto* event : {&_state->loadedEvent, &_state->openingEvent, &_state->closedEvent, &_state->leavingEvent})
        event->Clear();
    _state->failedToLoadEvent.Clear();
    _state->failedToShowEvent.Clear();
}

bool InterstitialAd::IsDestroyed() const {
    std::lock_guard lock(AdEventLock());
    return _state->destroyed;
}

AdEvent<AdEventArgs>& InterstitialAd::OnAdLoaded() { return _state->loadedEvent; }
AdEvent<AdErrorEventArgs>& InterstitialAd::OnAdFailedToLoad() { return _state->failedToLoadEvent; }
AdEvent<AdEventArgs>& InterstitialAd::OnAdOpening() { return _state->openingEvent; }
AdEvent<AdErrorEventArgs>& InterstitialAd::OnAdFailedToShow() { return _state->failedToShowEvent; }
AdEvent<AdEventArgs>& InterstitialAd::OnAdClosed() { return _state->closedEvent; }
AdEvent<AdEventArgs>& InterstitialAd::OnAdLeavingApplication() { return _state->leavingEvent; }

}  // namespace engine::ads
