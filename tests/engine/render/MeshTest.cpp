// Meshes and the procedural primitives: counts, closed surfaces wound outward, normals,
// bounds, and the mesh's own bookkeeping.

#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace {

using namespace engine;

// Checks generated meshes by their geometry instead of against stored vertex lists. The cross
// product made here is left unnormalised, so its direction gives the winding and its length twice
// the triangle's area; callers pass the index of a triangle's first corner and skip near-zero
// lengths where slivers can occur. Each solid is listed with its expected triangle count and a
// convex flag, which decides whether its faces are also tested against the centre of the bounds.
// Later tests cover placement, subdivision, the loop track's layout and the normals, submeshes,
// bounds and version of meshes built by hand.
Vector3 FaceNormal(const Mesh& m, std::size_t i) {
    const auto t = m.triangles();
    const auto& v = m.vertices();
    return glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
}

// A closed surface wound consistently has every edge, taken by position, once in each
// direction.
bool IsClosedAndConsistent(const Mesh& m, std::string& problem) {
    // Positions are rounded to 1/10000, so vertices duplicated at one place for separate normals
    // or uv count as a single point: 0.50001 and 0.5 both give 5000.
    auto key = [](const Vector3& p) {
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    using Key = decltype(key(Vector3()));
    std::map<std::pair<Key, Key>, int> edges;
    const auto t = m.triangles();
    const auto& v = m.vertices();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // With two corners at one position, the other two edges run a to b and b to a, which would
        // push both counts to 2 beside the real faces.
        if (glm::length(FaceNormal(m, i)) < 1e-9f) continue;  // degenerate (sphere poles)
        for (int e = 0; e < 3; ++e) {
            // The remainder closes the triangle: for e = 2 the edge runs from the third corner
            // back to the first.
            const Key a = key(v[t[i + e]]), b = key(v[t[i + (e + 1) % 3]]);
            if (a == b) continue;
            edges[{a, b}]++;
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        // A count of 2 one way means two faces disagree in winding or overlap; a missing reverse
        // means a hole. The first bad edge in key order is the one reported.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            problem = "an edge is used " + std::to_string(count) + " times one way and " +
                      std::to_string(reverse == edges.end() ? 0 : reverse->second) + " the other";
            return false;
        }
    }
    return true;
}

struct PrimitiveCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    int triangles;
    // Set for shapes whose faces can be tested against one central point.
    bool convex;
};

std::vector<PrimitiveCase> Solids() {
    Primitives::LoopTrackShape loop;
    loop.segments = 32;
    // The counts fit the shapes: a wedge is three quads and two triangular ends, 3 * 2 + 2 = 8;
    // the loop's band has four sides of two triangles per segment plus two end quads, 8 * 32 + 4 =
    // 260.
    return {
        {"Box", Primitives::Box(Vector3(2, 1, 3)), 12, true},
        {"WedgeRamp", Primitives::WedgeRamp(3, 1, 4), 8, true},
        {"Cylinder", Primitives::Cylinder(0.5f, 2, 16), 64, true},
        {"Sphere", Primitives::Sphere(1.5f, 12, 8), 2 * 12 * 7, true},
        {"LoopTrack", Primitives::LoopTrack(loop), 8 * 32 + 4, false},
    };
}

TEST(Primitives, SolidsAreClosedWoundOutwardAndCounted) {
    for (const PrimitiveCase& c : Solids()) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        EXPECT_EQ(m.triangleCount(), c.triangles);
        // Fatal on a mismatch, because the loop below looks normals up by vertex index and a
        // shorter array would be read past its end.
        ASSERT_EQ(m.normals().size(), m.vertices().size());
        ASSERT_EQ(m.uv().size(), m.vertices().size());
        std::string problem;
        EXPECT_TRUE(IsClosedAndConsistent(m, problem)) << problem;
        const auto t = m.triangles();
        const Vector3 centre = m.bounds().Center();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vector3 face = FaceNormal(m, i);
            if (glm::length(face) < 1e-9f) continue;
            // Each vertex normal leans the same way as its face.
            for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(m.normals()[t[i + k]], face), 0.0f);
            // On the loop track the driving face looks toward the middle, so correct faces there
            // would fail this test.
            if (c.convex) {
                const Vector3 mid = (m.vertices()[t[i]] + m.vertices()[t[i + 1]] + m.vertices()[t[i + 2]]) / 3.0f;
                EXPECT_GT(glm::dot(face, mid - centre), 0.0f) << "triangle " << i / 3 << " faces inward";
            }
        }
    }
}

TEST(Primitives, SizesAndPlacement) {
    // The second argument of Bounds is the full size, not the half size: this box runs from -1 to
    // 1 in x.
    EXPECT_EQ(Primitives::Box(Vector3(2, 1, 3))->bounds(), Bounds(Vector3(0.0f), Vector3(2, 1, 3)));
    // The ramp stands on y = 0 and rises toward +Z.
    const auto ramp = Primitives::WedgeRamp(3, 1, 4);
    EXPECT_EQ(ramp->bounds(), Bounds::FromMinMax(Vector3(-1.5f, 0, -2), Vector3(1.5f, 1, 2)));
    for (const Vector3& v : ramp->vertices()) {
        // Half the height separates the vertices of the top edge from those at the foot.
        if (v.y > 0.5f) {
            EXPECT_FLOAT_EQ(v.z, 2.0f);
        }
    }
    const auto sphere = Primitives::Sphere(1.5f, 12, 8);
    for (const Vector3& v : sphere->vertices()) EXPECT_NEAR(glm::length(v), 1.5f, 1e-5f);
    const auto cylinder = Primitives::Cylinder(0.5f, 2, 16);
    // The cylinder is centred on its origin, so a height of 2 puts its top at 1, unlike the ramp,
    // which stands on 0.
    EXPECT_NEAR(cylinder->bounds().Max().y, 1.0f, 1e-6f);
}

