#pragma once
// Runs the routines of one runtime at the frame's moments. Each record is one started
// routine chain (a routine and whatever routine it is awaiting), owned by a behaviour.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

struct RoutineRecord {
    std::uint64_t id = 0;
    Ref<Behaviour> owner;
    Routine::Handle root;
    std::coroutine_handle<> current;  // innermost suspended frame
    RoutineWait wait = RoutineWait::None;
    double wakeTime = 0;       // game or real seconds, by wait
    long long suspendFrame = 0;  // frame count when it suspended
    long long suspendFixedStep = 0;
    bool stopped = false;
    bool running = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(Behaviour& owner, Routine routine);
    void Stop(Coroutine routine);
    void StopAll(const Behaviour& owner);
    void StopEverything();

    // Resume every record whose wait of that kind is over.
    void ResumeTimed();        // game-time, real-time and next-frame waits (after Update)
    void ResumeEndOfFrame();   // after rendering
    void ResumeFixedUpdate();  // after each physics step

    std::size_t Count() const;

    // The record being resumed right now (for the awaiters).
    static RoutineRecord* Running();

private:
    void Resume(RoutineRecord& record);
    template <class Pred> void ResumeWhere(Pred pred);
    void Collect();

    std::vector<std::unique_ptr<RoutineRecord>> _records;
    std::uint64_t _nextId = 1;
    int _walkDepth = 0;
};

}  // namespace engine
