#pragma once
// An axis-aligned box in metres, kept as a centre and half-size: object and mesh extents,
// culling and overlap tests.

#include "engine/math/Types.h"

namespace engine {

class Bounds {
public:
    Bounds() = default;
    // A box around `center` with full edge lengths `size` (metres).
    Bounds(const Vector3& center, const Vector3& size) : _center(center), _extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center) { _center = center; }
    // Half the size along each axis, metres.
    const Vector3& Extents() const { return _extents; }
    void SetExtents(const Vector3& extents) { _extents = extents; }
    Vector3 Size() const { return _extents * 2.0f; }
    void SetSize(const Vector3& size) { _extents = size * 0.5f; }
    Vector3 Min() const { return _center - _extents; }
    Vector3 Max() const { return _center + _extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows every edge by `amount` metres in total (half on each side).
    void Expand(float amount) { _extents += Vector3(amount * 0.5f); }

    // Points on the faces count as inside.
    bool Contains(const Vector3& point) const;
    // Boxes that touch count as intersecting.
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;

    // The axis-aligned box around this box after `matrix` (an affine transform).
    Bounds Transformed(const Matrix4x4& matrix) const;

    bool operator==(const Bounds& other) const = default;

private:
    Vector3 _center{0.0f};
    Vector3 _extents{0.0f};
};

}  // namespace engine
