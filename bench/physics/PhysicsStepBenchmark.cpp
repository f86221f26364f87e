// Time of one 0.02 s game step (one Runtime frame, which runs one physics step) with the
// test car driving a circle on a 20,000-triangle terrain among 50 or 200 dynamic boxes.
// Per-step times are collected and reported as median and 99th percentile counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "content/testworld/TerrainMesh.h"
#include "content/testworld/TestCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/services/Log.h"

namespace {

using namespace engine;

// A small fixed-seed generator so every run places the boxes alike.
struct Lcg {
    std::uint32_t state;
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

struct Scene {
    explicit Scene(int boxCount) {
        PhysicsWorld::Install(runtime);
        const testworld::TerrainSettings terrain;
        testworld::BuildTerrain(terrain);
        // Boxes scattered over the square the car circles in, dropped from 1-3 m.
        Lcg random{12345u};
        for (int i = 0; i < boxCount; ++i) {
            const float x = random.Next(-40.0f, 40.0f), z = random.Next(-40.0f, 40.0f);
            const float size = random.Next(0.4f, 1.2f);
            GameObject* box = GameObject::Create("Box");
            box->transform()->SetPosition({x, testworld::TerrainHeight(terrain, x, z) + random.Next(1.0f, 3.0f), z});
            box->AddComponent<BoxCollider>(glm::vec3(size));
            box->AddComponent<Rigidbody>()->SetMass(20.0f * size * size * size);
        }
        const float y = testworld::TerrainHeight(terrain, 0.0f, -20.0f) + testworld::TestCarRestHeight() + 0.3f;
        car = Instantiate(testworld::MakeTestCarTemplate(), {0.0f, y, -20.0f}, glm::quat(1, 0, 0, 0));
        for (const auto& object : runtime.scene().objects()) {
            if (auto* body = object->GetComponent<Rigidbody>(); body && object.get() != car) boxes.push_back(body);
        }
        auto wheels = testworld::TestCarWheels(*car);
        wheels[testworld::RearLeft]->SetMotorTorque(500.0f);
        wheels[testworld::RearRight]->SetMotorTorque(500.0f);
        wheels[testworld::FrontLeft]->SetSteerAngle(12.0f);
        wheels[testworld::FrontRight]->SetSteerAngle(12.0f);
        runtime.RunFrames(100);  // let the boxes land and the car get going
    }

    Runtime runtime{RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    GameObject* car = nullptr;
    std::vector<Rigidbody*> boxes;

    int Awake() const {
        return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](Rigidbody* b) { return !b->IsSleeping(); }));
    }
};

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

void BM_CarStepAmongBoxes(benchmark::State& state) {
    services::Log::SetQuiet(true);
    Scene scene(static_cast<int>(state.range(0)));
    const bool keepAwake = state.range(1) != 0;  // the cost when no box may sleep
    std::vector<double> stepMs;
    stepMs.reserve(4096);
    double awake = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.runtime.Frame();
        const auto end = std::chrono::steady_clock::now();
        stepMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        state.PauseTiming();
        awake += scene.Awake();
        if (keepAwake) {
            for (Rigidbody* box : scene.boxes) box->WakeUp();
        }
        state.ResumeTiming();
    }
    auto* body = scene.car->GetComponent<Rigidbody>();
    state.counters["median_ms"] = Percentile(stepMs, 0.5);
    state.counters["p99_ms"] = Percentile(stepMs, 0.99);
    state.counters["awake_boxes"] = awake / static_cast<double>(std::max<std::size_t>(1, stepMs.size()));
    state.counters["car_kmh"] = glm::length(body->velocity()) * 3.6;
    state.counters["car_up_y"] = scene.car->transform()->up().y;
}

// 3000 steps: a minute of game time, several laps for the car.
// Arguments: boxes, and whether they are kept from sleeping.
BENCHMARK(BM_CarStepAmongBoxes)
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({50, 1})
    ->Args({200, 1})
    ->Iterations(3000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
