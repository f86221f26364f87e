#pragma once
// A wheel starts (Start) or stops (End) sliding sideways.

#include "game/core/Common.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class DriftMessageSimple : public GameMessenger::GenericGameMessage<Common::Drift> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
