/*
 * Builds meshes from formulas: each function computes positions, normals and uvs, adds them to a
 * local MeshBuilder and lets it produce the Mesh. Corners may be listed in either direction around
 * a face, because the builder compares each triangle's normal with a given outward direction and
 * flips the winding when they disagree. Curved surfaces share vertices between neighbouring faces
 * for smooth shading; at hard edges and texture seams the position is repeated with another normal
 * or uv.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::Primitives {

namespace {

// Collects vertices and triangles, winding each triangle so its face normal agrees with
// the outward direction given for it.
class MeshBuilder {
public:
    // The three arrays grow together, so the returned index addresses the same vertex in each.
    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        _v.push_back(p);
        _n.push_back(n);
        _uv.push_back(uv);
        return static_cast<std::uint32_t>(_v.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& outward) {
        // Only the direction of `outward` matters, not its length. For corners (0,0,0), (1,0,0),
        // (0,1,0) the cross product points to +Z; with an outward of -Z the dot product is
        // negative and the order becomes a, c, b.
        const Vector3 face = glm::cross(_v[b] - _v[a], _v[c] - _v[a]);
        if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
        _t.insert(_t.end(), {a, b, c});
    }

    // Four vertices in order around the quad (either direction).
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const Vector3& outward) {
        // Both triangles share the diagonal a-c, so the corners must follow the perimeter; a
        // crossed order would make them overlap.
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }

    // A flat face from corners given around it, with uvs (0,0) (1,0) (1,1) (0,1).
    void FlatQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, const Vector3& normal) {
        const auto a = Vertex(p0, normal, {0, 0});
        const auto b = Vertex(p1, normal, {1, 0});
        const auto c = Vertex(p2, normal, {1, 1});
        const auto d = Vertex(p3, normal, {0, 1});
        Quad(a, b, c, d, normal);
    }

    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // The arrays are moved out, so this must be the last call on the builder. Tangents are
        // recalculated once positions, normals, uvs and triangles are all in the mesh.
        mesh->SetVertices(std::move(_v));
        mesh->SetNormals(std::move(_n));
        mesh->SetUV(std::move(_uv));
        mesh->SetTrianglesAll(std::move(_t));
        mesh->RecalculateTangents();
        return mesh;
    }

private:
    std::vector<Vector3> _v, _n;
    std::vector<Vector2> _uv;
    std::vector<std::uint32_t> _t;
};

// One face of a box: centre, outward normal, the face's "up" and half sizes along its
// right (cross(normal, up)) and up axes. Corners run left-bottom, right-bottom,
// right-top, left-top as seen from outside.
void BoxFace(MeshBuilder& b, const Vector3& c, const Vector3& n, const Vector3& up, float halfRight, float halfUp) {
    // `up` must be a unit vector at right angles to `n`, or the half sizes would not hold. For n =
    // +Z and up = +Y the right axis comes out as -X.
    const Vector3 r = glm::cross(n, up) * halfRight;
    const Vector3 u = up * halfUp;
    b.FlatQuad(c - r - u, c + r - u, c + r + u, c - r + u, n);
}

}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size) {
    const Vector3 h = size * 0.5f;
    MeshBuilder b;
    // The X faces have their right axis along Z, hence h.z before h.y. The Y faces take a Z axis
    // as up, since Y is parallel to their normal and the cross product would be zero.
    BoxFace(b, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
    BoxFace(b, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
    BoxFace(b, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
    BoxFace(b, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
    BoxFace(b, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
    BoxFace(b, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
    return b.Build("Box");
}

std::shared_ptr<Mesh> WedgeRamp(float width, float height, float length) {
    const float x = width * 0.5f, z = length * 0.5f;
    const Vector3 bl{-x, 0, -z}, br{x, 0, -z}, fl{-x, 0, z}, fr{x, 0, z}, tl{-x, height, z}, tr{x, height, z};
    MeshBuilder b;
    b.FlatQuad(bl, br, fr, fl, {0, -1, 0});
    // The slope climbs along (0, height, length), and this vector is perpendicular to it. A height
    // of 3 over a length of 4 gives (0, 0.8, -0.6).
    b.FlatQuad(bl, br, tr, tl, glm::normalize(Vector3(0, length, -height)));
    b.FlatQuad(fl, fr, tr, tl, {0, 0, 1});
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 n{side, 0, 0};
        const auto a = b.Vertex({side * x, 0, -z}, n, {0, 0});
        const auto c = b.Vertex({side * x, 0, z}, n, {1, 0});
        const auto d = b.Vertex({side * x, height, z}, n, {1, 1});
        b.Triangle(a, c, d, n);
    }
    return b.Build("WedgeRamp");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    MeshBuilder b;
    // Side: a column of two vertices per step, the first repeated at the seam for the uvs.
    std::vector<std::uint32_t> bottom, top;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 n{std::sin(a), 0, std::cos(a)};
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        bottom.push_back(b.Vertex(n * radius + Vector3(0, -h, 0), n, {u, 0}));
        top.push_back(b.Vertex(n * radius + Vector3(0, h, 0), n, {u, 1}));
    }
    for (int i = 0; i < segments; ++i) {
        // The half step aims at the middle of the quad: with four segments the first spans 0 to 90
        // degrees and is wound against 45.
        const float a = 2.0f * Mathf::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        b.Quad(bottom[i], bottom[i + 1], top[i + 1], top[i], {std::sin(a), 0, std::cos(a)});
    }
    // Caps: a fan around a centre vertex.
    for (float side : {-1.0f, 1.0f}) {
        // The caps have their own rim vertices because their normals point along Y, not outward as
        // on the side. Their uvs are a flat projection without a seam, so the modulo can close the
        // ring on its first vertex.
        const Vector3 n{0, side, 0};
        const auto centre = b.Vertex({0, side * h, 0}, n, {0.5f, 0.5f});
        std::vector<std::uint32_t> ring;
        for (int i = 0; i < segments; ++i) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            ring.push_back(b.Vertex({std::sin(a) * radius, side * h, std::cos(a) * radius}, n,
                                    {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}));
        }
        for (int i = 0; i < segments; ++i) b.Triangle(centre, ring[i], ring[(i + 1) % segments], n);
    }
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    MeshBuilder b;
    // Vertex (r, s): r from the top pole (0) to the bottom pole (rings), s around Y.
    auto index = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    // The order of these loops must match `index`. Each row has one extra vertex at the seam, so
    // with 24 segments the second row starts at 25.
    for (int r = 0; r <= rings; ++r) {
        const float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float az = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n{std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az)};
            b.Vertex(n * radius, n,
                     {static_cast<float>(s) / static_cast<float>(segments), 1.0f - static_cast<float>(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r) {
        const float polar = Mathf::PI * (static_cast<float>(r) + 0.5f) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float az = 2.0f * Mathf::PI * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
            const Vector3 out{std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az)};
            const auto a = index(r, s), c = index(r, s + 1), d = index(r + 1, s + 1), e = index(r + 1, s);
            // At the poles one edge of the quad has shrunk to a point: one triangle is enough.
            if (r == 0) {
                // At the top a and c coincide; at the bottom d and e do. With 24 segments and 16
                // rings this makes 24 * (1 + 14 * 2 + 1) = 720 triangles.
                b.Triangle(a, d, e, out);
            } else if (r == rings - 1) {
                b.Triangle(a, c, d, out);
            } else {
                b.Quad(a, c, d, e, out);
            }
        }
    }
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, int subdivisionsX, int subdivisionsZ) {
    subdivisionsX = std::max(1, subdivisionsX);
    subdivisionsZ = std::max(1, subdivisionsZ);
    MeshBuilder b;
    const Vector3 up{0, 1, 0};
    for (int j = 0; j <= subdivisionsZ; ++j) {
        for (int i = 0; i <= subdivisionsX; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(subdivisionsX);
            const float v = static_cast<float>(j) / static_cast<float>(subdivisionsZ);
            b.Vertex({(u - 0.5f) * sizeX, 0, (v - 0.5f) * sizeZ}, up, {u, v});
        }
    }
    // Vertices per row, so a + row is the neighbour in the next row. With two cells along X, the
    // cell i = 1, j = 1 uses vertices 4, 5, 8 and 7.
    const int row = subdivisionsX + 1;
    for (int j = 0; j < subdivisionsZ; ++j) {
        for (int i = 0; i < subdivisionsX; ++i) {
            const auto a = static_cast<std::uint32_t>(j * row + i);
            b.Quad(a, a + 1, a + 1 + row, a + row, up);
        }
    }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> LoopTrack(const LoopTrackShape& shape) {
    const int segments = std::max(8, shape.segments);
    const float r = shape.radius, halfW = shape.width * 0.5f, depth = shape.thickness;
    MeshBuilder b;
    // Each of the section's four corners is stored twice, once for the inner or outer face and
    // once for the side, since their normals differ.
    struct Ring {
        std::uint32_t innerL, innerR, outerL, outerR, sideL0, sideL1, sideR0, sideR1;
    };
    std::vector<Ring> rings;
    std::vector<Vector3> inward;
    const float metresPerTurn = 2.0f * Mathf::PI * r;
    for (int k = 0; k <= segments; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        const float a = 2.0f * Mathf::PI * t;
        // Starts at the origin, reaches height 2r with half the offset at t = 0.5, and returns to
        // y = 0 with the full offset at t = 1.
        const Vector3 centreLine{shape.lateralOffset * t, r - r * std::cos(a), r * std::sin(a)};
        const Vector3 n{0, std::cos(a), -std::sin(a)};  // toward the circle's centre
        const Vector3 x{1, 0, 0};
        // Dividing by the width keeps the texture's proportions on the driving face; a radius of 8
        // and a width of 4 give about 12.6 repeats. The lower bound avoids a division by zero.
        const float v = metresPerTurn * t / std::max(0.01f, shape.width);
        Ring ring;
        ring.innerL = b.Vertex(centreLine - x * halfW, n, {0, v});
        ring.innerR = b.Vertex(centreLine + x * halfW, n, {1, v});
        ring.outerL = b.Vertex(centreLine - x * halfW - n * depth, -n, {0, v});
        ring.outerR = b.Vertex(centreLine + x * halfW - n * depth, -n, {1, v});
        ring.sideL0 = b.Vertex(centreLine - x * halfW, -x, {0, v});
        ring.sideL1 = b.Vertex(centreLine - x * halfW - n * depth, -x, {1, v});
        ring.sideR0 = b.Vertex(centreLine + x * halfW, x, {0, v});
        ring.sideR1 = b.Vertex(centreLine + x * halfW - n * depth, x, {1, v});
        rings.push_back(ring);
        inward.push_back(n);
    }
    for (int k = 0; k < segments; ++k) {
        const Ring& p = rings[k];
        const Ring& q = rings[k + 1];
        // Neighbouring normals are at most 45 degrees apart with the minimum of eight segments, so
        // their sum cannot vanish.
        const Vector3 n = glm::normalize(inward[k] + inward[k + 1]);
        b.Quad(p.innerL, p.innerR, q.innerR, q.innerL, n);
        b.Quad(p.outerL, p.outerR, q.outerR, q.outerL, -n);
        b.Quad(p.sideL0, p.sideL1, q.sideL1, q.sideL0, {-1, 0, 0});
        b.Quad(p.sideR0, p.sideR1, q.sideR1, q.sideR0, {1, 0, 0});
    }
    // End caps across the band's section, facing back along the track.
    const auto cap = [&](int k, const Vector3& outward) {
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        const float a = 2.0f * Mathf::PI * t;
        const Vector3 c{shape.lateralOffset * t, r - r * std::cos(a), r * std::sin(a)};
        const Vector3 n{0, std::cos(a), -std::sin(a)};
        const Vector3 x{1, 0, 0};
        b.FlatQuad(c - x * halfW, c + x * halfW, c + x * halfW - n * depth, c - x * halfW - n * depth, outward);
    };
    // The track runs toward +Z at both ends, so the start faces -Z and the finish faces +Z.
    cap(0, {0, 0, -1});
    cap(segments, {0, 0, 1});
    return b.Build("LoopTrack");
}

}  // namespace engine::Primitives
