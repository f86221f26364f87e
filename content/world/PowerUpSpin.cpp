/*
 * Adds each frame's share of yaw to the object's local rotation: 90 degrees per second over 0.02 s
 * gives 1.8 degrees.
 */
#include "content/world/PowerUpSpin.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace content::world {

void PowerUpSpin::Update() {
    // The new turn is multiplied on the left, so it goes about the parent's vertical even if the
    // model is tilted.
    transform()->SetLocalRotation(engine::Rotation::Euler(0.0f, Speed * engine::Time::deltaTime(), 0.0f) *
                                  transform()->localRotation());
}

}  // namespace content::world
