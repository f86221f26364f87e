#pragma once
// A stunt or warning text for the text displays to queue and show.

#include "game/core/messages/DisplayTextMessageContent.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class DisplayTextMessage : public GameMessenger::GenericGameMessage<DisplayTextMessageContent> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
