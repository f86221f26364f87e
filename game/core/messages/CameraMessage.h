#pragma once
// The name of the scene object the cameras are to orbit (Common::CAMERA_AUDIO is ignored by them).

#include <string>

#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class CameraMessage : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
