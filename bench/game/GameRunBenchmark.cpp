// The figures of the whole game, played by the bot as the executable plays it (the
// session records its input and keeps the replay files, in a scratch data folder):
//
//   HeadlessBotRun     one run per iteration, title to reload, on the manual clock with
//                      null rendering that builds no frames, after one untimed first run:
//                      "x_realtime" is game seconds per wall second (the target is 100 or
//                      more on one core), "first_run_x_realtime" the same for the first
//                      run, "frame_median_us" and "frame_p99_us" the cost of one frame of
//                      logic and physics.
//   DrawnBotRun        60 s of the bot playing (runs, end screens and reloads) drawn at
//                      1280 x 720 through OpenGL on SDL's offscreen driver, one second
//                      per iteration: "fps" (target 60 or more) and "longest_frame_ms"
//                      (target under 100 ms).
//   DrawnBotRunByPicture/N  the same for 30 s of play in each picture preset, low (0),
//                      medium (1) and high (2), and high at half the resolution (3), in
//                      one sitting: "fps" for each (the low preset's target: 60 or more).
//   StartUpToFirstFrame  a fresh runtime with OpenGL on SDL's offscreen driver, the scene
//                      loaded and its first frame drawn (target 1 s at most); without the
//                      process's own launch, which the dynamic loader adds.
//   SceneReload        "GameScene" loaded again and its first frame drawn, OpenGL
//                      offscreen (target 100 ms at most).
//   MemoryOverRuns/N   resident memory, now and at its peak, after the first run and
//                      after N runs; peak_growth_pct is the figure to read (target: under
//                      10 % for 100 runs).
//   ReplayBytesOverRuns/N  bytes the session writes to its kept replay files per run,
//                      measured over the ten runs up to the 10th, the 100th and the
//                      N-th: "bytes_per_run_at_10", "..._100", "..._N" (the target: flat,
//                      whatever the session's length), and the size of the last kept
//                      run's file ("lastrun_bytes").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/RunSetup.h"
#include "app/SceneSelection.h"
#include "app/Session.h"
#include "content/scenes/GameScene.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Log.h"
#include "game/services/GameOptions.h"
#include "tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

app::RunSetup Setup(bool drawn) {
    app::RunSetup setup;
    setup.manualClock = true;
    setup.render = drawn ? engine::RenderBackendKind::OpenGL : engine::RenderBackendKind::Null;
    setup.offscreen = drawn;
    setup.sdlInput = false;
    setup.audioDevice = false;
    return setup;
}

// The game as `stuntcar --headless --autoplay` runs it, frame by frame.
class BotGame {
public:
    // With `options` the session starts with those options saved in its data folder.
    explicit BotGame(bool drawn = false, const Tarnwick::GameOptions* options = nullptr)
        : _runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = app::RunSetup::kFrameStep, .seed = 11}) {
        engine::services::Log::SetQuiet(true);
        engine::Application::SetPersistentDataPath(_folder.Path());
        if (options) {
            Tarnwick::GameOptions::Current() = *options;
            Tarnwick::GameOptions::Save();
        }
        app::SceneSelection::RegisterAll();
        std::string error;
        _scene = app::SceneSelection::Resolve(_runtime, content::kGameSceneName, error);
        if (_scene < 0 || !Setup(drawn).Install(_runtime, error)) {
            std::fprintf(stderr, "bench_game: %s\n", error.c_str());
            std::abort();
        }
        engine::InputSystem& input = engine::InputSystem::Install(_runtime);
        _session = app::Session::Record(_runtime, input, {11, content::kGameSceneName, engine::RuntimePlatform::LinuxPlayer, false, {}},
                                        _folder.Path());
        _session->EnableAutopilot(11);
        _runtime.LoadSceneNow(_scene);
    }
    ~BotGame() {
        _session.reset();
        engine::services::Log::SetQuiet(false);
    }

    // Frames until one more run has finished; each frame's wall seconds go to `costs`.
    // False when it did not end within kRunFrameLimit frames.
    static constexpr int kRunFrameLimit = 5 * 60 * 60;  // five minutes of game
    bool PlayRun(std::vector<double>* costs) {
        const int target = _session->tracker().finishedCount() + 1;
        for (int i = 0; i < kRunFrameLimit; ++i) {
            PlayFrame(costs);
            if (_session->tracker().finishedCount() >= target) return true;
        }
        return false;
    }
    void PlayFrames(int frames, std::vector<double>* costs) {
        for (int i = 0; i < frames; ++i) PlayFrame(costs);
    }

    engine::Runtime& runtime() { return _runtime; }
    const app::Session& session() const { return *_session; }
    std::string folder() const { return _folder.Path(); }

