// The spawner on the traffic test world: replacements out of the camera's view, waiting
// while every spawn point is in view, dropped when a vehicle blocks the point, and bad
// input.

#include <algorithm>

#include "content/traffic/TrafficRoutes.h"
#include "content/traffic/TrafficTestWorld.h"
#include "engine/core/Destroy.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/traffic/RendererExtensions.h"
#include "tests/game/traffic/TrafficScene.h"

namespace traffictest {
namespace {

using content::traffic::TrafficTestWorld;

class PathVehicleSpawnerWorld : public TrafficScene {
protected:
    void SetUp() override {
        TrafficScene::SetUp();
        world = content::traffic::BuildTrafficTestWorld();
        for (PathVehicleSpawner* s : content::traffic::BuildTraffic(world)) {
            if (s->gameObject()->name() == "CarRoute0") spawner = s;
        }
        ASSERT_NE(spawner, nullptr);
        runtime.Frame();  // the spawner and its vehicles start
        ASSERT_EQ(spawner->spawnPoints.size(), 2u);
    }

    std::vector<AutomaticVehicle*> Vehicles() const {
        return spawner->gameObject()->GetComponentsInChildren<AutomaticVehicle>();
    }
    // Looks down on the whole test world: every spawn point in view.
    void ViewEverything() { LookAt({0.0f, 150.0f, -60.0f}, {20.0f, 0.0f, 0.0f}); }
    void ViewNothing() { LookAt({0.0f, 500.0f, 0.0f}, {0.0f, 600.0f, 1.0f}); }
    // Close on the far side of the road loop (x = -30): the spawn point there is in view,
    // the one at x = +30 is not.
    void ViewWestOnly() { LookAt({-30.0f, 6.0f, -25.0f}, {-30.0f, 1.0f, 0.0f}); }
    static bool AtPoint(const glm::vec3& p, float x) { return std::abs(p.x - x) < 0.5f && std::abs(p.z) < 0.5f; }

    engine::GameObject* world = nullptr;
    PathVehicleSpawner* spawner = nullptr;
};

TEST_F(PathVehicleSpawnerWorld, SpawnPointsAreWhereThePlacedVehiclesStarted) {
    EXPECT_TRUE(AtPoint(spawner->spawnPoints[0]->position, TrafficTestWorld::RoadHalfX));
    EXPECT_TRUE(AtPoint(spawner->spawnPoints[1]->position, -TrafficTestWorld::RoadHalfX));
    EXPECT_EQ(spawner->pathSource.Get(), spawner->GetComponent<engine::BezierPathComponent>());
    EXPECT_EQ(Vehicles().size(), 2u);
}

TEST_F(PathVehicleSpawnerWorld, OnlyPointsOutOfViewAreChosenLookedForOneMetreUp) {
    ViewWestOnly();
    for (int i = 0; i < 20; ++i) {
        auto point = spawner->GetRandomHiddenSpawnPoint();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point, spawner->spawnPoints[0]);
    }
    ViewEverything();
    EXPECT_EQ(spawner->GetRandomHiddenSpawnPoint(), nullptr);
    // A point high above its ground is still looked for at height 1.
    LookAt({30.0f, 1.0f, -20.0f}, {30.0f, 1.0f, 0.0f});
    camera->SetFieldOfView(20.0f);
    spawner->spawnPoints[0]->position.y = 60.0f;
    for (int i = 0; i < 10; ++i) EXPECT_NE(spawner->GetRandomHiddenSpawnPoint(), spawner->spawnPoints[0]);
    // Both points take part in the random picks.
    ViewNothing();
    std::vector<std::shared_ptr<TransformCopy>> seen;
    for (int i = 0; i < 50; ++i) seen.push_back(spawner->GetRandomHiddenSpawnPoint());
    EXPECT_GT(std::count(seen.begin(), seen.end(), spawner->spawnPoints[0]), 0);
    EXPECT_GT(std::count(seen.begin(), seen.end(), spawner->spawnPoints[1]), 0);
}

TEST_F(PathVehicleSpawnerWorld, AReplacementWaitsWhileEveryPointIsInViewThenComesOutOfSight) {
    ViewEverything();
    RunSeconds(1.0f);
    AutomaticVehicle* victim = Vehicles()[0];
    engine::Ref<engine::GameObject> victimObject = victim->gameObject();
    victim->OnRemove(true);
    ASSERT_TRUE(RunUntil([&] { return !victimObject; }, 1.0f));
    RunSeconds(3.5f);  // attempts 0.1 s and 3.1 s after the removal: all points in view
    EXPECT_EQ(Vehicles().size(), 1u);
    ViewWestOnly();
    const float turnedAway = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return Vehicles().size() == 2; }, 3.1f));
    EXPECT_LE(engine::Time::time() - turnedAway, 3.0f);
    // The newcomer is at the hidden point and drives off along the same path.
    AutomaticVehicle* newcomer = nullptr;
    for (AutomaticVehicle* v : Vehicles()) {
        if (AtPoint(v->transform()->position(), TrafficTestWorld::RoadHalfX)) newcomer = v;
    }
    ASSERT_NE(newcomer, nullptr);
    EXPECT_EQ(newcomer->transform()->parent(), spawner->transform());
    EXPECT_EQ(newcomer->pathSource.Get(), spawner->pathSource.Get());
    const float start = newcomer->distanceTravelled;
    RunSeconds(1.5f);  // (not longer: the other car would then block the point again)
    EXPECT_GT(newcomer->distanceTravelled, start + 5.0f);
    EXPECT_EQ(newcomer->currentSpeed, newcomer->Speed);
    // Its own removal asks the same spawner again.
    engine::Ref<engine::GameObject> newcomerObject = newcomer->gameObject();
    newcomer->OnRemove(true);
    ASSERT_TRUE(RunUntil([&] { return !newcomerObject; }, 1.0f));
    EXPECT_TRUE(RunUntil([&] { return Vehicles().size() == 2; }, 3.5f));
}

