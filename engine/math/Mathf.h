#pragma once
// Scalar and vector helpers with the behaviour game code is written against: clamped
// interpolation, angle wrapping in degrees, critically damped smoothing, and vector
// measures that treat a zero vector safely. Angles are degrees unless a name says
// otherwise.

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/math/Types.h"

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// The smallest positive float (a denormal): the "is it anything at all" threshold.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

// ---- scalars -------------------------------------------------------------------------

// The result has the value's type, so Clamp(speed, 0, 1) works on a float speed.
template <typename T, typename U, typename V>
constexpr T Clamp(T value, U min, V max) {
    if (value < static_cast<T>(min)) return static_cast<T>(min);
    if (value > static_cast<T>(max)) return static_cast<T>(max);
    return value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float Abs(float value) { return std::fabs(value); }
template <typename T, typename U>
constexpr std::common_type_t<T, U> Min(T a, U b) { return a < b ? a : b; }
template <typename T, typename U>
constexpr std::common_type_t<T, U> Max(T a, U b) { return a > b ? a : b; }

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

inline int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
inline int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
// Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float Round(float value) { return std::nearbyint(value); }
inline int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

// a + (b - a) * t with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Steps current toward target by at most maxDelta without passing it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Goes 0 -> length -> 0 as t grows by 2 * length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Shortest signed difference from current to target, in (-180, 180] degrees.
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Lerp of angles in degrees along the shorter way round; t clamped to [0, 1].
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// MoveTowards for angles in degrees, along the shorter way round.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Equal within a relative tolerance of 1e-6 (and a tiny absolute one near zero).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// Hermite ease from `from` to `to`; t clamped to [0, 1].
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped smoothing of current toward target. `velocity` (units per second)
// is the caller's state between calls; smoothTime (seconds, at least 0.0001) is about
// the time to reach the target; maxSpeed limits the speed (units per second; Infinity
// for no limit); deltaTime is the step in seconds. Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// The same on each component; the overshoot test is along the whole vector.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

// ---- vectors -------------------------------------------------------------------------

inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }
inline float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
inline float Magnitude(const Vector2& v) { return std::sqrt(SqrMagnitude(v)); }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
inline float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }

// Unit vector in v's direction; vectors shorter than 1e-5 give zero.
inline Vector3 Normalized(const Vector3& v) {
    float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}
inline Vector2 Normalized(const Vector2& v) {
    float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector2(0.0f);
}

// Component-wise lerp with t clamped to [0, 1].
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

// Steps current toward target by at most maxDistanceDelta metres without passing it.
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float distance = Magnitude(toTarget);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

// The part of v along onNormal (which need not be unit length); zero for a zero normal.
inline Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = SqrMagnitude(onNormal);
    if (sqr < 1e-12f) return Vector3(0.0f);
    return onNormal * (glm::dot(v, onNormal) / sqr);
}

// v with its part along planeNormal removed; v itself for a zero normal.
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float sqr = SqrMagnitude(planeNormal);
    if (sqr < 1e-12f) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}

// Unsigned angle between two directions in degrees, [0, 180]; 0 if either is zero.
inline float Angle(const Vector3& from, const Vector3& to) {
    // atan2 of |cross| and dot stays accurate for tiny and near-180 angles, where acos does not.
    if (SqrMagnitude(from) * SqrMagnitude(to) < 1e-30f) return 0.0f;
    return std::atan2(Magnitude(glm::cross(from, to)), glm::dot(from, to)) * Rad2Deg;
}

// Angle from `from` to `to` in degrees, [-180, 180], signed so that a rotation of that
// angle about `axis` (Rotation::AngleAxis) turns `from` toward `to` when both are
// perpendicular to the axis: SignedAngle(forward, right, up) is +90.
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

// v shortened to at most maxLength metres.
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = SqrMagnitude(v);
    if (sqr > maxLength * maxLength) return v * (maxLength / std::sqrt(sqr));
    return v;
}

// Mirror of direction about the plane with the given unit normal.
inline Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

// Component-wise product.
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

}  // namespace engine::Mathf
