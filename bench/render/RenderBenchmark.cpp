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

#include "OffscreenBench.h"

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
    benchrender::BuildPropField(kObjects, 0, highPoly);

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
    RenderSystem* system = benchrender::InstallOffscreen(runtime, state);
    if (!system) return;
    BuildScene(withEffect, highPoly);
    benchrender::MeasureFrames(state, runtime, *system, 90);  // particles fill up, shaders compile, buffers settle
    state.counters["particles"] = system->stats().particles;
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
