#pragma once
// The moment a breakable prop falls apart: it wakes with the prop's broken pieces (a
// hidden child of the prop, activated with them by TerrainProp), hides the intact prop
// and takes it out of the way, and sends the pieces flying off with the prop's motion
// plus an outward kick, so the prop visibly comes apart into them.

#include "engine/core/Behaviour.h"

namespace content::world {

class PropShatter : public engine::Behaviour {
public:
    float Kick = 3.0f;  // metres per second outward from the prop's middle

    void Start() override;
};

}  // namespace content::world
