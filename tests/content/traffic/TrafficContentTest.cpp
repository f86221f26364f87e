// The traffic templates and the builder that lays traffic on a world's routes, and a
// picture of the traffic test world drawn offscreen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/traffic/TrafficRoutes.h"
#include "content/traffic/TrafficSetup.h"
#include "content/traffic/TrafficTestWorld.h"
#include "content/traffic/TrafficVehicles.h"
#include "content/world/GameWorlds.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/BezierPathComponent.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/CrashReport.h"
#include "game/core/Common.h"
#include "game/traffic/AutomaticVehicle.h"
#include "game/traffic/AutomaticVehicleAnimationCallback.h"
#include "game/traffic/PathVehicleSpawner.h"
#include "game/core/GameManager.h"
#include "engine/core/Application.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace content::traffic;
using Tarnwick::AutomaticVehicle::AutomaticVehicle;
using Tarnwick::AutomaticVehicle::AutomaticVehicleAnimationCallback;
using Tarnwick::AutomaticVehicle::PathVehicleSpawner;

// Counts reports, not occurrences: an entry that holds the text twice counts once.
int CrashLines(const std::string& containing) {
    int count = 0;
    for (const auto& entry : engine::services::CrashReport::Entries()) {
        if (entry.text.find(containing) != std::string::npos) ++count;
    }
    return count;
}

// Shared by the cars and the boat. A failed assert leaves only this helper and the caller runs on,
// so the null checks protect just the lines that follow them here.
void ExpectVehicleShape(engine::GameObject& root, AutomaticVehicle::AutomaticVehicleType type) {
    auto* vehicle = root.GetComponent<AutomaticVehicle>();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->automaticCarType, type);
    EXPECT_GT(vehicle->Speed, 0.0f);
    ASSERT_NE(root.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(root.GetComponent<engine::BoxCollider>(), nullptr);  // the collider water finds the vehicle by
    engine::Transform* model = root.transform()->Find(kModelName);
    ASSERT_NE(model, nullptr);
    auto* animation = model->gameObject()->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    // The clip removes the vehicle, so it must wait until it is asked for and not start with the
    // object.
    EXPECT_FALSE(animation->playAutomatically);
    ASSERT_NE(animation->clip(), nullptr);
    EXPECT_EQ(animation->clip()->name(), kRemoveClipName);
    ASSERT_FALSE(animation->clip()->events().empty());
    EXPECT_EQ(animation->clip()->events().back().functionName, AutomaticVehicleAnimationCallback::FinishedEventName);
    // The finishing event sits at the very end of the clip, so the vehicle is not destroyed before
    // the animation has played out.
    EXPECT_FLOAT_EQ(animation->clip()->events().back().time, animation->clip()->length());
    auto* callback = model->gameObject()->GetComponent<AutomaticVehicleAnimationCallback>();
    ASSERT_NE(callback, nullptr);
    EXPECT_EQ(callback->transform()->parent(), root.transform());  // what it destroys is the vehicle
    EXPECT_GE(model->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 5u);
}

TEST(TrafficVehicles, CarsAndTheBoatAreBuiltAsTheTrafficExpects) {
    engine::Runtime runtime;
    for (const engine::Template& car : TrafficCarTemplates()) {
        engine::InspectTemplate(car, [](engine::GameObject& root) {
            EXPECT_EQ(root.tag(), Tarnwick::Common::TAG_AUTOMATIC_CAR);
            ExpectVehicleShape(root, AutomaticVehicle::AutomaticVehicleType::Car);
        });
    }
    engine::InspectTemplate(TrafficBoatTemplate(), [](engine::GameObject& root) {
        // Water removes whatever carries the car tag; a boat must not.
        EXPECT_EQ(root.tag().find(Tarnwick::Common::TAG_AUTOMATIC_CAR), std::string::npos);
        // Without gravity on its body the boat is not pulled down from its route.
        EXPECT_FALSE(root.GetComponent<engine::Rigidbody>()->useGravity());
        ExpectVehicleShape(root, AutomaticVehicle::AutomaticVehicleType::Boat);
    });
}

