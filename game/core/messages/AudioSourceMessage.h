#pragma once
// A sound to play once through the interface audio player.

#include "game/core/messages/AudioSourceMessageBody.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick {

class AudioSourceMessage : public GameMessenger::GenericGameMessage<AudioSourceMessageBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick
