#pragma once
// Until "GameScene" has its title, menus and end screen, this does what they will do, on
// fixed frames of each scene, so whole runs can be played, replayed and measured: it
// lays the car test track, closes the title (the car is placed), starts the run, and a
// few seconds after the death reloads the scene for the next run. Called before every
// frame with the same frames in a recording and its replay, it does the same in both.

#include <cstdint>

#include "content/car/CarTestTrack.h"
#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/GamestartMessage.h"

namespace testsupport {

class SceneFlowStandIn {
public:
    static constexpr int kTitleFrames = 5;      // frames of the scene before the title closes
    static constexpr int kStartFrame = 40;      // the countdown's end
    static constexpr int kEndScreenFrames = 180;  // frames from the death to the reload

    // Before each frame of `runtime`.
    void BeforeFrame(engine::Runtime& runtime) {
        using Tarnwick::Common;
        using State = GameManager::GameStates;
        GameManager* manager = GameManager::Instance();
        if (!manager) return;
        if (manager->GetInstanceID() != _manager) {
            _manager = manager->GetInstanceID();
            _frame = 0;
            _dead = false;
            _deadFrames = 0;
        }
        ++_frame;
        if (_frame == 1) content::car::BuildCarTestTrack();
        if (_frame == kTitleFrames) {
            manager->Messenger().Publish(
                Tarnwick::Messages::ButtonEventMessage(manager, Common::ButtonType::LoadingScreenClose));
        }
        if (_frame == kStartFrame) {
            manager->Messenger().Publish(Tarnwick::Messages::GamestartMessage(manager, 0));
            manager->SetGameState(State::Running);
        }
        // Counted from the death on, whatever the camera's end-screen message does to the state.
        if (manager->GameState() == State::Dead) _dead = true;
        if (_dead && ++_deadFrames == kEndScreenFrames) runtime.RequestLoad(runtime.activeScene().buildIndex);
    }

private:
    std::uint64_t _manager = 0;  // instance id: a new manager may reuse the old one's address
    int _frame = 0;
    bool _dead = false;
    int _deadFrames = 0;
};

}  // namespace testsupport
