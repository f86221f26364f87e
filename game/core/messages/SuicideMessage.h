#pragma once
// The idle-death countdown starts or stops.

#include "game/core/Common.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class SuicideMessage : public GameMessenger::GenericGameMessage<Common::SuicideMessageType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
