#pragma once
// A breakable part announces itself to the car body; the content is the part object's name.

#include <string>

#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class BodyPartMessageRegister : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
