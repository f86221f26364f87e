/*
 * Gathers flat polygons into one vertex list and a triangle list per slot, then turns them into a
 * mesh. Prism and BeveledBox only work out corners; Face alone orients and stores them. Faces
 * share no vertices, which keeps edges sharp when the normals are recalculated. Shapes add up in
 * the builder, so several can be joined before Build.
 */
#include "content/car/MeshBuilder.h"

#include <algorithm>

#include "engine/render/Mesh.h"

namespace content::car {

void MeshBuilder::Face(const std::vector<glm::vec3>& corners, int submesh, const glm::vec3& inside) {
    // A polygon with too few corners or an unknown slot is dropped silently and leaves a hole.
    if (corners.size() < 3 || submesh < 0 || submesh >= static_cast<int>(_triangles.size())) return;
    glm::vec3 centre(0.0f);
    for (const auto& c : corners) centre += c;
    centre /= static_cast<float>(corners.size());
    // Newell's normal of the polygon as listed; flip the order if it points inward.
    glm::vec3 normal(0.0f);
    for (std::size_t i = 0; i < corners.size(); ++i) normal += glm::cross(corners[i], corners[(i + 1) % corners.size()]);
    // The unit square (0,0), (1,0), (1,1), (0,1) at z = 0 sums to (0, 0, 2): an inside point at z
    // = -1 keeps the order, one at z = 1 reverses it.
    const bool flip = glm::dot(normal, centre - inside) < 0.0f;
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (std::size_t i = 0; i < corners.size(); ++i) _vertices.push_back(corners[flip ? corners.size() - 1 - i : i]);
    auto& tris = _triangles[static_cast<std::size_t>(submesh)];
    // A fan from the first corner, which is why the polygon must be convex: four corners give
    // 0-1-2 and 0-2-3.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) tris.insert(tris.end(), {base, base + i, base + i + 1});
}

void MeshBuilder::Prism(const std::vector<glm::vec2>& profile, float halfWidth, float topHalfWidth,
                        const std::vector<int>& edgeSubmesh, int sideSubmesh, const glm::vec3& offset) {
    if (profile.size() < 3) return;
    float low = profile.front().y, high = profile.front().y;
    glm::vec2 mid(0.0f);
    for (const auto& p : profile) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
        mid += p;
    }
    mid /= static_cast<float>(profile.size());
    const glm::vec3 inside = offset + glm::vec3(0.0f, mid.y, mid.x);
    auto half = [&](float y) {
        // Widths 0.8 below and 0.6 on top give 0.7 at mid height. Being linear in y, the taper
        // keeps each side flat, as Face needs; an outline without height uses the bottom width.
        const float t = high > low ? (y - low) / (high - low) : 0.0f;
        return halfWidth + (topHalfWidth - halfWidth) * t;
    };
    auto corner = [&](const glm::vec2& p, float side) { return offset + glm::vec3(side * half(p.y), p.y, p.x); };
    std::vector<glm::vec3> left, right;
    for (const auto& p : profile) {
        left.push_back(corner(p, -1.0f));
        right.push_back(corner(p, 1.0f));
    }
    Face(left, sideSubmesh, inside);
    Face(right, sideSubmesh, inside);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const std::size_t j = (i + 1) % profile.size();
        // With slots {0, 1} and five edges, edge 0 gets slot 0 and edges 1 to 4 get slot 1.
        const int slot = edgeSubmesh.empty() ? sideSubmesh : edgeSubmesh[std::min(i, edgeSubmesh.size() - 1)];
        Face({left[i], left[j], right[j], right[i]}, slot, inside);
    }
}

void MeshBuilder::BeveledBox(const glm::vec3& center, const glm::vec3& size, float bevel, int submesh) {
    const glm::vec3 h = size * 0.5f;
    // Stopping just short of half the smallest edge leaves the main faces some width: an edge of
    // 0.08 allows at most 0.0399.
    const float b = std::clamp(bevel, 0.0f, 0.5f * std::min({size.x, size.y, size.z}) - 1e-4f);
    // The 24 corners of the chamfered box: each box corner split into three, one
    // pulled in along each pair of axes.
    auto p = [&](float sx, float sy, float sz, int keep) {
        glm::vec3 q(sx * h.x, sy * h.y, sz * h.z);
        // The axis in keep stays on the box's surface and the other two move in: half size 1,
        // bevel 0.1 and keep 0 give (1, 0.9, 0.9).
        if (keep != 0) q.x -= sx * b;
        if (keep != 1) q.y -= sy * b;
        if (keep != 2) q.z -= sz * b;
        return center + q;
    };
    const float s[2] = {-1.0f, 1.0f};
    // Six main faces.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : s) {
            std::vector<glm::vec3> quad;
            const float order[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& o : order) {
                glm::vec3 sign;
                sign[axis] = side;
                sign[(axis + 1) % 3] = o[0];
                sign[(axis + 2) % 3] = o[1];
                quad.push_back(p(sign.x, sign.y, sign.z, axis));
            }
            Face(quad, submesh, center);
        }
    }
    // Twelve edge strips and eight corner triangles.
    for (int axis = 0; axis < 3; ++axis) {
        const int a = (axis + 1) % 3, c = (axis + 2) % 3;
        for (float sa : s) {
            for (float sc : s) {
                glm::vec3 lo, hi;
                lo[axis] = -1.0f;
                hi[axis] = 1.0f;
                lo[a] = hi[a] = sa;
                lo[c] = hi[c] = sc;
                // Each strip joins the main faces of axes a and c along one box edge, reusing
                // their corner positions so no gap opens.
                Face({p(lo.x, lo.y, lo.z, a), p(hi.x, hi.y, hi.z, a), p(hi.x, hi.y, hi.z, c), p(lo.x, lo.y, lo.z, c)},
                     submesh, center);
            }
        }
    }
    for (float sx : s) {
        for (float sy : s) {
            for (float sz : s) Face({p(sx, sy, sz, 0), p(sx, sy, sz, 1), p(sx, sy, sz, 2)}, submesh, center);
        }
    }
}

// The builder is left unchanged, so each call yields a separate mesh. Slots without triangles
// still count, which keeps submesh numbers in step with the caller's colours.
std::shared_ptr<engine::Mesh> MeshBuilder::Build(const char* name) const {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(_vertices);
    mesh->SetSubMeshCount(static_cast<int>(_triangles.size()));
    for (std::size_t i = 0; i < _triangles.size(); ++i) mesh->SetTriangles(_triangles[i], static_cast<int>(i));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content::car
