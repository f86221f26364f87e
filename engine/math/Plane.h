#pragma once
// An infinite plane: the points p with dot(Normal(), p) + Distance() == 0. Points with a
// positive signed distance lie on the side the normal points to.

#include "engine/math/Types.h"

namespace engine {

class Plane {
public:
    Plane() = default;
    // A plane with the given normal (normalised here; zero stays zero) and offset (metres).
    Plane(const Vector3& normal, float distance);
    // The plane through `point` facing `normal`.
    Plane(const Vector3& normal, const Vector3& point);
    // The plane through three points, with normal = normalize(cross(b - a, c - a)).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    // Unit normal.
    const Vector3& Normal() const { return _normal; }
    void SetNormal(const Vector3& normal);
    // Signed distance of the origin from the plane along -Normal(), metres.
    float Distance() const { return _distance; }
    void SetDistance(float distance) { _distance = distance; }

    // Signed distance in metres, positive on the normal's side.
    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(_normal, point) + _distance; }
    // True when the point is strictly on the normal's side.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - _normal * GetDistanceToPoint(point);
    }
    // The same plane facing the other way.
    Plane Flipped() const { return Plane(-_normal, -_distance); }

private:
    Vector3 _normal{0.0f, 1.0f, 0.0f};
    float _distance = 0.0f;
};

}  // namespace engine
