#pragma once
// How the player's car is to be killed, or (PlayerDead, always last) that it has died.

#include "game/core/Common.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class BodyPartKillMessage : public GameMessenger::GenericGameMessage<Common::BodyPartKillType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