class TrafficRoutesTest : public ::testing::Test {
protected:
    // Reports are kept for the whole process, so those of earlier tests are cleared before any are
    // counted. The runtime member is already built when this body runs, which lets the physics
    // world be installed on it.
    TrafficRoutesTest() {
        engine::services::CrashReport::ClearForTests();
        engine::PhysicsWorld::Install(runtime);
    }
    // Lays the points evenly on a circle of 40 m radius, 2 m up, with P0 at (40, 2, 0). With 10
    // points they stand 36° apart.
    engine::GameObject* Route(engine::GameObject* routes, const std::string& name, int points) {
        engine::GameObject* route = engine::GameObject::Create(name);
        route->transform()->SetParent(routes->transform(), false);
        for (int i = points - 1; i >= 0; --i) {  // children out of order: the numbers count
            engine::GameObject* p = engine::GameObject::Create(std::string("P").append(std::to_string(i)));
            p->transform()->SetParent(route->transform(), false);
            p->transform()->SetPosition({40.0f * std::cos(i * 6.2831853f / points), 2.0f,
                                         40.0f * std::sin(i * 6.2831853f / points)});
        }
        return route;
    }
    // A manual clock with 0.02 s steps makes 50 frames one second, whatever the speed of the
    // machine; the frame counts below rely on that.
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
};

TEST_F(TrafficRoutesTest, EveryRouteOfTheTestWorldGetsAPathASpawnerAndVehicles) {
    engine::GameObject* world = BuildTrafficTestWorld();
    // Each spawner returned sits on a route's own object, so its name is the route's name and its
    // children are the route's points as well as the vehicles.
    const auto spawners = BuildTraffic(world);
    ASSERT_EQ(spawners.size(), 2u);
    for (PathVehicleSpawner* spawner : spawners) {
        // rfind from position 0 can only match at the start, so this asks whether the name begins
        // with the boat prefix.
        const bool boats = spawner->gameObject()->name().rfind(kBoatRoutePrefix, 0) == 0;
        auto* path = spawner->GetComponent<engine::BezierPathComponent>();
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->path.closed());
        // Through every place of the route.
        for (engine::Transform* child : spawner->transform()->children()) {
            // The vehicles are children here too; only names beginning with P are places of the
            // route.
            if (child->gameObject()->name()[0] != 'P') continue;
            EXPECT_LT(glm::length(path->path.ClosestPointOnPath(child->position()) - child->position()), 0.01f);
        }
        const auto vehicles = spawner->gameObject()->GetComponentsInChildren<AutomaticVehicle>();
        EXPECT_GE(vehicles.size(), 1u);
        for (AutomaticVehicle* v : vehicles) {
            // The vehicles share the path component of their spawner and have no copy of their
            // own.
            EXPECT_EQ(v->pathSource.Get(), path);
            EXPECT_EQ(v->automaticCarType, boats ? AutomaticVehicle::AutomaticVehicleType::Boat
                                                 : AutomaticVehicle::AutomaticVehicleType::Car);
            EXPECT_EQ(v->transform()->parent(), spawner->transform());
        }
        // A car spawner offers one template for each paint, while a boat spawner has a single one.
        EXPECT_EQ(spawner->Cars.size(), boats ? 1u : static_cast<std::size_t>(kCarPaintCount));
    }
    EXPECT_TRUE(BuildTraffic(world).empty());  // a second call lays no second traffic
    runtime.RunFrames(100);
    for (PathVehicleSpawner* spawner : spawners) {
        // After 2 s there is still one vehicle for each spawn point: none lost and none added.
        EXPECT_EQ(spawner->spawnPoints.size(), spawner->gameObject()->GetComponentsInChildren<AutomaticVehicle>().size());
    }
    // A sound world must be laid without a single report, unlike the faulty routes further down.
    EXPECT_EQ(engine::services::CrashReport::Entries().size(), 0u);
}

