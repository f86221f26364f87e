/*
 * Runs coroutine chains in stretches. Start stores a routine in a record and runs it at once to
 * its first wait; an awaiter writes into the record behind g_running what it waits for, and the
 * Resume functions later pick the matching records. Awaiting another routine moves control and the
 * record's current handle into the child, and the child's end moves them back. Frames are
 * destroyed only while their record is not running, and records are erased only at walk depth
 * zero, so a stop made from inside a routine is finished later.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
thread_local RoutineRecord* g_running = nullptr;
}

RoutineRecord* RoutineScheduler::Running() { return g_running; }

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    std::coroutine_handle<> next = finished.promise().continuation;
    if (next) {
        if (g_running) g_running->current = next;
        return next;
    }
    // A root routine has no continuation, so control goes back to Resume, which finds the frame
    // suspended at its end and can still read done() and the exception.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    child.promise().continuation = parent;
    if (g_running) g_running->current = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    // A child's exception is thrown again in its parent, so an uncaught one climbs the chain to
    // the root's promise, where Resume reports it.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<> handle) const noexcept {
    RoutineRecord* record = g_running;
    if (!record) return;
    record->current = handle;
    record->wait = kind;
    record->suspendFrame = Time::frameCount();
    if (kind == RoutineWait::GameTime) record->wakeTime = Time::GameTimeExact() + seconds;
    if (kind == RoutineWait::RealTime) record->wakeTime = Time::RealTimeExact() + seconds;
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

Coroutine RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto record = std::make_unique<RoutineRecord>();
    record->id = _nextId++;
    record->owner = &owner;
    record->root = routine.Release();
    record->current = record->root;
    RoutineRecord* raw = record.get();
    _records.push_back(std::move(record));
    const Coroutine handle{raw->id};
    // The raised depth holds back Collect until the first stretch is over. The raw pointer stays
    // valid if the routine starts others, because the vector holds pointers to the records.
    ++_walkDepth;
    Resume(*raw);
    --_walkDepth;
    if (_walkDepth == 0) Collect();
    return handle;
}

void RoutineScheduler::Resume(RoutineRecord& record) {
    record.wait = RoutineWait::None;
    record.running = true;
    // Saved and restored because a routine may start another one; afterwards the outer routine's
    // waits must reach its own record again.
    RoutineRecord* previous = g_running;
    g_running = &record;
    record.current.resume();
    g_running = previous;
    record.running = false;
    if (record.root && record.root.done()) {
        if (record.root.promise().exception) {
            Behaviour* owner = record.owner.Get();
            ReportException(record.root.promise().exception,
                            (owner ? TypeName(*owner) : std::string("destroyed behaviour")) + " routine");
        }
        record.stopped = true;
    }
    // A stop made while the routine was running takes effect here, once it has suspended.
    // Destroying the root also destroys the Routine objects in its frame, and with them the
    // children they own.
    if (record.stopped && record.root) {
        record.root.destroy();
        record.root = {};
    }
}

void RoutineScheduler::Stop(Coroutine routine) {
    if (!routine) return;
    for (auto& record : _records) {
        if (record->id != routine.id || record->stopped) continue;
        record->stopped = true;
        if (!record->running && record->root) {
            record->root.destroy();
            record->root = {};
        }
    }
    if (_walkDepth == 0) Collect();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& record : _records) {
        if (record->stopped || record->owner.Raw() != &owner) continue;
        record->stopped = true;
        if (!record->running && record->root) {
            record->root.destroy();
            record->root = {};
        }
    }
    if (_walkDepth == 0) Collect();
}

void RoutineScheduler::StopEverything() {
    for (auto& record : _records) {
        record->stopped = true;
        if (!record->running && record->root) {
            record->root.destroy();
            record->root = {};
        }
    }
    if (_walkDepth == 0) Collect();
}

template <class Pred> void RoutineScheduler::ResumeWhere(Pred pred) {
    ++_walkDepth;
    // Routines started during the walk land beyond this count and wait for a later walk. Collect
    // is held back meanwhile, so indexes do not shift.
    const std::size_t count = _records.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord& record = *_records[i];
        if (record.stopped || !record.root || record.running) continue;
        if (!record.owner) {  // its behaviour is gone: the routine ends with it
            record.stopped = true;
            record.root.destroy();
            record.root = {};
            continue;
        }
        if (pred(record)) Resume(record);
    }
    --_walkDepth;
    if (_walkDepth == 0) Collect();
}

void RoutineScheduler::ResumeTimed() {
    const long long frame = Time::frameCount();
    const double gameTime = Time::GameTimeExact();
    const double realTime = Time::RealTimeExact();
    // Waits are given in float seconds; a tolerance far below a frame keeps 0.1f + 0.2f
    // from missing the frame at 0.3 s.
    constexpr double kTolerance = 1e-5;
    ResumeWhere([&](const RoutineRecord& r) {
        // A wait begun in this frame is not over yet, so even WaitForSeconds{0} in frame 10
        // resumes no earlier than frame 11.
        if (r.suspendFrame >= frame) return false;
        switch (r.wait) {
            case RoutineWait::GameTime: return gameTime + kTolerance >= r.wakeTime;
            case RoutineWait::RealTime: return realTime + kTolerance >= r.wakeTime;
            case RoutineWait::NextFrame: return true;
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    // There is no frame check here: a wait begun during Update ends in the same frame, while one
    // begun again in this walk lasts until the next, as a walk visits each record once.
    ResumeWhere([](const RoutineRecord& r) { return r.wait == RoutineWait::EndOfFrame; });
}

void RoutineScheduler::ResumeFixedUpdate() {
    ResumeWhere([](const RoutineRecord& r) { return r.wait == RoutineWait::FixedUpdate; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(_records.begin(), _records.end(),
                                                  [](const auto& r) { return !r->stopped && r->root; }));
}

void RoutineScheduler::Collect() {
    std::erase_if(_records, [](const std::unique_ptr<RoutineRecord>& r) { return !r->root && !r->running; });
}

}  // namespace engine
