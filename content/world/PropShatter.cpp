/*
 * Runs once, when the component starts, and works on its parent, the prop. It reads the prop's
 * velocity, freezes and hides the prop, then gives each sibling that has a rigidbody that velocity
 * plus a kick away from the prop's position.
 */
#include "content/world/PropShatter.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

namespace content::world {

void PropShatter::Start() {
    engine::Transform* propTransform = transform()->parent();
    if (!propTransform) return;
    engine::GameObject* prop = propTransform->gameObject();
    glm::vec3 carried(0.0f);
    if (auto* body = prop->GetComponent<engine::Rigidbody>()) {
        // Read before the body turns kinematic, so the pieces inherit the motion the prop had
        // while still simulated.
        carried = body->velocity();
        body->SetIsKinematic(true);  // what remains until the burst is an invisible marker
    }
    if (auto* renderer = prop->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    for (auto* collider : prop->GetComponents<engine::Collider>()) collider->SetEnabled(false);
    const glm::vec3 middle = propTransform->position();
    for (engine::Transform* child : propTransform->children()) {
        auto* piece = child->gameObject()->GetComponent<engine::Rigidbody>();
        // Children without a body, such as a purely visual one, are left alone.
        if (!piece) continue;
        glm::vec3 out = child->position() - middle;
        // A piece right at the middle has no direction, and normalizing a zero vector gives NaN,
        // so it goes straight up. With Kick 3, a piece at the side along +x gets (3, 1.5, 0) on
        // top of the carried velocity.
        out = glm::length(out) > 1e-3f ? glm::normalize(out) : glm::vec3(0.0f, 1.0f, 0.0f);
        piece->SetVelocity(carried + (out + glm::vec3(0.0f, 0.5f, 0.0f)) * Kick);
    }
}

}  // namespace content::world