TEST_F(TrafficRoutesTest, TheTestWorldsTrafficDrivesAMinuteOnItsPathsAndUpright) {
    const auto spawners = BuildTraffic(BuildTrafficTestWorld());
    // Collected once, before driving, so that a vehicle removed and replaced on the way would be
    // noticed and not quietly swapped in.
    std::vector<AutomaticVehicle*> vehicles;
    for (PathVehicleSpawner* spawner : spawners) {
        for (AutomaticVehicle* v : spawner->gameObject()->GetComponentsInChildren<AutomaticVehicle>()) vehicles.push_back(v);
    }
    ASSERT_EQ(vehicles.size(), 3u);
    // 3000 frames of 0.02 s are 60 s.
    for (int frame = 0; frame < 3000; ++frame) {
        runtime.Frame();
        // Looks once a second, on frames 49, 99 and so on, which gives 60 checks of each vehicle.
        if (frame % 50 != 49) continue;
        for (AutomaticVehicle* v : vehicles) {
            // An assert, because the lines below use the vehicle and must not touch one that is
            // gone.
            ASSERT_TRUE(v->Alive()) << v->gameObject()->name() << " at frame " << frame;
            EXPECT_TRUE(v->IsMoving);
            const glm::vec3 p = v->transform()->position();
            EXPECT_LT(glm::length(v->pathSource->path.ClosestPointOnPath(p) - p), 0.05f);
            // An up vector with y above 0.99 leans by less than about 8°.
            EXPECT_GT(v->transform()->up().y, 0.99f);
        }
    }
    // The slowest would cover 300 m at 5 m/s, so 250 m leaves room for getting up to speed.
    for (AutomaticVehicle* v : vehicles) EXPECT_GT(v->distanceTravelled, 250.0f);  // a minute at 5-8 m/s
}

TEST_F(TrafficRoutesTest, CarRoutesLieOnTheGroundAndBadRoutesAreReportedAndSkipped) {
    engine::GameObject* world = engine::GameObject::Create("World");
    engine::GameObject* routes = engine::GameObject::Create(kRoutesName);
    routes->transform()->SetParent(world->transform(), false);
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetStatic(true);
    ground->transform()->SetPosition({0.0f, -1.0f, 0.0f});
    // The box is 2 m high and centred at y = -1, which puts its top at 0. It reaches 100 m each
    // way, well beyond the 40 m circle of the route.
    ground->AddComponent<engine::BoxCollider>(glm::vec3(200.0f, 2.0f, 200.0f));  // top at y = 0
    Route(routes, "CarRoute0", 10);
    Route(routes, "CarRoute1", 2);  // too few
    Route(routes, "Tramway", 10);   // not a kind of route
    const auto spawners = BuildTraffic(world);
    // Only the good route yields a spawner; the two bad ones must not stop it from being laid.
    ASSERT_EQ(spawners.size(), 1u);
    const auto& path = spawners[0]->GetComponent<engine::BezierPathComponent>()->path;
    EXPECT_NEAR(path.PointAtDistance(0.0f).y, 0.0f, 1e-3f);  // dropped from 2 m onto the ground
    EXPECT_NEAR(path.PointAtDistance(0.0f).x, 40.0f, 1e-3f);  // starts at P0
    // Exactly one report for each bad route: silence would hide the mistake, and repeats would
    // flood the log.
    EXPECT_EQ(CrashLines("CarRoute1"), 1);
    EXPECT_EQ(CrashLines("Tramway"), 1);
    // No world, or a world without routes: nothing to lay.
    EXPECT_TRUE(BuildTraffic(nullptr).empty());
    EXPECT_TRUE(BuildTraffic(engine::GameObject::Create("Empty")).empty());
    runtime.RunFrames(50);  // the rest drives on
    for (auto* v : spawners[0]->gameObject()->GetComponentsInChildren<AutomaticVehicle>()) {
        EXPECT_GT(v->distanceTravelled, 0.0f);
    }
}

