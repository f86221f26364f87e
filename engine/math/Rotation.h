#pragma once
// Rotations as unit quaternions, built and read the way the game states them: Euler
// angles in degrees applied about Z, then X, then Y (q = qY * qX * qZ, turning column
// vectors), so Euler(0, 90, 0) turns +Z onto +X and Euler(90, 0, 0) pitches +Z down
// onto -Y. Angles read back are in [0, 360).

#include "engine/math/Types.h"

namespace engine::Rotation {

inline Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation about Z by z degrees, then X by x, then Y by y.
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);

// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles(q)) is q. At a
// pitch of +-90 degrees only the sum or difference of y and z is defined; z is then 0.
Vector3 EulerAngles(const Quaternion& q);

// Rotation of `degrees` about `axis` (right-handed; the axis need not be unit length).
// A zero axis gives the identity.
Quaternion AngleAxis(float degrees, const Vector3& axis);

// The rotation whose +Z is `forward` and whose +Y is as close to `up` as possible.
// A zero forward gives the identity; a forward parallel to up gives the smallest turn
// from +Z onto forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));

// Angle in degrees, [0, 180], of the turn taking a to b.
float Angle(const Quaternion& a, const Quaternion& b);

// Spherical interpolation along the shorter way round; t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation along the shorter way round; t clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

// Turns `from` toward `to` by at most maxDegreesDelta degrees, without passing it.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

Quaternion Inverse(const Quaternion& q);
// Unit length; a zero quaternion gives the identity.
Quaternion Normalize(const Quaternion& q);

// The smallest rotation turning direction `from` onto direction `to`; the identity if
// either is zero. Opposite directions turn 180 degrees about an axis perpendicular to them.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Dot product of the two quaternions' components.
float Dot(const Quaternion& a, const Quaternion& b);

// The rotated +Z, +Y and +X axes.
Vector3 Forward(const Quaternion& q);
Vector3 Up(const Quaternion& q);
Vector3 Right(const Quaternion& q);

}  // namespace engine::Rotation
