/*
 * Turns off collisions for three layer pairs, car-car, car-trigger and trigger-trigger, and leaves
 * other pairs as they were.
 */
#include "content/car/CarLayers.h"

#include "engine/physics/Physics.h"

namespace content::car {

void ConfigureCarLayers() {
    engine::Physics::IgnoreLayerCollision(kCarLayer, kCarLayer, true);
    engine::Physics::IgnoreLayerCollision(kCarLayer, kCarTriggerLayer, true);
    engine::Physics::IgnoreLayerCollision(kCarTriggerLayer, kCarTriggerLayer, true);
}

}  // namespace content::car
