#pragma once
// Holds this object's body at its pose relative to the connected body (or the world)
// until the joint breaks.

#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint final : public Joint {
public:
    FixedJoint() = default;
    bool freesAxis() const override { return false; }
};

}  // namespace engine
