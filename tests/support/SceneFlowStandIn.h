#pragma once
// Until "GameScene" has its world and its end screen, this stands in for them, so whole
// runs can be played, replayed and measured: on a scene's first frame it lays the car
// test track (ground under the spawn point), and a few seconds after the death it reloads
// the scene for the next run, as closing the end screen will. The title, the terms, the
// menu and the countdown are the scene's own. Called before every frame with the same
// frames in a recording and its replay, it does the same in both.

#include <cstdint>

#include "content/car/CarTestTrack.h"
#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"

namespace testsupport {

class SceneFlowStandIn {
public:
    static constexpr int kEndScreenFrames = 180;  // frames from the death to the reload

    // Before each frame of `runtime`.
    void BeforeFrame(engine::Runtime& runtime) {
        GameManager* manager = GameManager::Instance();
        if (!manager) return;
        if (manager->GetInstanceID() != _manager) {
            _manager = manager->GetInstanceID();
            _dead = false;
            _deadFrames = 0;
            content::car::BuildCarTestTrack();
        }
        // Counted from the death on, whatever happens to the state after it.
        if (manager->GameState() == GameManager::GameStates::Dead) _dead = true;
        if (_dead && ++_deadFrames == kEndScreenFrames) runtime.RequestLoad(runtime.activeScene().buildIndex);
    }

private:
    std::uint64_t _manager = 0;  // instance id: a new manager may reuse the old one's address
    bool _dead = false;
    int _deadFrames = 0;
};

}  // namespace testsupport
