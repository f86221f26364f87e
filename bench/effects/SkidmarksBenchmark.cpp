// The shared skid-mark mesh with its ring of 2048 marks full, as four sliding wheels
// keep laying marks into it: what one frame costs (four marks laid and the mesh
// rewritten), how many draw calls the marks take and how many heap allocations a frame
// makes once warm. Counters: "drawCalls" (of the marks alone: the frame's calls minus
// those of the same scene without marks), "allocsPerFrame" (allocations of the whole
// frame, scene update and rendering included), "allocsPerFrameNoNewMarks" (the same
// frame with the marks drawn but none laid), "marksAllocsPerFrame" (allocations of the
// skid-mark work alone: laying the marks and writing the mesh).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/hub/CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/vehicle/Skidmarks.h"

namespace {

using namespace engine;

constexpr int kWheels = 4;

// Four wheels sliding round a circle, each laying its own strip every frame.
class SlidingWheels final : public Behaviour {
public:
    Ref<Skidmarks> marks;
    bool laying = true;
    std::size_t allocations = 0;  // made by the skid-mark work, all frames
    int frames = 0;

    void LateUpdate() override {
        Skidmarks* m = marks.Get();
        if (!m || !laying) return;
        const std::size_t before = HubBench::AllocationsSoFar();
        for (int w = 0; w < kWheels; ++w) {
            _angle[w] += 0.02f;
            const float radius = 12.0f + 1.5f * static_cast<float>(w);
            const glm::vec3 at(radius * std::cos(_angle[w]), 0.0f, radius * std::sin(_angle[w]));
            _last[w] = m->AddSkidMark(at, glm::vec3(0.0f, 1.0f, 0.0f), 0.6f, _last[w], 0.1f);
        }
        m->LateUpdate();  // the mesh write, counted here (the marks' own call then has nothing to do)
        allocations += HubBench::AllocationsSoFar() - before;
        ++frames;
    }

private:
    float _angle[kWheels] = {0.0f, 0.5f, 1.0f, 1.5f};
    int _last[kWheels] = {-1, -1, -1, -1};
};

struct Scene {
    RenderSystem* system = nullptr;
    SlidingWheels* wheels = nullptr;
    Skidmarks* marks = nullptr;
};

Scene Build(Runtime& runtime, RenderBackendKind backend, std::string& error) {
    RenderSettings::Reset();
    RenderOptions options;
    options.backend = backend;
    options.window.offscreen = true;
    options.window.width = 1280;
    options.window.height = 720;
    Scene scene;
    scene.system = RenderSystem::Install(runtime, options, error);
    if (!scene.system) return scene;
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform()->SetRotation(Rotation::Euler(50.0f, -30.0f, 0.0f));
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>(Primitives::Plane(80.0f, 80.0f, 1, 1));
    ground->AddComponent<MeshRenderer>(std::make_shared<Material>("Standard"))->SetCastShadows(false);
    GameObject* eye = GameObject::Create("Camera");
    eye->AddComponent<Camera>()->SetFarClipPlane(200.0f);
    eye->transform()->SetPosition(Vector3(0.0f, 30.0f, -30.0f));
    eye->transform()->LookAt(Vector3(0.0f));

    GameObject* marksObject = GameObject::Create("Skidmarks");
    scene.marks = marksObject->AddComponent<Skidmarks>();
    scene.marks->skidmarksMaterial = std::make_shared<Material>("Transparent");
    scene.marks->ApplyMaterial();
    scene.wheels = GameObject::Create("Wheels")->AddComponent<SlidingWheels>();
    scene.wheels->marks = scene.marks;
    return scene;
}

void RunSkidmarks(benchmark::State& state, RenderBackendKind backend) {
    Runtime runtime{RuntimeOptions{.manualClock = true, .frameStep = 1.0f / 60.0f}};
    std::string error;
    Scene scene = Build(runtime, backend, error);
    if (!scene.system) {
        state.SkipWithError(("no render system: " + error).c_str());
        return;
    }
    // Fill the ring (2048 marks, four a frame) and then some, so every mark overwrites one.
    runtime.RunFrames(Skidmarks::MAX_MARKS / kWheels + 60);
    scene.system->Finish();
    // The same frame without marks being laid: the draw calls of everything else.
    scene.wheels->laying = false;
    scene.marks->gameObject()->SetActive(false);
    runtime.Frame();
    const int otherCalls = scene.system->stats().drawCalls;
    scene.marks->gameObject()->SetActive(true);
    runtime.RunFrames(5);
    // And what such a frame allocates, with the full mesh drawn but not rewritten.
    std::size_t quietAllocations = HubBench::AllocationsSoFar();
    runtime.RunFrames(30);
    quietAllocations = HubBench::AllocationsSoFar() - quietAllocations;
    scene.wheels->laying = true;
    runtime.RunFrames(10);

    scene.wheels->allocations = 0;
    scene.wheels->frames = 0;
    std::size_t frameAllocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = HubBench::AllocationsSoFar();
        runtime.Frame();
        frameAllocations += HubBench::AllocationsSoFar() - before;
        ++frames;
        if (backend == RenderBackendKind::OpenGL) scene.system->Finish();
    }
    state.counters["drawCalls"] = scene.system->stats().drawCalls - otherCalls;
    state.counters["allocsPerFrame"] = static_cast<double>(frameAllocations) / static_cast<double>(frames);
    state.counters["allocsPerFrameNoNewMarks"] = static_cast<double>(quietAllocations) / 30.0;
    state.counters["marksAllocsPerFrame"] =
        static_cast<double>(scene.wheels->allocations) / static_cast<double>(std::max(1, scene.wheels->frames));
    state.counters["marksInRing"] = Skidmarks::MAX_MARKS;
    RenderSettings::Reset();
}

void BM_SkidmarksFrameNullBackend(benchmark::State& state) { RunSkidmarks(state, RenderBackendKind::Null); }
void BM_SkidmarksFrameOpenGL(benchmark::State& state) { RunSkidmarks(state, RenderBackendKind::OpenGL); }

BENCHMARK(BM_SkidmarksFrameNullBackend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkidmarksFrameOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
