#pragma once
// The car's speed in km/h (velocity length in m/s times 3.6, truncated toward zero),
// sent every frame of a run.

#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class SpeedMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
