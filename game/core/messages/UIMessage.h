#pragma once
// A request to the interface (the outstanding banner's animation has ended).

#include "game/core/messages/UIMessageType.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class UIMessage : public GameMessenger::GenericGameMessage<UIMessageType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
