#pragma once
// A loop-the-loop entry or exit trigger was passed, or a loop was completed.

#include "game/core/Common.h"
#include "game/core/messenger/GenericGameMessage.h"

class LoopTheLoopTriggerMessage : public GameMessenger::GenericGameMessage<Tarnwick::Common::RampLoopType> {
public:
    using GenericGameMessage::GenericGameMessage;
};
