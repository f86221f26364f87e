#pragma once
// A button was pressed or a screen event happened (menus opening and closing, the end screen).

#include "game/core/Common.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class ButtonEventMessage : public GameMessenger::GenericGameMessage<Common::ButtonType> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
