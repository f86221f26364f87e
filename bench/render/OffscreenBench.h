#pragma once
// What the frame-rate benchmarks share: the 1280 x 720 offscreen OpenGL system, the
// field of lit props they draw, and the measured loop of whole frames with its counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

namespace benchrender {

// The OpenGL system on SDL's offscreen driver at 1280 x 720, or nullptr with the
// benchmark skipped and the reason given.
inline engine::RenderSystem* InstallOffscreen(engine::Runtime& runtime, benchmark::State& state) {
    engine::RenderOptions options;
    options.backend = engine::RenderBackendKind::OpenGL;
    options.window.offscreen = true;
    options.window.width = 1280;
    options.window.height = 720;
    std::string error;
    engine::RenderSystem* system = engine::RenderSystem::Install(runtime, options, error);
    if (!system) state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
    return system;
}

// A sun, a 200 m ground plane and `objects` props in rows of 20, 4 m apart, starting
// `firstRow` rows from the origin: boxes, wedge ramps, 16-sided cylinders and 12 x 8
// spheres (about 100 triangles each); `highPoly` makes every third one a 520-triangle
// sphere and leaves the small spheres out.
inline void BuildPropField(int objects, int firstRow, bool highPoly) {
    using namespace engine;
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
    for (int i = 0; i < objects; ++i) {
        GameObject* go = GameObject::Create("Prop");
        const int column = i % 20, row = i / 20 + firstRow;
        go->transform()->SetPosition(Vector3(static_cast<float>(column - 10) * 4.0f, 1.0f, static_cast<float>(row) * 4.0f));
        go->transform()->SetRotation(Rotation::Euler(0.0f, static_cast<float>(i * 37 % 360), 0.0f));
        go->AddComponent<MeshFilter>(highPoly && i % 3 == 2 ? meshes[3] : meshes[static_cast<std::size_t>(i) % kinds]);
        go->AddComponent<MeshRenderer>(materials[static_cast<std::size_t>(i * 7 % 6)]);
    }
}

// Runs `warmUp` frames, then one whole frame (waiting for the GPU) per iteration, and
// sets the fps and draw counters. Returns the mean frame time, seconds.
inline double MeasureFrames(benchmark::State& state, engine::Runtime& runtime, engine::RenderSystem& system, int warmUp) {
    runtime.RunFrames(warmUp);
    system.Finish();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        runtime.Frame();
        system.Finish();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const engine::RenderStats& stats = system.stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["visible"] = stats.visibleRenderers;
    state.counters["casters"] = stats.shadowCasters;
    state.counters["drawCalls"] = stats.drawCalls;
    return seconds;
}

}  // namespace benchrender
