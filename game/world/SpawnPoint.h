#pragma once
// A marker where the player's car or a power-up may appear. Before its first frame it
// measures its test box and, when nothing solid stands in it, offers its position and
// rotation to the game manager (SpawnPointMessage). The manager subscribes while it is
// created, which is before any component starts, so the offer always reaches it.

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class SpawnPoint : public engine::Behaviour {
public:
    glm::vec3 halfExtent{0.0f};   // metres: size of the free-space test box, computed at start
    float ExtentScale = 0.5f;     // scale applied to the measured size
    bool UseBox = false;          // take the size from ExtentSize instead of the parent's renderer
    glm::vec3 ExtentSize{0.0f};   // metres, the size to test when UseBox is set
    // Layers the free-space test looks at (bit mask); the scene leaves out the ground the
    // marker stands on. Trigger volumes never count.
    int OccupyingLayers = ~0;

    bool registered() const { return _registered; }

    void Start() override;

private:
    bool _registered = false;
};
