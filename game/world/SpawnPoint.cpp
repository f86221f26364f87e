/*
 * Sizes a box, asks physics what overlaps it and publishes the marker's place if nothing does; the
 * check runs once, in Start.
 */
#include "game/world/SpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/core/TransformCopy.h"
#include "game/core/messages/SpawnPointMessage.h"
#include "game/tricks/TrickContext.h"

void SpawnPoint::Start() {
    if (UseBox) {
        halfExtent = ExtentSize * ExtentScale;
    } else {
        // Without a parent or its renderer the size is zero.
        engine::Transform* parent = transform()->parent();
        auto* renderer = parent ? parent->gameObject()->GetComponent<engine::Renderer>() : nullptr;
        const glm::vec3 size = renderer ? renderer->bounds().Size() : glm::vec3(0.0f);
        halfExtent = glm::vec3(size.x * ExtentScale, size.y, size.z * ExtentScale);
    }
    engine::Physics::SyncTransforms();
    // halfExtent holds the full scaled size, hence the halving: a 4 x 2 x 6 m renderer at scale
    // 0.5 gives 2 x 2 x 3, passed as 1 x 1 x 1.5.
    const auto occupying = engine::Physics::OverlapBox(transform()->position(), halfExtent * 0.5f,
                                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f), OccupyingLayers,
                                                       engine::QueryTriggerInteraction::Ignore);
    if (!occupying.empty()) return;
    TrickContext::Publish(Tarnwick::Messages::SpawnPointMessage(this, TransformCopy::Create(*transform())));
    _registered = true;
}
