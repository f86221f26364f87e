#pragma once
// A spawn point whose space is free offers its position and rotation. The record is
// shared: the game manager keeps it as the point's identity.

#include <memory>

#include "game/core/TransformCopy.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class SpawnPointMessage : public GameMessenger::GenericGameMessage<std::shared_ptr<TransformCopy>> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
