/*
 * Polls real time each frame and rotates the renderer's material list once the interval has
 * passed.
 */
#include "game/world/StuntRampColorAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/core/ListExtensions.h"

void StuntRampColorAnimator::Start() { _lastUpdate = engine::Time::realtimeSinceStartup(); }

void StuntRampColorAnimator::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    if (now - _lastUpdate < interval) return;
    // Counting restarts from now, so a 1 s stall at the 0.2 s interval gives one shift, not five
    // in a row.
    _lastUpdate = now;
    auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    if (!renderer) return;
    auto materials = renderer->materials();
    Tarnwick::Extensions::ListExtensions::ShiftItemsRight(materials);
    renderer->SetMaterials(std::move(materials));
}
