/*
 * Checks the generated terrain, the jump ramp and the test car against the numbers they are built
 * from. Surfaces are measured either straight from the mesh's triangles or by casting rays down
 * onto the built colliders. Tests that build objects first make a Runtime and install a
 * PhysicsWorld on it; the pure mesh test needs neither. Where a settings struct is used, it feeds
 * both the builder and the expected values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/testworld/TerrainMesh.h"
#include "content/testworld/TestCar.h"
#include "content/testworld/TestScenery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

using namespace engine;

TEST(TerrainMesh, HasTwentyThousandGentleTrianglesFromItsSeed) {
    const testworld::TerrainSettings settings;
    const PhysicsMesh mesh = testworld::MakeTerrainMesh(settings);
    EXPECT_EQ(mesh.triangleCount(), 20000);
    EXPECT_EQ(mesh.Validate(), "");
    // The extremes start far outside any real height, so the first vertex replaces them.
    float lowest = 1e9f, highest = -1e9f, steepest = 0.0f;
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        const glm::vec3& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[3 * t])];
        const glm::vec3& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[3 * t + 1])];
        const glm::vec3& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[3 * t + 2])];
        // The cross product follows the winding order, so an upward normal also shows that the
        // corners run the right way round.
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        EXPECT_GT(n.y, 0.0f) << "triangle " << t << " faces down";
        // With a unit normal, acos(n.y) is the slope: 0 for level ground, and 15° where n.y is
        // about 0.966.
        steepest = std::max(steepest, std::acos(n.y));
        lowest = std::min(lowest, a.y);
        highest = std::max(highest, a.y);
    }
    EXPECT_LE(highest, settings.amplitude);
    EXPECT_GE(lowest, -settings.amplitude);
    EXPECT_GT(highest - lowest, settings.amplitude * 0.5f);  // hills, not a plane
    EXPECT_LT(glm::degrees(steepest), 15.0f);                  // drivable everywhere

    testworld::TerrainSettings other = settings;
    other.seed = settings.seed + 1;
    EXPECT_EQ(testworld::MakeTerrainMesh(settings).vertices, mesh.vertices);
    EXPECT_NE(testworld::MakeTerrainMesh(other).vertices, mesh.vertices);
}

TEST(TerrainMesh, HeightMatchesTheBuiltSurface) {
    Runtime runtime;
    PhysicsWorld::Install(runtime);
    const testworld::TerrainSettings settings;
    testworld::BuildTerrain(settings);
    for (float x : {-150.3f, -7.7f, 0.0f, 42.1f, 190.0f}) {
        for (float z : {-180.9f, -3.2f, 11.4f, 99.0f}) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({x, 50.0f, z}, {0.0f, -1.0f, 0.0f}, hit));
            // The millimetre of tolerance means TerrainHeight has to follow the mesh's flat
            // triangles, not a smooth curve between its vertices.
            EXPECT_NEAR(hit.point.y, testworld::TerrainHeight(settings, x, z), 1e-3f) << x << ", " << z;
        }
    }
}

TEST(TestScenery, RampRisesToItsLipAndDropsBehindIt) {
    Runtime runtime;
    PhysicsWorld::Install(runtime);
    testworld::BuildFlatGround();
    GameObject* ramp = testworld::BuildJumpRamp({5.0f, 0.0f, 10.0f}, 90.0f, 4.0f, 8.0f, 1.6f);
    EXPECT_TRUE(ramp->isStatic());
    // Turned 90° the ramp rises along +X from x = 5 to x = 13.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({12.9f, 10.0f, 10.0f}, {0.0f, -1.0f, 0.0f}, hit));
    // The ray lands 7.9 m along the 8 m ramp, so the surface there is 1.58 m high.
    EXPECT_NEAR(hit.point.y, 1.6f * 7.9f / 8.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({13.1f, 10.0f, 10.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // 2.1 m from the centre line, just past the edge of the 4 m wide ramp.
    ASSERT_TRUE(Physics::Raycast({9.0f, 10.0f, 12.1f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);  // beside it: 2 m half width
}

TEST(TestCar, HasABodyAndFourWheelsOnTwoAxles) {
    Runtime runtime;
    PhysicsWorld::Install(runtime);
    const testworld::TestCarSettings settings;
    // glm's quaternion constructor takes w first, so this is no rotation.
    GameObject* car = Instantiate(testworld::MakeTestCarTemplate(settings), {0, 5, 0}, glm::quat(1, 0, 0, 0));
    auto* body = car->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), settings.mass);
    const auto wheels = testworld::TestCarWheels(*car);
    for (const WheelCollider* w : wheels) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->body(), body);
        EXPECT_EQ(w->radius(), settings.wheelRadius);
    }
    const glm::vec3 fl = wheels[testworld::FrontLeft]->transform()->localPosition();
    const glm::vec3 rr = wheels[testworld::RearRight]->transform()->localPosition();
    // One diagonal pair of wheels gives both distances: right minus left is the track, front minus
    // rear the wheelbase. It also fixes +X as right and +Z as forward.
    EXPECT_NEAR(rr.x - fl.x, settings.track, 1e-6f);
    EXPECT_NEAR(fl.z - rr.z, settings.wheelbase, 1e-6f);
}
