#pragma once
// The player's car controller. This first form only answers whether the car has lost
// parts; driving comes with the vehicle work.

#include "engine/core/Behaviour.h"

namespace Tarnwick::Vehicle {

class VehicleController : public engine::Behaviour {
public:
    // True once the car has lost at least one breakable part.
    bool IsDamaged() const { return _damaged; }
    void SetDamaged(bool damaged) { _damaged = damaged; }

private:
    bool _damaged = false;
};

}  // namespace Tarnwick::Vehicle
