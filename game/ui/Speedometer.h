#pragma once
// The HUD's speed readout: the car's last reported speed in km/h, updated while the
// game runs (it keeps its last value otherwise).

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/messages/SpeedMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace engine::ui {
class Text;
}

class Speedometer : public engine::Behaviour {
public:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> gameMessageSubscriptionToken;
    engine::Ref<engine::ui::Text> speedText;  // the text on this object

    void handleGameMessage(const Tarnwick::Messages::SpeedMessage& message);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int _speed = 0;  // km/h
};
