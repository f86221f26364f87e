#pragma once
// Loads and shows interstitial adverts. For now it only keeps the one instance and
// answers the game manager's pre-load request; the advert flow comes with the end
// screen.

#include "engine/core/Behaviour.h"

class AdManager : public engine::Behaviour {
public:
    static AdManager* Instance() { return _instance; }

    // Asks for an interstitial when none is loaded.
    void LoadAdIfNeeded();
    int loadRequests() const { return _loadRequests; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline AdManager* _instance = nullptr;
    int _loadRequests = 0;
};
