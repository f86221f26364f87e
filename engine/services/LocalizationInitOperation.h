#pragma once
// The localization service's asynchronous start-up as callers see it: progress, done,
// and whether it worked. It advances only when the service is ticked (once a frame),
// so its course is the same on every run.

#include <atomic>

namespace engine::services {

enum class AsyncOperationStatus { None, Succeeded, Failed };

class LocalizationInitOperation {
public:
    explicit LocalizationInitOperation(int ticksToFinish, bool fails);

    // Fraction done in [0, 1]; 1 once done, also after a failure.
    float Progress() const;
    bool IsDone() const { return Status() != AsyncOperationStatus::None; }
    // None while running, then Succeeded or Failed.
    AsyncOperationStatus Status() const { return _status.load(); }

    // One step of work; returns true on the step that finishes the operation.
    bool Advance();

private:
    const int _ticksToFinish;
    const bool _fails;
    std::atomic<int> _ticksDone{0};
    std::atomic<AsyncOperationStatus> _status{AsyncOperationStatus::None};
};

}  // namespace engine::services
