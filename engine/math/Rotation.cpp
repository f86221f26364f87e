#include "engine/math/Rotation.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::Rotation {

namespace {
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // Tiny negative angles wrap to just under 360 and may round up to exactly 360.
    return result >= 360.0f ? 0.0f : result;
}

Vector3 AnyPerpendicular(const Vector3& v) {
    // Cross with the world axis least aligned with v, so the result is never tiny.
    Vector3 a = glm::abs(v);
    Vector3 other = (a.x <= a.y && a.x <= a.z) ? Vector3(1, 0, 0)
                    : (a.y <= a.z)             ? Vector3(0, 1, 0)
                                               : Vector3(0, 0, 1);
    return glm::normalize(glm::cross(v, other));
}
}  // namespace

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(glm::radians(x), Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(glm::radians(y), Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(glm::radians(z), Vector3(0, 0, 1));
    return qy * qx * qz;
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz has row 1 = (cx sz, cx cz, -sx) and column 2 = (sy cx, -sx, cy cx).
    // GLM matrices are indexed [column][row]. Work in double so the near-gimbal case keeps
    // its precision.
    const glm::dquat dq = glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
    const glm::dmat3 r = glm::mat3_cast(dq);
    const double sx = -r[2][1];
    const double cx = std::hypot(r[0][1], r[1][1]);
    const double x = std::atan2(sx, cx);

    // z from row 1; at the gimbal pole it is undefined and set to 0 (y absorbs it).
    const double z = cx > 1e-9 ? std::atan2(r[0][1], r[1][1]) : 0.0;

    // y from what is left once X and Z are undone: Ry = R * (Rx * Rz)^T. This uses the
    // large entries of R, so it stays accurate when z came from tiny, noisy ones.
    const glm::dmat3 rx = glm::mat3_cast(glm::angleAxis(x, glm::dvec3(1, 0, 0)));
    const glm::dmat3 rz = glm::mat3_cast(glm::angleAxis(z, glm::dvec3(0, 0, 1)));
    const glm::dmat3 ry = r * glm::transpose(rx * rz);
    const double y = std::atan2(ry[2][0] - ry[0][2], ry[0][0] + ry[2][2]);

    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-12f) return Identity();
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length < 1e-12f) return Identity();
    const Vector3 z = forward / length;
    Vector3 x = glm::cross(up, z);
    const float xLength = glm::length(x);
    if (xLength < 1e-6f) return FromToRotation(Vector3(0, 0, 1), z);
    x /= xLength;
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }

float Angle(const Quaternion& a, const Quaternion& b) {
    // The angle of the relative turn, from atan2 rather than acos of the dot product so
    // that small angles keep their precision.
    const Quaternion d = glm::conjugate(a) * b;
    const float vectorLength = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(vectorLength, std::fabs(d.w)) * Mathf::Rad2Deg;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = Dot(a, b) < 0.0f ? -b : b;
    const float cosTheta = Dot(a, target);
    if (cosTheta > 1.0f - 1e-6f) return LerpUnclamped(a, target, t);
    const float theta = std::acos(std::min(cosTheta, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize(Quaternion(wa * a.w + wb * target.w, wa * a.x + wb * target.x,
                                wa * a.y + wb * target.y, wa * a.z + wb * target.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion target = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(Quaternion(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                                a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    if (maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Normalize(const Quaternion& q) {
    const float length = glm::length(q);
    if (length < 1e-12f) return Identity();
    return q / length;
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < 1e-12f || toLength < 1e-12f) return Identity();
    const Vector3 f = from / fromLength;
    const Vector3 t = to / toLength;
    const float d = glm::dot(f, t);
    if (d < -1.0f + 1e-6f) return glm::angleAxis(Mathf::PI, AnyPerpendicular(f));
    // Half-way quaternion: (1 + d, f x t) normalised is the turn of the full angle.
    const Vector3 c = glm::cross(f, t);
    return Normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Vector3 Forward(const Quaternion& q) { return q * Vector3(0, 0, 1); }
Vector3 Up(const Quaternion& q) { return q * Vector3(0, 1, 0); }
Vector3 Right(const Quaternion& q) { return q * Vector3(1, 0, 0); }

}  // namespace engine::Rotation
