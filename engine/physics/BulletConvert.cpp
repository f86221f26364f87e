/*
 * Copies vectors, quaternions and poses component by component between GLM and Bullet, and guards
 * against non-finite vectors and quaternions of no usable length.
 */
#include "engine/physics/BulletConvert.h"

#include <cmath>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::physics_detail {

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

// Bullet's constructor takes w last and GLM's takes it first, so the two directions list the
// components differently.
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

btTransform ToBt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(SafeNormalize(rotation)), ToBt(position));
}

glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

glm::quat SafeNormalize(const glm::quat& q) {
    const float len = glm::length(q);
    // Written as a negated test so that a NaN length also gives identity.
    if (!(len > 1e-12f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return q / len;
}

}  // namespace engine::physics_detail
