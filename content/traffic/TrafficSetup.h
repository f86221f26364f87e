#pragma once
// Lays the traffic of "GameScene" once its world exists: the game manager creates the
// world when it wakes, so this waits for its own first frame, then lays traffic on every
// route of the manager's current world.

#include "engine/core/Behaviour.h"

namespace content::traffic {

class TrafficSetup : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace content::traffic
