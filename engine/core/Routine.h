#pragma once
// Timed behaviour as C++20 coroutines. A function returning Routine may co_await:
//   WaitForSeconds{s}          seconds of scaled game time (stands still at time scale 0)
//   WaitForSecondsRealtime{s}  seconds of real time
//   WaitForNextFrame{}         resumes in the next frame, after Update
//   WaitForEndOfFrame{}        resumes after this frame's rendering
//   WaitForFixedUpdate{}       resumes after the next physics step
//   another Routine            runs it to its end, then goes on
// Behaviour::StartCoroutine runs a routine and owns it; it ends with its behaviour.
//
// Rules that keep coroutines safe with g++ 12: take parameters by value, never by
// reference; bind a lambda or an awaitable to a named local before co_awaiting it; one
// co_await per statement, never inside ?:.

#include "engine/core/CoroutineSupport.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineRecord;

// Handle of a started routine, for StopCoroutine. A default one refers to nothing.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

enum class RoutineWait { None, GameTime, RealTime, NextFrame, EndOfFrame, FixedUpdate };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::exception_ptr exception;
        std::coroutine_handle<> continuation;  // the routine awaiting this one
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // False for a default Routine ("no routine").
    bool valid() const { return static_cast<bool>(_handle); }
    bool done() const { return !_handle || _handle.done(); }

    // Awaiting a routine runs it inside the caller.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
        void await_resume() const;
    };
    NestedAwaiter operator co_await() & { return NestedAwaiter{_handle}; }
    NestedAwaiter operator co_await() && { return NestedAwaiter{_handle}; }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// The awaiters of the wait types; they tell the running scheduler record what to wait for.
namespace detail {
struct WaitAwaiter {
    RoutineWait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter operator co_await(WaitForSeconds w) { return {RoutineWait::GameTime, w.seconds}; }
inline detail::WaitAwaiter operator co_await(WaitForSecondsRealtime w) {
    return {RoutineWait::RealTime, w.seconds};
}
inline detail::WaitAwaiter operator co_await(WaitForNextFrame) { return {RoutineWait::NextFrame, 0}; }
inline detail::WaitAwaiter operator co_await(WaitForEndOfFrame) { return {RoutineWait::EndOfFrame, 0}; }
inline detail::WaitAwaiter operator co_await(WaitForFixedUpdate) { return {RoutineWait::FixedUpdate, 0}; }

}  // namespace engine
