#pragma once
// Building and applying the 4x4 transforms of the scene: translation, rotation and scale
// composed as T * R * S, so a local point is scaled, then rotated, then moved.

#include "engine/math/Types.h"

namespace engine::Matrix {

inline Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

// A point through a general matrix, with the perspective divide (w of 0 leaves it undivided).
inline Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) {
    const Vector4 p = m * Vector4(point, 1.0f);
    return p.w != 0.0f ? Vector3(p) / p.w : Vector3(p);
}

// A point through an affine matrix (no divide).
inline Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point) {
    return Vector3(m * Vector4(point, 1.0f));
}

// A direction: rotation and scale only, no translation.
inline Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& direction) {
    return glm::mat3(m) * direction;
}

}  // namespace engine::Matrix
