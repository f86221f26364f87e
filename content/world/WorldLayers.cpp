#include "content/world/WorldLayers.h"

#include "engine/physics/Physics.h"

namespace content::world {

void ConfigureWorldLayers() {
    // Pieces appear inside their prop; touching it they would be flung off at once.
    engine::Physics::IgnoreLayerCollision(kPropLayer, kDebrisLayer, true);
    engine::Physics::IgnoreLayerCollision(kDebrisLayer, kDebrisLayer, true);
}

}  // namespace content::world
