// The worlds as the game uses them: what each holds (spawn points, power-ups, routes for
// the traffic, the height band), the fallback when a file is refused, and "GameScene"
// putting the real car on a spawn point.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "WorldFixture.h"
#include "content/scenes/GameScene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Mesh.h"
#include "content/world/WorldLayoutName.h"
#include "game/world/RampBridgeRotator.h"
#include "game/world/SpawnPoint.h"
#include "game/world/StuntRampColorAnimator.h"

using content::world::PieceKind;
using worldtest::WorldFixture;

namespace {

// Compares the live scene built from each layout with the layout data it came from. The
// parameterised tests hand a layout file name to "WorldFixture", which builds the world and keeps
// the layout, then look objects up by path, component or name. The other two tests set up their
// own runtime, one to instantiate a world template from a bad file and one to build the whole game
// scene. The clock is manual, so frames have to be stepped before anything the manager spawns can
// be checked.
class GameWorlds : public ::testing::TestWithParam<const char*> {};

// Averages the child points into "centre", then returns the distance of the nearest point, so one
// point pulled inward lowers the result. The route needs at least one child, because the mean
// divides by the count.
float RouteRadius(const engine::Transform& route, glm::vec3& centre) {
    centre = glm::vec3(0.0f);
    for (engine::Transform* p : route.children()) centre += p->position();
    centre /= static_cast<float>(route.childCount());
    float smallest = 1e9f;
    for (engine::Transform* p : route.children()) smallest = std::min(smallest, glm::length(p->position() - centre));
    return smallest;
}

TEST_P(GameWorlds, HoldEverythingACourseNeeds) {
    WorldFixture world(GetParam());
    engine::GameObject* root = engine::GameObject::Find("/World");
    ASSERT_NE(root, nullptr);
    auto* layoutName = root->GetComponent<content::world::WorldLayoutName>();
    ASSERT_NE(layoutName, nullptr);
    EXPECT_EQ(layoutName->LayoutName, world.layout.name) << "the root tells which layout it is";

    EXPECT_GE(world.manager->spawnPoints().size(), 6u) << "spawn points registered with the manager";
    // Equality catches a single point that failed to register, which the minimum of six above
    // would let through.
    EXPECT_EQ(world.manager->spawnPoints().size(), world.layout.OfKind(PieceKind::SpawnPoint).size())
        << "no spawn point stands in something";
    for (auto kind : {PieceKind::Ramp, PieceKind::StuntRamp, PieceKind::UnderRamp, PieceKind::Bridge, PieceKind::Loop,
                      PieceKind::Crate, PieceKind::Barrel, PieceKind::ToiletRoll, PieceKind::Water}) {
        EXPECT_FALSE(world.layout.OfKind(kind).empty()) << "a " << content::world::ToString(kind);
    }
    EXPECT_FALSE(root->GetComponentsInChildren<StuntRampColorAnimator>().empty());
    EXPECT_FALSE(root->GetComponentsInChildren<RampBridgeRotator>().empty());

    // The traffic's routes: closed loops of 8 or more named points.
    engine::GameObject* routes = engine::GameObject::Find("/World/TrafficRoutes");
    ASSERT_NE(routes, nullptr);
    engine::Transform* car = routes->transform()->Find("CarRoute0");
    engine::Transform* boat = routes->transform()->Find("BoatRoute0");
    ASSERT_TRUE(car && boat);
    EXPECT_GE(car->childCount(), 8);
    EXPECT_NE(car->Find("P0"), nullptr);
    EXPECT_GE(world.layout.OfKind(PieceKind::CarRoute).front()->width, 7.0f) << "a road wide enough for a car";
    // Every piece stands on the ground (water lies on its basin's surface, above the floor).
    for (const auto& piece : world.layout.pieces) {
        // Routes are lists of points with checks of their own, so the single position used here
        // does not apply to them.
        if (piece.kind == PieceKind::CarRoute || piece.kind == PieceKind::BoatRoute) continue;
        const float ground = content::world::GroundHeight(world.layout.ground, piece.position.x, piece.position.z);
        if (piece.kind == PieceKind::Bridge) {
            // It spans its canal: the feet of its approach slopes stand on the banks.
            for (float along : {-1.0f, 1.0f}) {
                // Both ends are measured from the middle: a bridge 12 m long is probed 6 + 9.3 =
                // 15.3 m out each way along its yaw.
                const glm::vec3 foot = worldtest::Ahead(piece.position, piece.yaw, along * (piece.size.z * 0.5f + 9.3f));
                EXPECT_NEAR(content::world::GroundHeight(world.layout.ground, foot.x, foot.z), piece.position.y, 0.05f)
                    << piece.name << " has a bank at each end";
            }
        } else if (piece.kind == PieceKind::Water) {
            // Water is held to a depth instead of a tolerance: its surface must be more than 0.5 m
            // above the ground height at that spot.
            EXPECT_GT(piece.position.y, ground + 0.5f) << piece.name << " has a floor below its surface";
        } else {
            EXPECT_NEAR(piece.position.y, ground, 0.05f) << piece.name << " floats or is sunk";
        }
    }
    // The road is clear: every piece stands well off its centre line.
    const auto* road = world.layout.OfKind(PieceKind::CarRoute).front();
    const std::vector<glm::vec3> line = content::world::RouteCurve(road->points, 20);
    for (const auto& piece : world.layout.pieces) {
        if (piece.kind == PieceKind::CarRoute || piece.kind == PieceKind::BoatRoute) continue;
        float nearest = 1e9f;
        // Height is left out, so a piece above or below the road still counts as near it. The
        // distance runs to the piece's position, not to its edge.
        for (const glm::vec3& p : line) nearest = std::min(nearest, glm::length(glm::vec2(p.x - piece.position.x, p.z - piece.position.z)));
        // For a road 7 m wide the limit is 3.5 + 4 = 7.5 m from the centre line.
        EXPECT_GE(nearest, road->width * 0.5f + 4.0f) << piece.name << " stands on the road";
    }
    glm::vec3 centre;
    EXPECT_GE(RouteRadius(*boat, centre), 12.0f) << "a boat loop of 12 m or more";
    for (engine::Transform* p : boat->children()) {
        // The ground must lie more than 0.8 m below the route point itself: a point at height -0.2
        // needs ground lower than -1.0.
        EXPECT_LT(content::world::GroundHeight(world.layout.ground, p->position().x, p->position().z), p->position().y - 0.8f)
            << "boat route point " << p->gameObject()->name() << " has water under it";
    }

    // Everything stands within the height band the car may live in.
    int triangles = 0, objects = 0;
    for (const auto& object : world.runtime.scene().objects()) {
        // The scene also holds the fixture's manager, audio and trick objects; comparing roots
        // keeps them out of the totals.
        if (object->transform()->root() != root->transform()) continue;
        ++objects;
        // Triangles are added per object, so a mesh shared by several objects counts once for each
        // of them. Objects without a mesh add nothing and skip the height check.
        if (auto* filter = object->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh()) {
            triangles += filter->sharedMesh()->triangleCount();
            EXPECT_LT(std::abs(object->transform()->position().y), 20.0f) << object->name();
        }
    }
    std::printf("%s: %d objects, %d triangles drawn in the world\n", GetParam(), objects, triangles);
    EXPECT_LT(triangles, 40000) << "modest for the software renderer";
}

// The order matters: the loading screen closes and gets 5 frames, then the run starts and gets 50
// frames, one second at 0.02 s each, before the power-ups are counted.
TEST_P(GameWorlds, PowerUpsSpreadOverFreePointsWhenTheRunStarts) {
    WorldFixture world(GetParam());
    world.manager->Messenger().Publish(
        Tarnwick::Messages::ButtonEventMessage(world.manager, Tarnwick::Common::ButtonType::LoadingScreenClose));
    world.runtime.RunFrames(5);
    world.StartRun();
    world.runtime.RunFrames(50);
    int repair = 0, boost = 0;
    for (const auto& object : world.runtime.scene().objects()) {
        // Objects already marked destroyed may still be listed and must not be counted.
        if (object->IsDestroyed()) continue;
        repair += object->name() == "PowerUpPartFix";
        boost += object->name() == "PowerUpBoost";
    }
    // One point is kept for the car and the rest are shared by the two kinds, rounded down: 8
    // points give (8 - 1) / 2 = 3 of each, unless "PowerUpCount" is lower.
    const int perKind = std::min(world.manager->PowerUpCount, (static_cast<int>(world.manager->spawnPoints().size()) - 1) / 2);
    EXPECT_EQ(repair, perKind);
    EXPECT_EQ(boost, perKind);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GameWorlds, ::testing::Values("harbour.json", "canyon.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may not contain a dot, so "harbour.json" becomes
                             // "harbour".
                             const std::string file = info.param;
                             return file.substr(0, file.find('.'));
                         });

TEST(GameWorldsFallback, ARefusedFileBuildsTheBuiltInWorld) {
    testsupport::TempFolder folder("stuntcar-world-bad");
    const std::string path = folder.Path() + "/broken.json";
    // The text is well-formed JSON, so the refusal has to come from its content. The temporary
    // stream closes at the end of this statement, which puts the file on disk before the template
    // is given its path.
    std::ofstream(path) << "{\"version\": 1, \"name\": \"Broken\", \"ground\": 3}";
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f});
    engine::PhysicsWorld::Install(runtime);
    engine::GameObject* world = engine::Instantiate(content::world::WorldTemplate(path));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->name(), "World");
    // The broken file lists no pieces, so a loop in the scene cannot have come from it.
    EXPECT_NE(engine::GameObject::Find("/World/Loop"), nullptr) << "the fallback's loop";
    EXPECT_GE(world->GetComponentsInChildren<SpawnPoint>().size(), 6u);
}

