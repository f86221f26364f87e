#include "game/services/AdManager.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"

void AdManager::LoadAdIfNeeded() { ++_loadRequests; }

void AdManager::Awake() {
    if (_instance && _instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AdManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}
