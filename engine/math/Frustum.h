#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix in the
// OpenGL clip convention (-w <= x, y, z <= w), with normals pointing inward; used to skip
// drawing what the camera cannot see.

#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Types.h"

namespace engine {

class Frustum {
public:
    enum Side { Left = 0, Right = 1, Bottom = 2, Top = 3, Near = 4, Far = 5 };

    Frustum() = default;
    explicit Frustum(const Matrix4x4& viewProjection) : _planes(CalculatePlanes(viewProjection)) {}

    // Planes in the order of Side, normals inward and unit length.
    static std::array<Plane, 6> CalculatePlanes(const Matrix4x4& viewProjection);

    const std::array<Plane, 6>& Planes() const { return _planes; }
    // True when the box is inside or crosses the volume.
    bool Intersects(const Bounds& bounds) const { return TestPlanesAABB(_planes, bounds); }
    bool Contains(const Vector3& point) const;

    // True unless the box lies wholly on the outer side of one of the planes. Conservative:
    // a box just outside a corner of the volume may still pass.
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);

private:
    std::array<Plane, 6> _planes{};
};

// Free-function spellings of the two queries above.
inline std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& viewProjection) {
    return Frustum::CalculatePlanes(viewProjection);
}
inline bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    return Frustum::TestPlanesAABB(planes, bounds);
}

}  // namespace engine
