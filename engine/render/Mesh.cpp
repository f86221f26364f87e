/*
 * Stores vertex streams and per-submesh index lists, and derives normals, tangents and bounds from
 * them. Changes to streams or indices end in Touch, which raises the version; bounds changes alone
 * do not. Setting vertices leaves the bounds as they were, so set vertices before triangles, or
 * call RecalculateBounds afterwards. RecalculateTangents reads the normals and uv, so both must be
 * current before it runs.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The serial, version and gpu slot are left to their own initialisers: the copy starts at version
// 1 with a separate slot, whatever version the source had reached.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      _vertices(other._vertices),
      _normals(other._normals),
      _tangents(other._tangents),
      _colors(other._colors),
      _uv(other._uv),
      _submeshes(other._submeshes),
      _bounds(other._bounds),
      _dynamic(other._dynamic) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    _tangents = std::move(tangents);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    _uv = std::move(uv);
    Touch();
}

void Mesh::CopyVertexData(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals,
                          const std::vector<Vector4>& tangents, const std::vector<Color>& colors,
                          const std::vector<Vector2>& uv) {
    // assign() keeps the capacity, unlike moving a new vector in.
    _vertices.assign(vertices.begin(), vertices.end());
    _normals.assign(normals.begin(), normals.end());
    _tangents.assign(tangents.begin(), tangents.end());
    _colors.assign(colors.begin(), colors.end());
    _uv.assign(uv.begin(), uv.end());
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    _submeshes.resize(static_cast<std::size_t>(std::max(0, count)));
    Touch();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    // A static empty list gives the returned reference something lasting to point at when the
    // index is out of range.
    static const std::vector<std::uint32_t> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return _submeshes[static_cast<std::size_t>(submesh)];
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int submesh, bool calculateBounds) {
    if (submesh < 0) return;
    // Grows the list to reach the index: submesh 2 on a mesh with none also creates 0 and 1, both
    // empty.
    if (submesh >= subMeshCount()) _submeshes.resize(static_cast<std::size_t>(submesh) + 1);
    // Cuts an incomplete last triangle: 8 indices become 6.
    triangles.resize(triangles.size() - triangles.size() % 3);
    _submeshes[static_cast<std::size_t>(submesh)] = std::move(triangles);
    if (calculateBounds) RecalculateBounds();
    Touch();
}

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    // All submeshes index the same vertex streams, so the lists join without renumbering.
    for (const auto& s : _submeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

int Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const auto& s : _submeshes) n += s.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size(), Vector3(0.0f));
    const auto count = static_cast<std::uint32_t>(_vertices.size());
    for (const auto& s : _submeshes) {
        // Writing i + 2 < size, not i < size - 2, matters because the size is unsigned and would
        // wrap for an empty list.
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
            if (a >= count || b >= count || c >= count) continue;
            // The cross product's length is twice the area: larger faces weigh more.
            const Vector3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // Vertices with no usable face, or whose faces cancel out, get +Y instead of a division by
        // nearly zero.
        n = len > 1e-12f ? n / len : Vector3(0.0f, 1.0f, 0.0f);
    }
    _normals = std::move(normals);
    Touch();
}

void Mesh::RecalculateTangents() {
    const std::size_t n = _vertices.size();
    // Without one uv per vertex the existing tangents stay and the version does not change.
    if (_uv.size() != n) return;
    std::vector<Vector3> tan(n, Vector3(0.0f)), bitan(n, Vector3(0.0f));
    for (const auto& s : _submeshes) {
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
            if (a >= n || b >= n || c >= n) continue;
            const Vector3 e1 = _vertices[b] - _vertices[a], e2 = _vertices[c] - _vertices[a];
            const Vector2 d1 = _uv[b] - _uv[a], d2 = _uv[c] - _uv[a];
            // Solves e1 = d1.x * t + d1.y * bt, and the same for e2, for the two uv directions.
            // With d1 = (2, 0) and d2 = (0, 1), det is 2, t is e1 / 2 and bt is e2.
            const float det = d1.x * d2.y - d2.x * d1.y;
            // A triangle with no area in uv space has no u direction to add.
            if (std::fabs(det) < 1e-12f) continue;
            const float r = 1.0f / det;
            const Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (std::uint32_t v : {a, b, c}) {
                tan[v] += t;
                bitan[v] += bt;
            }
        }
    }
    std::vector<Vector4> result(n, Vector4(1, 0, 0, 1));
    for (std::size_t v = 0; v < n; ++v) {
        const Vector3 normal = v < _normals.size() ? _normals[v] : Vector3(0, 1, 0);
        Vector3 t = tan[v] - normal * glm::dot(normal, tan[v]);  // Gram-Schmidt
        const float len = glm::length(t);
        // Leaves the default (1, 0, 0, 1) when nothing remains after removing the part along the
        // normal.
        if (len < 1e-12f) continue;
        t /= len;
        // The sign records mirrored uv: -1 when cross(normal, t) points against the summed
        // bitangent.
        const float w = glm::dot(glm::cross(normal, t), bitan[v]) < 0.0f ? -1.0f : 1.0f;
        result[v] = Vector4(t, w);
    }
    _tangents = std::move(result);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 lo = _vertices.front(), hi = _vertices.front();
    for (const auto& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _tangents.clear();
    _colors.clear();
    _uv.clear();
    // Empties the index lists but keeps the submesh count; the dynamic flag also stays.
    for (auto& s : _submeshes) s.clear();
    _bounds = Bounds();
    Touch();
}

}  // namespace engine
