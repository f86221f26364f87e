#pragma once
// Engine internal: conversions between GLM and Bullet values for the physics sources.
// Bullet's classes are only declared here so that no header of this folder includes
// Bullet; the sources calling these include Bullet themselves.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btVector3;
class btQuaternion;
class btTransform;

namespace engine::physics_detail {

btVector3 ToBt(const glm::vec3& v);
btQuaternion ToBt(const glm::quat& q);
btTransform ToBt(const glm::vec3& position, const glm::quat& rotation);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);
// True when no component is infinite or NaN.
bool IsFinite(const glm::vec3& v);
// Unit quaternion; falls back to identity for a degenerate input.
glm::quat SafeNormalize(const glm::quat& q);

}  // namespace engine::physics_detail
