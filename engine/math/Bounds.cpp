/*
 * Converts between corners and the stored centre and half-size, and runs the overlap, distance and
 * transform tests on them. The queries rely on half-sizes that are not negative.
 */
#include "engine/math/Bounds.h"

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    // The half-size comes first because the centre is built from it: 2 to 6 gives 2, then 4.
    _extents = (max - min) * 0.5f;
    _center = min + _extents;
}

// A default box is a point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::greaterThanEqual(Max(), other.Min()));
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const { return glm::clamp(point, Min(), Max()); }

float Bounds::SqrDistance(const Vector3& point) const {
    const Vector3 d = point - ClosestPoint(point);
    return glm::dot(d, d);
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    // The new half-size along each world axis is the sum of the absolute projections of
    // the box's axes; the centre is simply transformed.
    const glm::mat3 linear(matrix);
    // Absolute values stop opposite signs from cancelling: a unit half-size turned 45 degrees
    // about Z reaches about 1.414 along X.
    const glm::mat3 absolute(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
    Bounds result;
    result._center = Vector3(matrix * Vector4(_center, 1.0f));
    result._extents = absolute * _extents;
    return result;
}

}  // namespace engine
