#pragma once
// One skid mark of the shared skid-mark mesh: a point of a strip with its left and
// right edges; a mark whose LastIndex is -1 starts a strip and draws nothing itself.

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"


struct MarkSection {
    glm::vec3 Pos{0.0f};                       // centre, lifted off the ground, world metres
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};        // ground normal
    glm::vec4 Tangent{1.0f, 0.0f, 0.0f, 1.0f}; // across the strip, w = 1
    glm::vec3 Posl{0.0f};                      // left edge, world metres
    glm::vec3 Posr{0.0f};                      // right edge, world metres
    engine::Color32 Colour{0, 0, 0, 0};        // alpha carries the opacity
    int LastIndex = -1;                        // the strip's previous mark, or -1
};

