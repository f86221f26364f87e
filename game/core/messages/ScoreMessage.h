#pragma once
// Points scored by a prop (always 50). Nothing listens: the prop adds its score directly.

#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class ScoreMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
