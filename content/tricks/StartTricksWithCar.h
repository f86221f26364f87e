#pragma once
// Starts the trick detectors once the game manager has placed the player's car.
// The manager places the car on `LoadingScreenClose`, and as the first receiver of
// that message it has done so before this component hears it; activating the
// detectors then lets those that look the car up once, before their first frame
// (TrickAroundLoopRoll), find it.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace engine {
class GameObject;
}

namespace content::tricks {

class StartTricksWithCar : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Detectors;  // inactive until the car is placed; set by the scene

    void Start() override;
    void OnDestroy() override;
    void handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message);

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _buttonToken;
};

}  // namespace content::tricks
