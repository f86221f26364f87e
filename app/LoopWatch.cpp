/*
 * Turns a stream of car positions into a count of loop entries. Reset walks the world's object
 * tree and stores a flat frame for each loop's foot; Observe then compares the last position with
 * the new one against these frames. Reset must run again for a new run, or the old loops and the
 * old position stay in use.
 */
#include "app/LoopWatch.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace app {

namespace {

// A vector pointing straight up or down has no flat direction; +Z stands in, which avoids dividing
// by zero.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

// A loop is the piece with a run-up lane; its own origin is the foot of the entry.
void CollectLoops(engine::Transform& object, std::vector<glm::vec3>& at, std::vector<glm::vec3>& forward) {
    if (object.Find("RunUp")) {
        at.push_back(object.position());
        forward.push_back(Flat(object.forward()));
        return;
    }
    for (engine::Transform* child : object.children()) CollectLoops(*child, at, forward);
}

}  // namespace

void LoopWatch::Reset(engine::GameObject* world) {
    _entries.clear();
    _hasLast = false;
    _attempts = 0;
    if (!world) return;
    std::vector<glm::vec3> at, forward;
    CollectLoops(*world->transform(), at, forward);
    for (std::size_t i = 0; i < at.size(); ++i) {
        _entries.push_back({at[i], forward[i], glm::vec3(forward[i].z, 0.0f, -forward[i].x)});
    }
}

void LoopWatch::Observe(const glm::vec3& carPosition) {
    if (_hasLast) {
        for (const Entry& e : _entries) {
            const float before = glm::dot(_last - e.at, e.forward), now = glm::dot(carPosition - e.at, e.forward);
            const float across = glm::dot(carPosition - e.at, e.right);
            const float height = carPosition.y - e.at.y;
            // Landing exactly on the plane (now = 0) counts once: next frame before is 0, not
            // below it.
            if (before < 0.0f && now >= 0.0f && std::abs(across) < kGateHalfWidth && height < kGateHeight) ++_attempts;
        }
    }
    _last = carPosition;
    _hasLast = true;
}

}  // namespace app
