#pragma once
// The start countdown has finished and the run begins; the content is always 0.

#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class GamestartMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
