// Time of one 0.02 s game step (one Runtime frame, which runs one physics step) with the
// real player's car driving circles in each stunt world, on the world's ground mesh among
// its ramps, loop, props, triggers and water. Per-step times are reported as median and
// 99th percentile counters, with the world's triangle and object counts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "content/car/PlayerCar.h"
#include "content/world/GameWorlds.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Log.h"
#include "game/core/GameManager.h"

namespace {

using namespace engine;

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

void BM_CarStepInWorld(benchmark::State& state) {
    services::Log::SetQuiet(true);
    const std::string path = content::world::WorldLayoutPaths()[static_cast<std::size_t>(state.range(0))];
    const auto dataDir = std::filesystem::temp_directory_path() / "stuntcar-bench-world";
    std::filesystem::create_directories(dataDir);
    Application::SetPersistentDataPath(dataDir.string());
    std::string error;
    const auto layout = content::world::LoadWorldLayout(path, error);
    if (!layout) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Runtime runtime(RuntimeOptions{.manualClock = true, .frameStep = 0.02f});
        PhysicsWorld::Install(runtime);
        InputSystem& input = InputSystem::Install(runtime);
        auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->CurrentPlayerCar = content::car::PlayerCarTemplate();
        GameObject* world = content::world::InstantiateWorld(*layout);
        const auto spawn = layout->OfKind(content::world::PieceKind::SpawnPoint).front();
        manager->InstantiatePlayer(spawn->position + glm::vec3(0.0f, 0.4f, 0.0f), Rotation::Euler(0.0f, spawn->yaw, 0.0f));
        manager->SetGameState(GameManager::GameStates::Running);
        auto* body = manager->currentPlayerCar()->GetComponent<Rigidbody>();
        // A wide circle at a brisk pace, over the spawn row's open ground.
        auto drive = [&] {
            input.InjectAxis("Horizontal", 0.35f);
            input.InjectAxis("Vertical", glm::length(body->velocity()) * 3.6f < 45.0f ? 1.0f : 0.0f);
        };
        for (int i = 0; i < 100; ++i) {
            drive();
            runtime.Frame();
        }
        std::vector<double> stepMs;
        stepMs.reserve(4096);
        for (auto _ : state) {
            drive();
            const auto start = std::chrono::steady_clock::now();
            runtime.Frame();
            const auto end = std::chrono::steady_clock::now();
            stepMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        int groundTriangles = 0, objects = 0;
        for (auto* collider : world->GetComponentsInChildren<MeshCollider>()) {
            if (collider->mesh()) groundTriangles += collider->mesh()->triangleCount();
        }
        for (const auto& object : runtime.scene().objects()) objects += object->transform()->root() == world->transform();
        state.counters["median_ms"] = Percentile(stepMs, 0.5);
        state.counters["p99_ms"] = Percentile(stepMs, 0.99);
        state.counters["collider_tris"] = groundTriangles;
        state.counters["world_objects"] = objects;
        state.counters["car_kmh"] = glm::length(body->velocity()) * 3.6;
        state.counters["alive"] = manager->GameState() == GameManager::GameStates::Running ? 1 : 0;
        state.SetLabel(layout->name);
    }
    Application::SetPersistentDataPath({});
}

// 3000 steps: a minute of game time. Argument: the world (0 Harbour, 1 Canyon).
BENCHMARK(BM_CarStepInWorld)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
