// What each of the game camera's screen effects costs: the frame time of a game-sized
// scene at 1280 x 720 through the OpenGL backend on SDL's offscreen driver, seen by the
// game's orthographic camera, with no effect, then with the colour drain fully on, the
// grey blend of the post-processing stack, and the old-screen replacement shader.
// Each iteration is one whole frame and waits for the GPU. The "vsNone" counter is the
// figure to read: the effect's frame time over the frame time without any effect,
// measured in the same run (the no-effect case runs first).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/camera/CameraShaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "game/camera/CRT.h"
#include "game/camera/ColorShader.h"
#include "game/camera/Grayscale.h"
#include "game/camera/GrayscaleRenderer.h"

#include "OffscreenBench.h"

namespace {

using namespace engine;

enum class Effect { None, ColourDrain, GreyBlend, OldScreen };

constexpr int kObjects = 300;
double g_noEffectSeconds = 0.0;  // mean frame time without an effect, seconds

void BuildScene(Effect effect) {
    RenderSettings::Reset();
    benchrender::BuildPropField(kObjects, -7, false);

    // The game camera's view: orthographic from high up at an isometric angle.
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(13.0f);
    camera->SetNearClipPlane(-120.0f);
    camera->SetFarClipPlane(260.0f);
    eye->transform()->SetRotation(Rotation::Euler(38.0f, 45.0f, 0.0f));

    content::camera::RegisterCameraShaders();
    switch (effect) {
        case Effect::None: break;
        case Effect::ColourDrain: {
            auto* drain = eye->AddComponent<Tarnwick::UI::ColorShader>();
            drain->CurrentShader = Shader::Find(content::camera::kColorShaderName);
            drain->shaderEnabled = true;
            break;
        }
        case Effect::GreyBlend:
            eye->AddComponent<PostProcessLayer>()->AddEffect<Grayscale, GrayscaleRenderer>().blend = 0.5f;
            break;
        case Effect::OldScreen:
            eye->AddComponent<CRT>()->CurrentShader = Shader::Find(content::camera::kCrtShaderName);
            break;
    }
}

void RunScene(benchmark::State& state, Effect effect) {
    Runtime runtime;
    RenderSystem* system = benchrender::InstallOffscreen(runtime, state);
    if (!system) return;
    BuildScene(effect);
    const double seconds = benchrender::MeasureFrames(state, runtime, *system, 30);  // shaders compile, buffers settle
    if (effect == Effect::None) g_noEffectSeconds = seconds;
    if (g_noEffectSeconds > 0.0) state.counters["vsNone"] = seconds / g_noEffectSeconds;
    state.SetLabel(system->rendererName());
    RenderSettings::Reset();
}

void BM_GameCameraNoEffect(benchmark::State& state) { RunScene(state, Effect::None); }
void BM_GameCameraColourDrain(benchmark::State& state) { RunScene(state, Effect::ColourDrain); }
void BM_GameCameraGreyBlend(benchmark::State& state) { RunScene(state, Effect::GreyBlend); }
void BM_GameCameraOldScreen(benchmark::State& state) { RunScene(state, Effect::OldScreen); }

// Registered in this order so the no-effect time is known when the others report.
BENCHMARK(BM_GameCameraNoEffect)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GameCameraColourDrain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GameCameraGreyBlend)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GameCameraOldScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
