#pragma once
// A change of which wheels touch the ground, and where the car was when it happened.

#include <glm/glm.hpp>

#include "game/core/Common.h"

namespace Tarnwick::Messages {

class WheelsOffGroundMessageBody {
public:
    // Without a position the car is taken to be at the world origin.
    explicit WheelsOffGroundMessageBody(Common::WheelOffGround messageType) : messageType(messageType) {}
    WheelsOffGroundMessageBody(Common::WheelOffGround messageType, const glm::vec3& position)
        : messageType(messageType), position(position) {}

    Common::WheelOffGround messageType = Common::WheelOffGround::None;
    glm::vec3 position{0.0f};  // metres, world space
};

}  // namespace Tarnwick::Messages
