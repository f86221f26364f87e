#pragma once
// A ramp boost begins (the car entered a ramp) or ends (it left it).

#include "game/core/Common.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class BoostMessage : public GameMessenger::GenericGameMessage<Common::BoostType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
