// The path queries traffic makes, on a closed path of 64 segments (about 1 km): the
// closest point to a place near the path (once per vehicle start), and the position
// and rotation at a distance (every vehicle, every frame). Queries go round 1024
// prepared inputs so the figure is the query, not the input.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/BezierPath.h"

namespace {

using engine::BezierPath;
using engine::EndOfPathInstruction;

constexpr int kSegments = 64;
constexpr int kInputs = 1024;

struct Lcg {
    std::uint32_t state = 2024u;
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// A wavy loop of radius about 160 m, hills of a few metres: a road round a world.
BezierPath WorldLoop() {
    std::vector<glm::vec3> anchors;
    Lcg random;
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kSegments;
        const float radius = 160.0f + random.Next(-15.0f, 15.0f);
        anchors.emplace_back(radius * std::cos(angle), random.Next(0.0f, 4.0f), radius * std::sin(angle));
    }
    return BezierPath::ThroughPoints(anchors, true);
}

void BM_ClosestPoint(benchmark::State& state) {
    const BezierPath path = WorldLoop();
    Lcg random;
    std::vector<glm::vec3> places;
    for (int i = 0; i < kInputs; ++i) {
        const glm::vec3 on = path.PointAtDistance(random.Next(0.0f, path.length()));
        places.push_back(on + glm::vec3(random.Next(-20.0f, 20.0f), random.Next(-2.0f, 2.0f), random.Next(-20.0f, 20.0f)));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.ClosestPoint(places[i]));
        i = (i + 1) % places.size();
    }
    state.counters["ns_per_query"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["path_m"] = path.length();
    state.counters["segments"] = path.segmentCount();
}

void BM_PointAtDistance(benchmark::State& state) {
    const BezierPath path = WorldLoop();
    Lcg random;
    std::vector<float> distances;
    for (int i = 0; i < kInputs; ++i) distances.push_back(random.Next(-path.length(), 3.0f * path.length()));
    const auto end = static_cast<EndOfPathInstruction>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.PointAtDistance(distances[i], end));
        i = (i + 1) % distances.size();
    }
    state.counters["ns_per_query"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RotationAtDistance(benchmark::State& state) {
    const BezierPath path = WorldLoop();
    Lcg random;
    std::vector<float> distances;
    for (int i = 0; i < kInputs; ++i) distances.push_back(random.Next(0.0f, path.length()));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.RotationAtDistance(distances[i]));
        i = (i + 1) % distances.size();
    }
    state.counters["ns_per_query"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ClosestPoint);
// Argument: the end rule (0 loop, 1 reverse, 2 stop).
BENCHMARK(BM_PointAtDistance)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_RotationAtDistance);

}  // namespace

BENCHMARK_MAIN();