private:
    void PlayFrame(std::vector<double>* costs) {
        const auto start = Clock::now();
        _runtime.Frame();
        if (costs) costs->push_back(Seconds(Clock::now() - start));
        _session->AfterFrame();
    }

public:
    int scene() const { return _scene; }

private:
    testsupport::TempFolder _folder{"stuntcar-bench"};
    engine::Runtime _runtime;
    int _scene = -1;
    std::unique_ptr<app::Session> _session;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values.end());
    return values[i];
}

// Resident memory now, in megabytes.
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's peak resident memory so far, in megabytes.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void MemoryOverRuns(benchmark::State& state) {
    const auto runs = state.range(0);
    for (auto _ : state) {
        BotGame game;
        bool ended = game.PlayRun(nullptr);
        const double afterOne = ResidentMegabytes();
        const double peakAfterOne = PeakMegabytes();
        for (long long i = 1; i < runs && ended; ++i) ended = game.PlayRun(nullptr);
        if (!ended) {
            state.SkipWithError("a bot run did not end within five minutes of game");
            break;
        }
        const double afterAll = ResidentMegabytes();
        state.counters["peak_after_1_MB"] = peakAfterOne;
        state.counters["peak_after_N_MB"] = PeakMegabytes();
        state.counters["peak_growth_pct"] = (PeakMegabytes() - peakAfterOne) / peakAfterOne * 100.0;
        state.counters["rss_after_1_MB"] = afterOne;
        state.counters["rss_after_N_MB"] = afterAll;
        state.counters["growth_pct"] = (afterAll - afterOne) / afterOne * 100.0;
    }
}
// First, so that no other benchmark's memory (the OpenGL driver's above all) counts.
BENCHMARK(MemoryOverRuns)->Arg(100)->Unit(benchmark::kSecond)->Iterations(1);

void ReplayBytesOverRuns(benchmark::State& state) {
    const long long runs = state.range(0);
    constexpr long long kWindow = 10;  // runs a figure is the mean of
    for (auto _ : state) {
        BotGame game;
        std::vector<std::uint64_t> keptAfter{0};  // bytes kept so far, after each run
        for (long long i = 1; i <= runs; ++i) {
            if (!game.PlayRun(nullptr)) {
                state.SkipWithError("a bot run did not end within five minutes of game");
                return;
            }
            keptAfter.push_back(game.session().keptBytes());
        }
        auto perRun = [&](long long last) {
            const long long first = std::max(0LL, last - kWindow);
            return static_cast<double>(keptAfter[static_cast<std::size_t>(last)] - keptAfter[static_cast<std::size_t>(first)]) /
                   static_cast<double>(last - first);
        };
        for (const long long at : {10LL, 100LL, runs}) {
            if (at <= runs) state.counters["bytes_per_run_at_" + std::to_string(at)] = perRun(at);
        }
        struct stat info {};
        const std::string last = game.folder() + "/lastrun.replay";
        state.counters["lastrun_bytes"] = ::stat(last.c_str(), &info) == 0 ? static_cast<double>(info.st_size) : -1.0;
        state.counters["bytes_total"] = static_cast<double>(keptAfter.back());
    }
}
BENCHMARK(ReplayBytesOverRuns)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

