#pragma once
// The distance of a finished drift.

#include "game/core/messages/DriftMessageBody.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class DriftMessage : public GameMessenger::GenericGameMessage<DriftMessageBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
