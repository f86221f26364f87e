#pragma once
// One running game: the scene, the clocks, the subsystems and the frame loop. There is
// one current runtime; tests create their own on the stack.
//
// One frame: BeginFrame (input); Start of new behaviours; 0..n physics steps of
// fixedDeltaTime from an accumulator of scaled time (each: FixedUpdate, subsystem
// FixedStep, routines waiting for the step); Update; routines waiting for time or the
// next frame; LateUpdate; rendering; end-of-frame routines; deferred destruction;
// pending scene load.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"

namespace engine {

struct RuntimeOptions {
    bool manualClock = true;   // false: system clock (window build)
    float frameStep = 1.0f / 60.0f;  // seconds a Frame() advances the manual clock
    std::uint32_t seed = 1;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    Scene& scene() { return *_scene; }

    // One frame; on the manual clock it first advances the clock by frameStep.
    void Frame();
    void RunFrames(int count);
    // Frames of `frameStep` until `seconds` of real time have passed.
    void RunFor(float seconds);
    ManualClock* manualClock() { return _manualClock; }
    void SetFrameStep(float seconds) { _options.frameStep = seconds; }
    float frameStep() const { return _options.frameStep; }

    template <class T> T* GetSubsystem() const {
        auto it = _subsystemIndex.find(typeid(T));
        return it == _subsystemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T> T* AddSubsystem(std::unique_ptr<T> subsystem) {
        T* raw = subsystem.get();
        _subsystemIndex[typeid(T)] = raw;
        _subsystems.push_back(std::move(subsystem));
        return raw;
    }

    // Time state (read through Time).
    struct TimeState {
        double startReal = 0;
        double lastReal = 0;
        double realSinceStart = 0;
        double gameTime = 0;
        double fixedTime = 0;
        double unscaledTime = 0;
        double accumulator = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        long long frameCount = 0;
        long long fixedStepCount = 0;
        bool inFixedStep = false;
    };
    TimeState& time() { return _time; }
    // Seconds of real time since the runtime started, as the clock read at the start of
    // this frame: every reading within a frame agrees, and a recorded session (which keeps
    // each frame's reading) plays back exactly, whenever during the frame it was read.
    double RealTimeNow() const { return _time.lastReal - _time.startReal; }

    // Scene loading (through SceneManager).
    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    std::vector<SceneEntry>& registeredScenes();
    void RequestLoad(int buildIndex);
    SceneInfo activeScene() const { return _activeScene; }
    // Loads now (outside a frame: start-up and tests).
    void LoadSceneNow(int buildIndex);
    // Called at every scene load once the old scene is gone and before the new one is
    // built: the moment a recording of one scene's play starts from (the saves written,
    // the random sequence and the clocks where the new scene will find them).
    using SceneLoadObserver = std::function<void(int buildIndex)>;
    void SetSceneLoadObserver(SceneLoadObserver observer) { _sceneLoadObserver = std::move(observer); }

private:
    void DoPendingLoad();
    template <class Fn> void ForEachSubsystem(Fn&& fn);

    RuntimeOptions _options;
    std::unique_ptr<Clock> _clock;
    ManualClock* _manualClock = nullptr;
    std::unique_ptr<Scene> _scene;
    std::vector<std::unique_ptr<Subsystem>> _subsystems;
    std::unordered_map<std::type_index, Subsystem*> _subsystemIndex;
    TimeState _time;
    int _pendingLoad = -1;
    SceneInfo _activeScene;
    Runtime* _previous = nullptr;
    SceneLoadObserver _sceneLoadObserver;
};

}  // namespace engine
