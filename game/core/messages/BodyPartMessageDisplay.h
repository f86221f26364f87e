#pragma once
// A part has broken off the car and its text is to be shown; the content is always empty.

#include <string>

#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class BodyPartMessageDisplay : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
