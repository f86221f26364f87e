#pragma once
// A change of which wheels touch the ground, sent by the anti-roll bars every time it happens.

#include "game/core/messages/WheelsOffGroundMessageBody.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class WheelsOffGroundMessage : public GameMessenger::GenericGameMessage<WheelsOffGroundMessageBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
