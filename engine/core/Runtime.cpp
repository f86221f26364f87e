/*
 * Drives the game by reading the clock once per frame, turning the elapsed time into capped,
 * scaled and fixed-step time, and then calling scene, routines and subsystems in a set order.
 * Scene changes asked for through RequestLoad wait until the frame's other scene work is done,
 * while LoadSceneNow swaps at once. Both paths share the same teardown and build sequence.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 20;
}  // namespace

Runtime::Runtime(RuntimeOptions options) : _options(options) {
    if (_options.manualClock) {
        auto clock = std::make_unique<ManualClock>();
        _manualClock = clock.get();
        _clock = std::move(clock);
    } else {
        _clock = std::make_unique<SystemClock>();
    }
    _time.startReal = _clock->NowSeconds();
    _time.lastReal = _time.startReal;
    // Runtimes nest like a stack: the destructor puts this one back as current, so they must be
    // destroyed in reverse order of creation.
    _previous = g_current;
    g_current = this;
    _scene = std::make_unique<Scene>();
    Random::InitState(_options.seed);
}

Runtime::~Runtime() {
    // Objects go first: their OnDestroy may still use the subsystems.
    _scene->DestroyEverything();
    _scene.reset();
    // Last added goes first, so a subsystem can still rely on those added before it while it is
    // destroyed.
    for (auto it = _subsystems.rbegin(); it != _subsystems.rend(); ++it) it->reset();
    _subsystems.clear();
    _subsystemIndex.clear();
    g_current = _previous;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no engine runtime is running");
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

template <class Fn> void Runtime::ForEachSubsystem(Fn&& fn) {
    // By index: a subsystem may be added while the others run (a component installing
    // its own on first use); it joins from the next moment on.
    const std::size_t count = _subsystems.size();
    for (std::size_t i = 0; i < count; ++i) fn(*_subsystems[i]);
}

void Runtime::Frame() {
    if (_manualClock) _manualClock->Advance(_options.frameStep);
    const double now = _clock->NowSeconds();
    const double realDelta = std::max(0.0, now - _time.lastReal);
    _time.lastReal = now;
    _time.realSinceStart = now - _time.startReal;

    // A long stall slows the game instead of making it jump. With a maximum of 1/3 and time scale
    // 0.5, a 0.6 s gap gives about 0.333 s unscaled and 0.167 s scaled, while realSinceStart still
    // gains the full 0.6 s.
    const double capped = std::min(realDelta, static_cast<double>(_time.maximumDeltaTime));
    const double scaledDelta = capped * _time.timeScale;
    _time.frameCount++;
    _time.unscaledDeltaTime = static_cast<float>(capped);
    _time.unscaledTime += capped;
    _time.deltaTime = static_cast<float>(scaledDelta);
    _time.gameTime += scaledDelta;

    services::Localization::Instance().Tick();
    ForEachSubsystem([&](Subsystem& s) { s.BeginFrame(); });
    _scene->RunStarts();

    const double step = _time.fixedDeltaTime;
    int steps = 0;
    // Physics catches up with game time in whole steps and the remainder carries over. With 1/60 s
    // frames and a 0.02 s step, the first frame runs none and the second runs one; the tiny
    // tolerance keeps rounding from delaying a step that is due.
    while (_time.fixedTime + step <= _time.gameTime + 1e-9 && steps < kMaxFixedStepsPerFrame) {
        _time.inFixedStep = true;
        _time.fixedTime += step;
        _time.fixedStepCount++;
        _scene->RunFixedUpdate();
        ForEachSubsystem([&](Subsystem& s) { s.FixedStep(static_cast<float>(step)); });
        _scene->routines().ResumeFixedUpdate();
        _time.inFixedStep = false;
        ++steps;
    }
    // At the step limit the backlog is dropped to at most one step, so slow physics cannot pile up
    // work. With step 0.02 and game time 1.0, twenty steps from zero reach 0.4, then fixedTime
    // jumps to 0.98.
    if (steps == kMaxFixedStepsPerFrame) _time.fixedTime = std::max(_time.fixedTime, _time.gameTime - step);

    _scene->RunUpdate();
    _scene->routines().ResumeTimed();
    _scene->RunLateUpdate();
    ForEachSubsystem([&](Subsystem& s) { s.AfterLateUpdate(); });
    ForEachSubsystem([&](Subsystem& s) { s.Render(); });
    _scene->routines().ResumeEndOfFrame();
    _scene->ProcessDestroyQueue();
    DoPendingLoad();
    ForEachSubsystem([&](Subsystem& s) { s.EndFrame(); });
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Runtime::RunFor(float seconds) {
    const double end = RealTimeNow() + seconds - 1e-9;
    while (RealTimeNow() < end) Frame();
}

void Runtime::RequestLoad(int buildIndex) { _pendingLoad = buildIndex; }

void Runtime::DoPendingLoad() {
    if (_pendingLoad < 0) return;
    const int index = _pendingLoad;
    // Cleared before loading, so a request made while the new scene is built is kept for the next
    // frame's end.
    _pendingLoad = -1;
    LoadSceneNow(index);
}

void Runtime::LoadSceneNow(int buildIndex) {
    auto& scenes = registeredScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        services::Log::Error("scene build index " + std::to_string(buildIndex) + " is out of range");
        return;
    }
    ForEachSubsystem([&](Subsystem& s) { s.OnSceneUnloading(); });
    _scene->DestroyNonPersistent();
    ForEachSubsystem([&](Subsystem& s) { s.OnSceneCleared(); });
    const auto entry = scenes[static_cast<std::size_t>(buildIndex)];  // the builder may register more
    _activeScene = {entry.name, buildIndex};
    if (_sceneLoadObserver) {
        try {
            _sceneLoadObserver(buildIndex);
        } catch (...) {
            ReportException(std::current_exception(), "scene load observer");
        }
    }
    _scene->BeginConstruction();
    try {
        if (entry.builder) entry.builder();
    } catch (...) {
        ReportException(std::current_exception(), "scene '" + entry.name + "'");
    }
    // Runs even after the builder threw, so construction is always closed and whatever was built
    // before the exception stays in the scene.
    _scene->EndConstruction();
}

}  // namespace engine
