/*
 * Builds ready-made meshes (box, wedge, cylinder, sphere, plane and a banked loop track) from
 * sizes and segment counts. Each function fills a local MeshBuilder with vertices carrying their
 * own normal and uv, adds triangles together with a rough outward direction, and ends with Build,
 * which moves the data into a new Mesh. Winding is settled by that outward direction, so the shape
 * code may name corners either way round. The loop track functions all start from the same finely
 * sampled centre line, which keeps the queried points and the length in step with the mesh.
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
    // Returns the new vertex's index, which callers keep for Triangle and Quad. Corners at one
    // position with different normals or uvs need separate calls, as nothing is merged.
    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        _v.push_back(p);
        _n.push_back(n);
        _uv.push_back(uv);
        return static_cast<std::uint32_t>(_v.size() - 1);
    }

    // Swapping two corners reverses the face normal. For example (0,0,0), (1,0,0), (0,0,1) has its
    // cross product along -Y, so with outward +Y the last two are swapped. The direction only has
    // to lie within 90 degrees of the true normal. A triangle without area gives a dot product of
    // 0 and is stored as given.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& outward) {
        const Vector3 face = glm::cross(_v[b] - _v[a], _v[c] - _v[a]);
        if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
        _t.insert(_t.end(), {a, b, c});
    }

    // Four vertices in order around the quad (either direction).
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const Vector3& outward) {
        // The quad is split along the a-c diagonal, and each half has its winding checked
        // separately, so a slightly bent quad still faces outward in both halves.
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

    // Call once, last: the vectors are moved out of the builder. Vertices go in before the
    // triangles because SetTrianglesAll also recomputes the bounds from them, and tangents come at
    // the end because they are derived from the uvs.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(_v));
        mesh->SetNormals(std::move(_n));
        mesh->SetUV(std::move(_uv));
        mesh->SetTrianglesAll(std::move(_t));
        mesh->RecalculateTangents();
        return mesh;
    }

private:
    // Parallel arrays: Vertex appends to _v, _n and _uv together, so one index is valid in all
    // three.
    std::vector<Vector3> _v, _n;
    std::vector<Vector2> _uv;
    std::vector<std::uint32_t> _t;
};

// One face of a box: centre, outward normal, the face's "up" and half sizes along its
// right (cross(normal, up)) and up axes. Corners run left-bottom, right-bottom,
// right-top, left-top as seen from outside.
void BoxFace(MeshBuilder& b, const Vector3& c, const Vector3& n, const Vector3& up, float halfRight, float halfUp) {
    // For the +X face with up +Y, cross gives +Z, which is why Box passes h.z as that face's half
    // width.
    const Vector3 r = glm::cross(n, up) * halfRight;
    const Vector3 u = up * halfUp;
    b.FlatQuad(c - r - u, c + r - u, c + r + u, c - r + u, n);
}

}  // namespace

// Centred on the origin. The faces share no vertices (24 in all), which keeps the edges hard and
// gives each face the full 0 to 1 uv range.
std::shared_ptr<Mesh> Box(const Vector3& size) {
    const Vector3 h = size * 0.5f;
    MeshBuilder b;
    BoxFace(b, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
    BoxFace(b, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
    BoxFace(b, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
    BoxFace(b, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
    BoxFace(b, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
    BoxFace(b, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
    return b.Build("Box");
}

// The base lies at y = 0, centred on the origin in x and z, and the ramp climbs toward +Z, where
// the vertical face stands.
std::shared_ptr<Mesh> WedgeRamp(float width, float height, float length) {
    const float x = width * 0.5f, z = length * 0.5f;
    const Vector3 bl{-x, 0, -z}, br{x, 0, -z}, fl{-x, 0, z}, fr{x, 0, z}, tl{-x, height, z}, tr{x, height, z};
    MeshBuilder b;
    b.FlatQuad(bl, br, fr, fl, {0, -1, 0});
    // The slope runs along (0, height, length), and (0, length, -height) is perpendicular to it.
    // With length 4 and height 3 the normal is (0, 0.8, -0.6).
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

// Centred on the origin with its axis along Y; angle 0 points to +Z. Side and caps have separate
// vertices because their normals differ at the rim. With 8 segments that is 18 side vertices and 9
// for each cap.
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
        // The half step gives the direction through the middle of the flat facet, between its two
        // columns.
        const float a = 2.0f * Mathf::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        b.Quad(bottom[i], bottom[i + 1], top[i + 1], top[i], {std::sin(a), 0, std::cos(a)});
    }
    // Caps: a fan around a centre vertex.
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 n{0, side, 0};
        const auto centre = b.Vertex({0, side * h, 0}, n, {0.5f, 0.5f});
        std::vector<std::uint32_t> ring;
        for (int i = 0; i < segments; ++i) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            ring.push_back(b.Vertex({std::sin(a) * radius, side * h, std::cos(a) * radius}, n,
                                    {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}));
        }
        // The cap ring has no repeated seam vertex, since its uvs are continuous around the disc,
        // so the last triangle wraps back to ring[0].
        for (int i = 0; i < segments; ++i) b.Triangle(centre, ring[i], ring[(i + 1) % segments], n);
    }
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    // Two rings are the least that enclose a volume: one touching the top pole and one touching
    // the bottom.
    rings = std::max(2, rings);
    MeshBuilder b;
    // Vertex (r, s): r from the top pole (0) to the bottom pole (rings), s around Y.
    auto index = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    // The vertices must be added row by row, starting from an empty builder, because index()
    // computes their numbers from this order. Each pole is a whole row at one position, so that
    // every column keeps its own u there.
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
            // In the first ring a and c coincide at the pole, in the last ring d and e do. With 8
            // segments and 4 rings this makes 8 + 32 + 8 = 48 triangles.
            const auto a = index(r, s), c = index(r, s + 1), d = index(r + 1, s + 1), e = index(r + 1, s);
            // At the poles one edge of the quad has shrunk to a point: one triangle is enough.
            if (r == 0) {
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

// Lies in y = 0, centred on the origin and facing up, with uvs running once from 0 to 1 over the
// whole plane.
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
    // Vertices per row, one more than the cells. With 2 by 1 cells a row has 3, and the second
    // cell uses vertices 1, 2, 5 and 4.
    const int row = subdivisionsX + 1;
    for (int j = 0; j < subdivisionsZ; ++j) {
        for (int i = 0; i < subdivisionsX; ++i) {
            const auto a = static_cast<std::uint32_t>(j * row + i);
            b.Quad(a, a + 1, a + 1 + row, a + row, up);
        }
    }
    return b.Build("Plane");
}

namespace {

// The centre line sampled finely by arc length: curvature rises linearly over the easing
// at the entry, holds 1/radius, and falls over the easing at the exit (a clothoid each
// way), turning 2 pi in all. Heading angle a: the line runs along (sin a, cos a) in (y, z).
struct LoopLine {
    // Never decreases, because the curvature is not negative; LoopTrackAt relies on this for its
    // binary search.
    std::vector<float> turned;     // radians at each sample
    std::vector<Vector3> points;   // metres, x still 0
    float length = 0.0f;           // metres
};

LoopLine SampleLoopLine(const LoopTrackShape& shape) {
    const float r = std::max(0.1f, shape.radius);
    // The cap leaves at least half a turn at full curvature between the two easings.
    const float ease = std::clamp(shape.easing, 0.0f, Mathf::PI * r);
    // Each easing turns ease / (2r). With radius 10 and easing 10 the length is 72.83 m: 0.5 rad
    // in each easing and 52.83 m at 1/10 between them for 5.283 rad, together 2 pi.
    const float length = 2.0f * Mathf::PI * r + ease;  // the easings turn half as much as a circle's arc as long
    const int samples = 4096;
    const float ds = length / static_cast<float>(samples);
    auto curvature = [&](float s) {
        if (ease <= 0.0f) return 1.0f / r;
        if (s < ease) return s / (ease * r);
        if (s > length - ease) return (length - s) / (ease * r);
        return 1.0f / r;
    };
    LoopLine line;
    line.length = length;
    float a = 0.0f;
    Vector3 p(0.0f);
    line.turned.push_back(0.0f);
    line.points.push_back(p);
    for (int i = 0; i < samples; ++i) {
        const float s = (static_cast<float>(i) + 0.5f) * ds;
        // The step follows the heading at its middle rather than at its start, which keeps the
        // summed error small enough for the line to close its turn accurately.
        const float mid = a + 0.5f * curvature(s) * ds;
        p += Vector3(0.0f, std::sin(mid), std::cos(mid)) * ds;
        a += curvature(s) * ds;
        line.turned.push_back(a);
        line.points.push_back(p);
    }
    return line;
}

}  // namespace

// Finds the point where the line has turned by the given angle, clamped to one full turn. Each
// call samples the whole line again, so keep results rather than asking in a tight loop.
LoopTrackPoint LoopTrackAt(const LoopTrackShape& shape, float turned) {
    const LoopLine line = SampleLoopLine(shape);
    const float a = std::clamp(turned, 0.0f, 2.0f * Mathf::PI);
    const auto it = std::lower_bound(line.turned.begin(), line.turned.end(), a);
    // Rounding can leave the last sample just under 2 pi; the search then returns end(), and the
    // min brings it back to the last point. The nearest sample at or past the angle is used
    // without interpolation.
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(it - line.turned.begin()), line.points.size() - 1);
    // Samples are evenly spaced, so this is the fraction of the length covered. The sideways shift
    // grows with it: halfway round, x is about half of lateralOffset.
    const float t = static_cast<float>(k) / static_cast<float>(line.points.size() - 1);
    Vector3 p = line.points[k];
    p.x = shape.lateralOffset * t;
    return {p, Vector3(0.0f, std::cos(a), -std::sin(a))};
}

// Measured in the y-z plane; the sideways shift is not counted.
float LoopTrackLength(const LoopTrackShape& shape) { return SampleLoopLine(shape).length; }

std::shared_ptr<Mesh> LoopTrack(const LoopTrackShape& shape) {
    // With 8 or more segments one step turns at most 3 pi / 8, about 67 degrees, so the sum of two
    // neighbouring inward normals further down cannot vanish when normalized.
    const int segments = std::max(8, shape.segments);
    const float halfW = shape.width * 0.5f, depth = shape.thickness;
    const LoopLine line = SampleLoopLine(shape);
    const int samples = static_cast<int>(line.points.size()) - 1;
    MeshBuilder b;
    struct Ring {
        std::uint32_t innerL, innerR, outerL, outerR, sideL0, sideL1, sideR0, sideR1;
    };
    // One cross-section per step. The four surfaces each have their own pair of vertices, so
    // corners repeat positions with different normals.
    std::vector<Ring> rings;
    std::vector<Vector3> inward, centres;
    std::vector<float> railHeight;  // metres at each ring: the kerbs rise out of the flat ends
    for (int k = 0; k <= segments; ++k) {
        // Even steps of length, so the band's quads are alike along the eased ends too.
        const int i = samples * k / segments;
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const float a = line.turned[static_cast<std::size_t>(i)];
        Vector3 centreLine = line.points[static_cast<std::size_t>(i)];
        centreLine.x = shape.lateralOffset * t;
        const Vector3 n{0, std::cos(a), -std::sin(a)};  // toward the inside of the turn
        const Vector3 x{1, 0, 0};
        // One texture repeat per track width of length, so the texture is not stretched.
        const float v = line.length * t / std::max(0.01f, shape.width);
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
        centres.push_back(centreLine);
        const float fromEnd = std::min(t, 1.0f - t) * line.length;
        // The smoothstep on the next line starts and ends level. With radius and easing 10 and
        // rail 1, the kerb is 0.16 m high 2.5 m from an end, 0.5 m at 5 m and full height from 10
        // m on.
        const float ramp = std::clamp(fromEnd / std::max(0.5f, std::max(shape.easing, shape.radius)), 0.0f, 1.0f);
        railHeight.push_back(shape.rail * ramp * ramp * (3.0f - 2.0f * ramp));
    }
    for (int k = 0; k < segments; ++k) {
        const Ring& p = rings[k];
        const Ring& q = rings[k + 1];
        const Vector3 n = glm::normalize(inward[k] + inward[k + 1]);
        b.Quad(p.innerL, p.innerR, q.innerR, q.innerL, n);
        b.Quad(p.outerL, p.outerR, q.outerR, q.outerL, -n);
        b.Quad(p.sideL0, p.sideL1, q.sideL1, q.sideL0, {-1, 0, 0});
        b.Quad(p.sideR0, p.sideR1, q.sideR1, q.sideR0, {1, 0, 0});
    }
    if (shape.rail > 0.0f) {
        const Vector3 x{1, 0, 0};
        for (int k = 0; k < segments; ++k) {
            const float h0 = railHeight[static_cast<std::size_t>(k)], h1 = railHeight[static_cast<std::size_t>(k + 1)];
            if (h0 <= 0.0f && h1 <= 0.0f) continue;
            const Vector3& c0 = centres[static_cast<std::size_t>(k)];
            const Vector3& c1 = centres[static_cast<std::size_t>(k + 1)];
            const Vector3& n0 = inward[static_cast<std::size_t>(k)];
            const Vector3& n1 = inward[static_cast<std::size_t>(k + 1)];
            const Vector3 up = glm::normalize(n0 + n1);
            for (float side : {-1.0f, 1.0f}) {
                // The kerb stands outside the band's edge, so the full width stays free to drive
                // on.
                const Vector3 edge = x * (side * halfW), out = x * (side * shape.railWidth);
                const Vector3 b0 = c0 + edge, b1 = c1 + edge, t0 = b0 + n0 * h0, t1 = b1 + n1 * h1;
                // On the first and last stretch one end has height 0, so this quad narrows to a
                // single triangle there.
                b.FlatQuad(b0, b1, t1, t0, -x * side);                        // facing the band
                b.FlatQuad(t0, t1, t1 + out, t0 + out, up);                   // its top
                b.FlatQuad(b0 + out, b1 + out, t1 + out, t0 + out, x * side);  // facing away
            }
        }
    }
    // End caps across the band's section, facing back along the track.
    const auto cap = [&](int k, const Vector3& outward) {
        const Vector3& c = centres[static_cast<std::size_t>(k)];
        const Vector3& n = inward[static_cast<std::size_t>(k)];
        const Vector3 x{1, 0, 0};
        b.FlatQuad(c - x * halfW, c + x * halfW, c + x * halfW - n * depth, c - x * halfW - n * depth, outward);
    };
    // After a full turn the line heads along +Z again, as it did at the start, so the two caps
    // face -Z and +Z. The kerbs have no height at either end and need no cap.
    cap(0, {0, 0, -1});
    cap(segments, {0, 0, 1});
    return b.Build("LoopTrack");
}

}  // namespace engine::Primitives