TEST(Primitives, PlaneSubdividesFacingUp) {
    // A 10 by 6 plane in 5 by 3 cells: 15 cells of two triangles make 30, and neighbouring cells
    // share corners, so 6 by 4 points are enough.
    const auto plane = Primitives::Plane(10, 6, 5, 3);
    EXPECT_EQ(plane->triangleCount(), 2 * 5 * 3);
    EXPECT_EQ(plane->vertexCount(), 6 * 4);
    EXPECT_EQ(plane->bounds(), Bounds(Vector3(0.0f), Vector3(10, 0, 6)));
    const auto t = plane->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // Each cell is 2 by 2, so the raw cross product has length 4 and must be normalised before
        // comparing with 1.
        const Vector3 n = glm::normalize(FaceNormal(*plane, i));
        EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    }
}

TEST(Primitives, LoopTrackExitsBesideItsEntryWithTheDrivingFaceInside) {
    Primitives::LoopTrackShape shape;
    shape.radius = 8.0f;
    shape.width = 4.0f;
    // An offset wider than the track leaves a gap: the entry spans x from -2 to 2 and the exit
    // from 3 to 7, so no vertex can count as both.
    shape.lateralOffset = 5.0f;
    shape.segments = 64;
    const auto loop = Primitives::LoopTrack(shape);
    // Up to the driving surface's top at 2 r, plus the band's depth behind it.
    EXPECT_NEAR(loop->bounds().Max().y, 2.0f * shape.radius + shape.thickness, 1e-3f);
    EXPECT_NEAR(loop->bounds().Min().x, -shape.width / 2, 1e-4f);
    EXPECT_NEAR(loop->bounds().Max().x, shape.lateralOffset + shape.width / 2, 1e-4f);
    // Driving-face vertices at the bottom: the entry at x around 0, the exit around 5.
    const Vector3 centre(0, shape.radius, 0);
    bool entry = false, exit = false;
    for (std::size_t i = 0; i < loop->vertices().size(); ++i) {
        const Vector3& v = loop->vertices()[i];
        const Vector3& n = loop->normals()[i];
        // x is left out because the track drifts sideways as it goes round.
        const Vector3 radial(0, v.y - centre.y, v.z - centre.z);
        const bool onCircle = std::fabs(glm::length(radial) - shape.radius) < 1e-3f;
        // Side walls also have vertices on the circle, but their normals point along x and give a
        // dot near 0. Taking the absolute value lets a face turned the wrong way through, so that
        // the next check can catch it.
        if (onCircle && std::fabs(glm::dot(n, glm::normalize(radial))) > 0.99f) {
            EXPECT_LT(glm::dot(n, radial), 0.0f);  // the driving face looks at the centre
            if (v.y < 1e-3f && std::fabs(v.z) < 1e-3f) {
                if (v.x <= shape.width / 2 + 1e-3f) entry = true;
                if (v.x >= shape.lateralOffset - shape.width / 2 - 1e-3f) exit = true;
            }
        }
    }
    // These also guard against the loop above passing because it selected no vertices.
    EXPECT_TRUE(entry);
    EXPECT_TRUE(exit);
}

TEST(MeshData, RecalculateNormalsSmoothsSharedVerticesByArea) {
    // Two triangles sharing an edge, folded 90 degrees; the shared vertices average.
    Mesh m;
    m.SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, -1, 0)});
    // The first triangle's normal is (0, 1, 0) and the second's is (-1, 0, 0); vertices 0 and 2
    // belong to both.
    m.SetTrianglesAll({0, 2, 1, 0, 3, 2});
    m.RecalculateNormals();
    EXPECT_NEAR(m.normals()[1].y, 1.0f, 1e-6f);   // only the flat face
    EXPECT_NEAR(m.normals()[3].x, -1.0f, 1e-6f);  // only the wall
    // Both triangles have area 0.5, so they weigh the same: (-1, 1, 0) normalised is about
    // (-0.707, 0.707, 0).
    const Vector3 shared = m.normals()[0];
    EXPECT_NEAR(shared.x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(shared.y, std::sqrt(0.5f), 1e-5f);
}

TEST(MeshData, TrianglesSubmeshesBoundsAndVersions) {
    Mesh m;
    m.SetVertices({Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(0, 2, 0), Vector3(0, 0, -3)});
    // Taken after the vertices are set, so the later comparison speaks for the triangle calls
    // alone.
    const auto v0 = m.version();
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({0, 2, 3, 0, 1}, 1);  // a partial triangle is dropped
    EXPECT_GT(m.version(), v0);
    EXPECT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.GetTriangles(1).size(), 3u);
    EXPECT_EQ(m.triangleCount(), 2);
    EXPECT_EQ(m.bounds(), Bounds::FromMinMax(Vector3(0, 0, -3), Vector3(4, 2, 0)));
    // Asking for a submesh past the end gives an empty list instead of failing.
    EXPECT_TRUE(m.GetTriangles(5).empty());
    // Caller-set bounds survive a triangle update without recalculation.
    m.SetBounds(Bounds(Vector3(0.0f), Vector3(10000.0f)));
    m.SetTriangles({0, 1, 3}, 0, false);
    EXPECT_EQ(m.bounds().Size(), Vector3(10000.0f));
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_EQ(m.triangleCount(), 0);
}

}  // namespace