TEST_F(PathVehicleSpawnerWorld, AVehicleStandingAtTheHiddenPointDropsTheReplacement) {
    ViewWestOnly();
    // A car with no path parked across the hidden spawn point.
    engine::GameObject* parked = engine::Instantiate(content::traffic::TrafficCarTemplates()[1],
                                                     {TrafficTestWorld::RoadHalfX + 3.0f, 0.0f, 2.0f},
                                                     engine::Rotation::Identity());
    RunSeconds(0.5f);
    AutomaticVehicle* victim = Vehicles()[1];
    engine::Ref<engine::GameObject> victimObject = victim->gameObject();
    victim->OnRemove(true);
    ASSERT_TRUE(RunUntil([&] { return !victimObject; }, 1.0f));  // the attempt at 0.1 s found the point blocked
    EXPECT_EQ(Vehicles().size(), 1u);
    engine::Destroy(parked);
    RunSeconds(10.0f);  // dropped for good: no retry
    EXPECT_EQ(Vehicles().size(), 1u);
}

TEST_F(TrafficScene, ASpawnerWithoutSpawnPointsOrTemplatesReportsAndGoesOn) {
    auto* path = StraightPath(-100.0f, 100.0f);
    auto* empty = path->gameObject()->AddComponent<PathVehicleSpawner>();
    AutomaticVehicle* elsewhere = PlaceCar(StraightPath(-100.0f, 100.0f, 40.0f));
    runtime.Frame();
    EXPECT_EQ(CrashLines("has no spawn points"), 1);
    EXPECT_EQ(CrashLines("has no vehicle templates"), 1);
    empty->SpawnCar();
    empty->SpawnCar();
    RunSeconds(7.0f);
    EXPECT_TRUE(path->GetComponentsInChildren<AutomaticVehicle>().empty());
    EXPECT_EQ(CrashLines("has no spawn points"), 1);  // once, not at every attempt
    // With a spawn point but no templates, nothing is made either.
    empty->spawnPoints.push_back(std::make_shared<TransformCopy>());
    empty->spawnPoints.back()->rotation = engine::Rotation::Identity();
    empty->SpawnCar();
    RunSeconds(1.0f);
    EXPECT_TRUE(path->GetComponentsInChildren<AutomaticVehicle>().empty());
    EXPECT_GT(elsewhere->distanceTravelled, 40.0f);
    EXPECT_TRUE(elsewhere->Alive());
}

TEST_F(TrafficScene, RendererVisibilityFollowsTheCameraView) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->AddComponent<engine::MeshFilter>(engine::Primitives::Box());
    auto* renderer = box->AddComponent<engine::MeshRenderer>();
    renderer->SetEnabled(false);  // switched off still has its box
    using Tarnwick::Extensions::RendererExtensions;
    LookAt({0.0f, 1.0f, -10.0f}, {0.0f, 1.0f, 0.0f});
    box->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(RendererExtensions::IsVisibleFrom(*renderer, camera));
    box->transform()->SetPosition({0.0f, 1.0f, -20.0f});  // behind
    EXPECT_FALSE(RendererExtensions::IsVisibleFrom(*renderer, camera));
    box->transform()->SetPosition({40.0f, 1.0f, 0.0f});  // far to the side
    EXPECT_FALSE(RendererExtensions::IsVisibleFrom(*renderer, camera));
    box->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(RendererExtensions::IsVisibleFrom(*renderer, nullptr));
}

}  // namespace
}  // namespace traffictest
