#pragma once
// A power-up was collected, expired or used up.

#include "game/core/messages/PowerUpMessageBody.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class PowerUpMessage : public GameMessenger::GenericGameMessage<PowerUpMessageBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
