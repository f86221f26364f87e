#pragma once
// The angle range a hinge may turn through, in degrees from the pose it was connected
// in (positive turns follow the right-hand rule about the hinge axis).

namespace engine {

struct JointLimits {
    float min = 0.0f;  // degrees, >= -180
    float max = 0.0f;  // degrees, <= 180
};

}  // namespace engine
