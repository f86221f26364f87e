// Time of one headless 0.02 s frame (one physics step) with 0 or 20 traffic cars
// driving their loops on flat ground: the real templates, paths and physics. Per-frame
// times are reported as median and 99th percentile counters; the difference between
// the two rows is what the traffic costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "content/testworld/TestScenery.h"
#include "content/traffic/TrafficVehicles.h"
#include "engine/core/BezierPathComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"
#include "game/traffic/AutomaticVehicle.h"

namespace {

using namespace engine;
using Tarnwick::AutomaticVehicle::AutomaticVehicle;

constexpr int kLoops = 4;

struct Scene {
    explicit Scene(int vehicles) {
        PhysicsWorld::Install(runtime);
        testworld::BuildFlatGround(0.0f, {800.0f, 800.0f});
        const auto templates = content::traffic::TrafficCarTemplates();
        // Four loops side by side, each an ellipse of 12 places, the cars spread round them.
        for (int loop = 0; loop < kLoops; ++loop) {
            std::vector<glm::vec3> places;
            const glm::vec3 centre(-240.0f + 160.0f * static_cast<float>(loop), 0.0f, 0.0f);
            for (int i = 0; i < 12; ++i) {
                const float angle = 6.2831853f * static_cast<float>(i) / 12.0f;
                places.push_back(centre + glm::vec3(60.0f * std::cos(angle), 0.0f, 90.0f * std::sin(angle)));
            }
            auto* path = GameObject::Create("Loop")->AddComponent<BezierPathComponent>(BezierPath::ThroughPoints(places, true));
            const int here = vehicles / kLoops + (loop < vehicles % kLoops ? 1 : 0);
            for (int v = 0; v < here; ++v) {
                const float d = path->path.length() * static_cast<float>(v) / static_cast<float>(std::max(here, 1));
                GameObject* car = Instantiate(templates[static_cast<std::size_t>(v) % templates.size()],
                                              path->path.PointAtDistance(d), path->path.RotationAtDistance(d));
                auto* driver = car->GetComponent<AutomaticVehicle>();
                driver->pathSource = path;
                drivers.push_back(driver);
            }
        }
        runtime.RunFrames(100);  // pulled away and cruising
    }

    Runtime runtime{RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    std::vector<AutomaticVehicle*> drivers;
};

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

void BM_TrafficFrame(benchmark::State& state) {
    services::Log::SetQuiet(true);
    Scene scene(static_cast<int>(state.range(0)));
    std::vector<double> frameMs;
    frameMs.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.runtime.Frame();
        const auto end = std::chrono::steady_clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    int cruising = 0;
    for (AutomaticVehicle* driver : scene.drivers) cruising += (driver->Alive() && driver->IsMoving) ? 1 : 0;
    state.counters["median_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["cruising"] = cruising;  // all of them should be, or the figure is not of driving
}

// 3000 frames: a minute of game time, a few laps each. Argument: traffic cars.
BENCHMARK(BM_TrafficFrame)->Arg(0)->Arg(20)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
