#include "engine/math/Frustum.h"

#include <cmath>

namespace engine {

namespace {
Plane PlaneFromRow(const Vector4& row) {
    // The plane row · (p, 1) >= 0, scaled so its normal has unit length.
    const Vector3 normal(row);
    const float length = glm::length(normal);
    if (length < 1e-12f) return Plane(Vector3(0.0f), 0.0f);
    return Plane(normal / length, row.w / length);
}
}  // namespace

std::array<Plane, 6> Frustum::CalculatePlanes(const Matrix4x4& viewProjection) {
    // GLM is column-major: row i of the matrix is (m[0][i], m[1][i], m[2][i], m[3][i]).
    const Matrix4x4 rows = glm::transpose(viewProjection);
    const Vector4& x = rows[0];
    const Vector4& y = rows[1];
    const Vector4& z = rows[2];
    const Vector4& w = rows[3];
    return {PlaneFromRow(w + x), PlaneFromRow(w - x), PlaneFromRow(w + y),
            PlaneFromRow(w - y), PlaneFromRow(w + z), PlaneFromRow(w - z)};
}

bool Frustum::Contains(const Vector3& point) const {
    for (const Plane& plane : _planes) {
        if (plane.GetDistanceToPoint(point) < 0.0f) return false;
    }
    return true;
}

bool Frustum::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    const Vector3& center = bounds.Center();
    const Vector3& extents = bounds.Extents();
    for (const Plane& plane : planes) {
        // Distance of the box corner furthest along the normal.
        const Vector3& n = plane.Normal();
        const float reach = std::fabs(n.x) * extents.x + std::fabs(n.y) * extents.y + std::fabs(n.z) * extents.z;
        if (plane.GetDistanceToPoint(center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