TEST_F(TrafficRoutesTest, TheSetupLaysTrafficOnTheManagersWorld) {
    testsupport::TempFolder folder("stuntcar-traffic-setup");
    // The path is a setting of the whole program, so it points at a temporary folder for this test
    // and is put back at the end.
    engine::Application::SetPersistentDataPath(folder.Path());
    // As the game scene does it: the manager creates its world when it wakes.
    engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
    // Kept inactive while the component is added, or the manager would wake before its list of
    // worlds is filled.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->GameWorlds = {engine::Template("TrafficTestWorld", &BuildTrafficTestWorld)};
    // Now the manager wakes and finds the world it is to create.
    managerObject->SetActive(true);
    engine::GameObject::Create("Traffic")->AddComponent<TrafficSetup>();
    // Gives the manager's world and then the traffic setup time to come up before they are
    // inspected.
    runtime.RunFrames(2);
    ASSERT_TRUE(manager->CurrentGameWorld);
    EXPECT_EQ(manager->CurrentGameWorld->GetComponentsInChildren<PathVehicleSpawner>().size(), 2u);
    EXPECT_EQ(manager->CurrentGameWorld->GetComponentsInChildren<AutomaticVehicle>().size(), 3u);
    EXPECT_EQ(engine::services::CrashReport::Entries().size(), 0u);
    // Destroying takes effect during the next frame, so that frame runs while the temporary folder
    // is still there and the data path still points to it.
    engine::Destroy(managerObject);
    runtime.Frame();
    engine::Application::SetPersistentDataPath({});
}

TEST_F(TrafficRoutesTest, EveryGameWorldGetsCarsOnItsRoadAndABoatOnItsWater) {
    for (const std::string& layout : content::world::WorldLayoutPaths()) {
        SCOPED_TRACE(layout);
        // Cleared for each layout, so a report is blamed on the world that caused it.
        engine::services::CrashReport::ClearForTests();
        engine::GameObject* world = engine::Instantiate(content::world::WorldTemplate(layout));
        const auto spawners = BuildTraffic(world);
        // The conditional in the loop below picks one of these two variables itself, and the ++
        // after it raises the one picked.
        int cars = 0, boats = 0;
        std::vector<AutomaticVehicle*> vehicles;
        for (PathVehicleSpawner* spawner : spawners) {
            for (AutomaticVehicle* v : spawner->gameObject()->GetComponentsInChildren<AutomaticVehicle>()) {
                (v->automaticCarType == AutomaticVehicle::AutomaticVehicleType::Boat ? boats : cars)++;
                vehicles.push_back(v);
            }
        }
        EXPECT_GE(cars, 2);
        EXPECT_GE(boats, 1);
        runtime.RunFrames(500);  // 10 s
        for (AutomaticVehicle* v : vehicles) {
            EXPECT_TRUE(v->Alive());
            // An exact comparison: after 10 s a vehicle must have reached its set speed and not
            // merely be close to it.
            EXPECT_EQ(v->currentSpeed, v->Speed);
            EXPECT_GT(v->transform()->up().y, 0.99f);
        }
        for (const auto& entry : engine::services::CrashReport::Entries()) {
            // Only reports that mention traffic count here; a world may report other things
            // without failing this test.
            EXPECT_EQ(entry.text.find("traffic"), std::string::npos) << entry.text;
        }
        // Removed, with a frame to carry it out, before the next layout is built, so that two
        // worlds never stand in the same place.
        engine::Destroy(world);
        runtime.Frame();
    }
}

