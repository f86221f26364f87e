// Frame rate with a whole stunt world in view at 1280 x 720 through the OpenGL backend
// and SDL's offscreen driver: the world's ground, road, pieces and water under its sun
// with shadows, the real player's car on its spawn point, seen from a high camera behind
// the car's shoulder that takes in most of the course. Each iteration is one whole frame
// (physics step, game update, culling, shadow map, camera, particles) and waits for the
// GPU to finish it. The "fps" counter is the figure to read. The second argument turns
// the car's see-through silhouettes off (0) against on as the game builds it (1).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/car/PlayerCar.h"
#include "content/world/GameWorlds.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Log.h"
#include "game/core/GameManager.h"

#include "OffscreenBench.h"

namespace {

using namespace engine;

void BM_WorldFrame1280x720(benchmark::State& state) {
    services::Log::SetQuiet(true);
    const auto dataDir = std::filesystem::temp_directory_path() / "stuntcar-bench-render-world";
    std::filesystem::create_directories(dataDir);
    Application::SetPersistentDataPath(dataDir.string());
    const std::string path = content::world::WorldLayoutPaths()[static_cast<std::size_t>(state.range(0))];
    std::string error;
    const auto layout = content::world::LoadWorldLayout(path, error);
    if (!layout) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Runtime runtime(RuntimeOptions{.manualClock = true, .frameStep = 0.02f});
        RenderSystem* system = benchrender::InstallOffscreen(runtime, state);
        if (!system) return;
        PhysicsWorld::Install(runtime);
        auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->CurrentPlayerCar = content::car::PlayerCarTemplate();
        content::world::InstantiateWorld(*layout);
        const auto spawn = layout->OfKind(content::world::PieceKind::SpawnPoint).front();
        manager->InstantiatePlayer(spawn->position + glm::vec3(0.0f, 0.4f, 0.0f), Rotation::Euler(0.0f, spawn->yaw, 0.0f));
        const bool silhouettes = state.range(1) != 0;
        if (!silhouettes) {
            for (Renderer* renderer : Renderer::enabledRenderers()) renderer->SetSilhouetteWhenHidden(false);
        }

        GameObject* eye = GameObject::Create("OverviewCamera");
        eye->SetTag("MainCamera");
        Camera* camera = eye->AddComponent<Camera>();
        camera->SetBackgroundColor(Color(0.55f, 0.72f, 0.9f, 1.0f));
        camera->SetFieldOfView(55.0f);
        camera->SetFarClipPlane(400.0f);
        eye->transform()->SetPosition(spawn->position + glm::vec3(-30.0f, 35.0f, -40.0f));
        eye->transform()->LookAt(spawn->position + glm::vec3(20.0f, 0.0f, 40.0f));

        benchrender::MeasureFrames(state, runtime, *system, 60);  // the car settles, shaders compile, buffers settle
        state.SetLabel(layout->name + (silhouettes ? " silhouettes " : " no silhouettes ") + system->rendererName());
    }
    RenderSettings::Reset();
    Application::SetPersistentDataPath({});
}

// Arguments: the world (0 Harbour, 1 Canyon), the car's silhouettes (0 off, 1 on).
BENCHMARK(BM_WorldFrame1280x720)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
