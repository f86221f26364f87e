// Frame rate of a game-sized scene at 1280 x 720 through the OpenGL backend and SDL's
// offscreen driver: 300 lit, shadow-casting props on a ground plane, a particle system
// of a few hundred billboards and a 50-quad screen list. Each iteration is one whole
// frame (scene update, culling, shadow map, camera, particles, screen list) and waits
// for the GPU to finish it. The "fps" counter is the figure to read; the label names
// the GL renderer.
//
// Props are the game's kind of geometry: boxes, wedge ramps, 16-sided cylinders and
// 12 x 8 spheres (about 100 triangles each on average). The HighPoly variant makes a
// third of them 520-triangle spheres: with Mesa's software renderer the cost then
// follows the triangle count, set up on a single thread.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

constexpr int kObjects = 300;
constexpr int kQuads = 50;

// Fills the screen list each frame the way the UI canvas does.
class HudQuads final : public Behaviour {
public:
    explicit HudQuads(std::shared_ptr<Texture2D> texture) : _texture(std::move(texture)) {}
    void LateUpdate() override {
        ScreenDrawList& list = RenderSystem::Ensure().screenDrawList();
        for (int i = 0; i < kQuads; ++i) {
            const float x = 20.0f + static_cast<float>(i % 10) * 120.0f, y = 20.0f + static_cast<float>(i / 10) * 40.0f;
            list.AddRect({x, y, 100, 30}, Color(1.0f, 1.0f, 1.0f, 0.8f), i % 2 ? _texture.get() : nullptr);
        }
    }

private:
    std::shared_ptr<Texture2D> _texture;
};

// A plain copy effect, to measure the cost of a camera drawn through a render texture.
class CopyEffect final : public Behaviour {
public:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        Graphics::Blit(source, destination, &_material);
    }

private:
    Material _material{Shader::Find("Hidden/Grayscale")};
};

void BuildScene(bool withEffect, bool highPoly) {
    RenderSettings::Reset();
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform()->SetRotation(Rotation::Euler(50.0f, -30.0f, 0.0f));

    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>(Primitives::Plane(200.0f, 200.0f, 10, 10));
    auto groundMaterial = std::make_shared<Material>("Standard");
    groundMaterial->SetColor(Color(0.5f, 0.6f, 0.45f, 1.0f));
    // The ground receives shadows but, facing the sky, never casts any.
    ground->AddComponent<MeshRenderer>(groundMaterial)->SetCastShadows(false);

    const std::shared_ptr<Mesh> meshes[] = {Primitives::Box(Vector3(1.5f)), Primitives::WedgeRamp(1.5f, 0.8f, 2.0f),
                                            Primitives::Cylinder(0.7f, 2.0f, 16),
                                            highPoly ? Primitives::Sphere(0.9f, 20, 14) : Primitives::Sphere(0.9f, 12, 8)};
    const std::size_t kinds = highPoly ? 3 : 4;  // high poly: box, wedge, dense sphere
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 6; ++i) {
        auto m = std::make_shared<Material>("Standard");
        m->SetColor(Color(0.3f + 0.1f * static_cast<float>(i), 0.8f - 0.1f * static_cast<float>(i), 0.4f, 1.0f));
        materials.push_back(m);
    }
    for (int i = 0; i < kObjects; ++i) {
        GameObject* go = GameObject::Create("Prop");
        const int column = i % 20, row = i / 20;
        go->transform()->SetPosition(Vector3(static_cast<float>(column - 10) * 4.0f, 1.0f, static_cast<float>(row) * 4.0f));
        go->transform()->SetRotation(Rotation::Euler(0.0f, static_cast<float>(i * 37 % 360), 0.0f));
        go->AddComponent<MeshFilter>(highPoly && i % 3 == 2 ? meshes[3] : meshes[static_cast<std::size_t>(i) % kinds]);
        go->AddComponent<MeshRenderer>(materials[static_cast<std::size_t>(i * 7 % 6)]);
    }

    GameObject* smoke = GameObject::Create("Smoke");
    smoke->transform()->SetPosition(Vector3(0.0f, 1.0f, 10.0f));
    smoke->transform()->SetRotation(Rotation::Euler(-90.0f, 0.0f, 0.0f));
    ParticleSystem* ps = smoke->AddComponent<ParticleSystem>();
    ps->main().startLifetime = 2.0f;
    ps->main().startSpeed = 3.0f;
    ps->main().startSize = 0.8f;
    ps->main().maxParticles = 1000;
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission().rateOverTime = 200.0f;

    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetFarClipPlane(300.0f);
    eye->transform()->SetPosition(Vector3(0.0f, 25.0f, -25.0f));
    eye->transform()->LookAt(Vector3(0.0f, 0.0f, 25.0f));
    if (withEffect) eye->AddComponent<CopyEffect>();

    auto texture = std::make_shared<Texture2D>(64, 64);
    texture->Fill({200, 120, 40, 255});
    texture->Apply();
    GameObject::Create("Hud")->AddComponent<HudQuads>(texture);
}

void RunScene(benchmark::State& state, bool withEffect, bool highPoly) {
    Runtime runtime;
    RenderOptions options;
    options.backend = RenderBackendKind::OpenGL;
    options.window.offscreen = true;
    options.window.width = 1280;
    options.window.height = 720;
    std::string error;
    RenderSystem* system = RenderSystem::Install(runtime, options, error);
    if (!system) {
        state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
        return;
    }
    BuildScene(withEffect, highPoly);
    runtime.RunFrames(90);  // particles fill up, shaders compile, buffers settle
    system->Finish();
    for (auto _ : state) {
        runtime.Frame();
        system->Finish();
    }
    const RenderStats& stats = system->stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["visible"] = stats.visibleRenderers;
    state.counters["casters"] = stats.shadowCasters;
    state.counters["particles"] = stats.particles;
    state.counters["drawCalls"] = stats.drawCalls;
    state.SetLabel(system->rendererName());
    RenderSettings::Reset();
}

void BM_Frame1280x720(benchmark::State& state) { RunScene(state, false, false); }
void BM_Frame1280x720WithEffect(benchmark::State& state) { RunScene(state, true, false); }
void BM_Frame1280x720HighPoly(benchmark::State& state) { RunScene(state, false, true); }

BENCHMARK(BM_Frame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Frame1280x720WithEffect)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Frame1280x720HighPoly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