void HeadlessBotRun(benchmark::State& state) {
    BotGame game;
    // The first run also builds what the process keeps for every later one (the synthesized
    // sounds, the interface's sprites, the worlds' collision meshes): its figure is apart.
    const double firstGame = engine::Time::GameTimeExact();
    const auto firstStart = Clock::now();
    if (!game.PlayRun(nullptr)) {
        state.SkipWithError("a bot run did not end within five minutes of game");
        return;
    }
    state.counters["first_run_x_realtime"] =
        (engine::Time::GameTimeExact() - firstGame) / Seconds(Clock::now() - firstStart);
    std::vector<double> costs;
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        const double before = engine::Time::GameTimeExact();
        const auto start = Clock::now();
        if (!game.PlayRun(&costs)) {
            state.SkipWithError("a bot run did not end within five minutes of game");
            break;
        }
        wallSeconds += Seconds(Clock::now() - start);
        gameSeconds += engine::Time::GameTimeExact() - before;
    }
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
    state.counters["frame_median_us"] = Percentile(costs, 0.5) * 1e6;
    state.counters["frame_p99_us"] = Percentile(costs, 0.99) * 1e6;
    state.counters["frames"] = static_cast<double>(costs.size());
}
BENCHMARK(HeadlessBotRun)->Unit(benchmark::kMillisecond)->Iterations(20);

// One second of game per iteration into the counters "fps" and "longest_frame_ms".
void MeasureDrawnFrames(benchmark::State& state, BotGame& game) {
    game.PlayFrames(60, nullptr);  // into the run: the title closes, the countdown ends
    std::vector<double> costs;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        game.PlayFrames(60, &costs);  // one second of game
        wallSeconds += Seconds(Clock::now() - start);
    }
    state.counters["fps"] = static_cast<double>(costs.size()) / wallSeconds;
    state.counters["longest_frame_ms"] = costs.empty() ? 0.0 : *std::max_element(costs.begin(), costs.end()) * 1e3;
    state.counters["frames"] = static_cast<double>(costs.size());
}

void DrawnBotRun(benchmark::State& state) {
    BotGame game(true);
    MeasureDrawnFrames(state, game);
}
BENCHMARK(DrawnBotRun)->Unit(benchmark::kMillisecond)->Iterations(60);

void DrawnBotRunByPicture(benchmark::State& state) {
    Tarnwick::GameOptions options;
    const int setting = static_cast<int>(state.range(0));
    options.ApplyPreset(setting == 3 ? Tarnwick::GameOptions::Preset::High
                                     : static_cast<Tarnwick::GameOptions::Preset>(setting));
    if (setting == 3) options.ResolutionScale = 50;
    static const char* const kNames[] = {"low", "medium", "high", "high at 50 %"};
    state.SetLabel(kNames[setting]);
    {
        BotGame game(true, &options);
        MeasureDrawnFrames(state, game);
    }
    Tarnwick::GameOptions::Current() = Tarnwick::GameOptions();
    Tarnwick::GameOptions().Apply(true);
}
BENCHMARK(DrawnBotRunByPicture)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(30);

void StartUpToFirstFrame(benchmark::State& state) {
    testsupport::TempFolder folder("stuntcar-bench-start");
    engine::services::Log::SetQuiet(true);
    engine::Application::SetPersistentDataPath(folder.Path());
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = app::RunSetup::kFrameStep});
            app::SceneSelection::RegisterAll();
            std::string error;
            const int scene = app::SceneSelection::Resolve(runtime, content::kGameSceneName, error);
            if (scene < 0 || !Setup(true).Install(runtime, error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            runtime.LoadSceneNow(scene);
            runtime.Frame();
            state.SetIterationTime(Seconds(Clock::now() - start));
        }
    }
    engine::services::Log::SetQuiet(false);
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void SceneReload(benchmark::State& state) {
    BotGame game(true);
    game.runtime().RunFrames(10);
    for (auto _ : state) {
        const auto start = Clock::now();
        game.runtime().LoadSceneNow(game.scene());
        game.runtime().Frame();
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}
BENCHMARK(SceneReload)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