TEST(GameSceneWorld, TheHeadlessSceneStandsTheCarOnASpawnPoint) {
    testsupport::TempFolder folder("stuntcar-world-scene");
    // Set before the scene is built, so that saved data goes to the temporary folder from the
    // start.
    engine::Application::SetPersistentDataPath(folder.Path());
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f});
    engine::PhysicsWorld::Install(runtime);
    content::BuildGameScene();
    // The title closes after its animation; then the manager places the car.
    runtime.RunFrames(200);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(engine::GameObject::Find("/World"), nullptr) << "a world was chosen";
    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr) << "the car was placed";
    EXPECT_EQ(car->name(), content::car::kPlayerCarName);
    const glm::vec3 at = car->transform()->position();
    bool onAPoint = false;
    for (const auto& [record, occupied] : manager->spawnPoints()) {
        // The point must be marked occupied as well as lie within 0.3 m on x and on z; standing
        // near a free point does not count.
        onAPoint = onAPoint || (occupied && std::abs(record->position.x - at.x) < 0.3f && std::abs(record->position.z - at.z) < 0.3f);
    }
    EXPECT_TRUE(onAPoint) << "car at " << at.x << ", " << at.z;
    EXPECT_LT(std::abs(at.y), 1.0f) << "resting on the ground";
    // The path is shared by the whole process, so it is cleared before the temporary folder goes
    // away.
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
