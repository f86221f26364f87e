#pragma once
// A part is to be removed from the car: its object's name, or Common::MESSAGE_ALL for every part.

#include <string>

#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class BodyPartMessageRemove : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
