/*
 * Keeps traffic on one path by replacing vehicles at the poses where the first ones stood. Start
 * records those poses, which the later steps draw from; SpawnCar then starts DoSpawnCar, which
 * waits, asks GetRandomHiddenSpawnPoint for a pose, looks for vehicles around it and instantiates
 * a template from GetRandomCar. With no hidden pose it starts itself again with a longer delay,
 * while a blocked pose or an empty template ends the request.
 */
#include "game/traffic/PathVehicleSpawner.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/services/CrashReport.h"
#include "game/traffic/AutomaticVehicle.h"
#include "game/traffic/RendererExtensions.h"

namespace Tarnwick::AutomaticVehicle {

using engine::services::CrashReport;

namespace {

// Every entry can be picked; an empty list gives -1.
int RandomIndex(std::size_t count) {
    if (count == 0) return -1;
    // The callers index their lists with this unchecked, so the upper bound has to be exclusive: a
    // count of 3 may give 0, 1 or 2.
    return engine::Random::Range(0, static_cast<int>(count));
}

const std::shared_ptr<engine::Mesh>& ProbeMesh() {
    // Built on the first call and then shared, so a probe per spawn point does not mean a new mesh
    // each time.
    static const std::shared_ptr<engine::Mesh> mesh = engine::Primitives::Box(glm::vec3(1.0f));
    return mesh;
}

}  // namespace

void PathVehicleSpawner::Start() {
    pathSource = GetComponent<engine::BezierPathComponent>();
    for (engine::Transform* child : transform()->children()) {
        // The vehicle may sit deeper in the child, but the pose recorded is that of the child
        // directly under this object.
        if (child->gameObject()->GetComponentInChildren<AutomaticVehicle>()) {
            spawnPoints.push_back(TransformCopy::Create(*child));
        }
    }
    const std::string who = "PathVehicleSpawner: '" + gameObject()->name() + "'";
    if (!pathSource) CrashReport::Log(who + " has no path; its vehicles will stand still");
    if (spawnPoints.empty()) CrashReport::Log(who + " has no spawn points; it cannot replace vehicles");
    if (Cars.empty()) CrashReport::Log(who + " has no vehicle templates; it cannot replace vehicles");
}

void PathVehicleSpawner::SpawnCar() { StartCoroutine(DoSpawnCar(RequestDelaySeconds)); }

engine::Routine PathVehicleSpawner::DoSpawnCar(float delay) {
    engine::WaitForSeconds wait{delay};
    co_await wait;
    // Picked after the wait, so that visibility is judged by where the camera is when the vehicle
    // is about to appear.
    const std::shared_ptr<TransformCopy> point = GetRandomHiddenSpawnPoint();
    if (!point) {
        StartCoroutine(DoSpawnCar(RetrySeconds));
        co_return;
    }
    // A vehicle still standing near the point: this replacement is dropped.
    for (engine::Collider* collider : engine::Physics::OverlapBox(point->position, ClearanceHalfExtents)) {
        if (collider->gameObject()->GetComponentInChildren<AutomaticVehicle>()) co_return;
    }
    const engine::Template car = GetRandomCar();
    if (!car) co_return;
    engine::GameObject* copy = engine::Instantiate(car, point->position, point->rotation, transform());
    if (!copy) co_return;
    if (auto* vehicle = copy->GetComponentInChildren<AutomaticVehicle>()) {
        vehicle->IsMoving = true;
        vehicle->pathSource = pathSource;
    }
}

std::shared_ptr<TransformCopy> PathVehicleSpawner::GetRandomHiddenSpawnPoint() {
    std::vector<std::shared_ptr<TransformCopy>> hidden;
    engine::Transform* probeParent = pathSource ? pathSource->transform() : transform();
    const engine::Camera* camera = engine::Camera::main();
    for (const std::shared_ptr<TransformCopy>& point : spawnPoints) {
        // A unit cube at height 1 over the point, whatever the ground's height there.
        engine::GameObject* probe = engine::GameObject::Create("SpawnProbe");
        probe->transform()->SetParent(probeParent, true);
        probe->transform()->SetPosition({point->position.x, ProbeHeight, point->position.z});
        probe->AddComponent<engine::MeshFilter>(ProbeMesh());
        auto* renderer = probe->AddComponent<engine::MeshRenderer>();
        // Keeps the cube from being drawn; the test below reads only its bounds and the camera,
        // not this flag.
        renderer->SetEnabled(false);
        // Only the view volume counts: a point behind a wall but inside that volume is taken as
        // visible. Without a camera the test is false, so every point is hidden.
        if (!Tarnwick::Extensions::RendererExtensions::IsVisibleFrom(*renderer, camera)) hidden.push_back(point);
        engine::Destroy(probe);
    }
    const int index = RandomIndex(hidden.size());
    return index < 0 ? nullptr : hidden[static_cast<std::size_t>(index)];
}

std::shared_ptr<TransformCopy> PathVehicleSpawner::GetRandomSpawnPoint() const {
    const int index = RandomIndex(spawnPoints.size());
    return index < 0 ? nullptr : spawnPoints[static_cast<std::size_t>(index)];
}

engine::Template PathVehicleSpawner::GetRandomCar() const {
    const int index = RandomIndex(Cars.size());
    return index < 0 ? engine::Template() : Cars[static_cast<std::size_t>(index)];
}

}  // namespace Tarnwick::AutomaticVehicle