// Draws the test world's traffic offscreen; the vehicles must stand out from the road
// and the water they drive on. STUNTCAR_PICTURE_DIR names a folder to keep the picture in.
TEST(TrafficPicture, CarsAndBoatStandOutOnTheTestWorld) {
    // This is a plain test outside the fixture, so it makes its own runtime and installs its own
    // physics.
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    engine::RenderOptions options;
    options.backend = engine::RenderBackendKind::OpenGL;
    options.window.offscreen = true;
    options.window.width = 640;
    options.window.height = 360;
    options.window.highDpi = false;
    options.keepLastFrame = true;
    std::string error;
    engine::RenderSystem* system = engine::RenderSystem::Install(runtime, options, error);
    // Machines without a graphics context skip the test, before any of the shared render settings
    // are touched.
    if (!system) GTEST_SKIP() << "no offscreen OpenGL: " << error;
    engine::PhysicsWorld::Install(runtime);
    // Render settings are shared by the whole program: they are reset here so earlier tests cannot
    // colour the picture, and again at the end for later ones.
    engine::RenderSettings::Reset();
    engine::GameObject* world = BuildTrafficTestWorld();
    const auto spawners = BuildTraffic(world);
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetBackgroundColor({0.55f, 0.7f, 0.9f, 1.0f});
    eye->transform()->SetPosition({40.0f, 38.0f, -62.0f});
    // The camera looks down from 38 m up and 62 m back, so vehicles are seen against the road or
    // water and not against the sky.
    eye->transform()->LookAt({40.0f, 0.0f, 0.0f});
    runtime.RunFrames(150);  // 3 s: everything on its way
    const engine::Image& image = system->lastFrame();
    ASSERT_FALSE(image.empty());
    if (const char* folder = std::getenv("STUNTCAR_PICTURE_DIR")) {
        engine::PngFile::Write(std::string(folder) + "/traffic_test_world.png", image, error);
    }
    int checked = 0;
    for (PathVehicleSpawner* spawner : spawners) {
        for (AutomaticVehicle* v : spawner->gameObject()->GetComponentsInChildren<AutomaticVehicle>()) {
            // The body's middle against the ground 6 m to the vehicle's side.
            const glm::vec3 centre = v->transform()->TransformPoint({0.0f, 0.6f, 0.0f});
            // The point is given in the vehicle's own space, so it stays beside the vehicle
            // whichever way that is heading.
            const glm::vec3 beside = v->transform()->TransformPoint({6.0f, 0.0f, 0.0f});
            const glm::vec3 a = camera->WorldToScreenPoint(centre), b = camera->WorldToScreenPoint(beside);
            // A depth of 0 or less lies behind the camera, and the other limits are the picture's
            // edges. Vehicles out of view are skipped, and the count after the loops sees that
            // enough were left.
            if (a.z <= 0 || a.x < 0 || a.y < 0 || a.x >= image.width || a.y >= image.height) continue;
            // Screen points count y from the bottom and image rows from the top, so the row is
            // flipped: y = 0 reads row 359 of 360.
            const std::uint8_t* pa = image.Pixel(static_cast<int>(a.x), image.height - 1 - static_cast<int>(a.y));
            const std::uint8_t* pb = image.Pixel(static_cast<int>(b.x), image.height - 1 - static_cast<int>(b.y));
            // The sum over red, green and blue runs from 0 to 765, so 40 is about 13 steps in each
            // channel.
            const int difference = std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]);
            EXPECT_GT(difference, 40) << v->gameObject()->name() << " blends into its surroundings";
            ++checked;
        }
    }
    // Keeps the test from passing with nearly nothing in view; two of the three vehicles have to
    // be compared.
    EXPECT_GE(checked, 2);
    // Close looks at one car and the boat, for the eye only.
    if (const char* folder = std::getenv("STUNTCAR_PICTURE_DIR")) {
        for (PathVehicleSpawner* spawner : spawners) {
            // Takes the first vehicle found under each spawner, which gives one picture per route,
            // named after it.
            AutomaticVehicle* v = spawner->gameObject()->GetComponentInChildren<AutomaticVehicle>();
            eye->transform()->SetPosition(v->transform()->TransformPoint({5.0f, 3.0f, 7.0f}));
            eye->transform()->LookAt(v->transform()->TransformPoint({0.0f, 0.5f, 0.0f}));
            // A frame has to be drawn from the new place before the last frame shows the close
            // view.
            runtime.Frame();
            engine::PngFile::Write(std::string(folder) + "/traffic_" + spawner->gameObject()->name() + ".png",
                                   system->lastFrame(), error);
        }
    }
    engine::RenderSettings::Reset();
}

}  // namespace
