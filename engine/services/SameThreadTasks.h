#pragma once
// Work that a worker thread would do, for a build without threads (the browser): a task
// posted here runs after the caller has returned, on the same thread, in the order
// posted, as a thread's work would land. In the browser the tasks run from the event
// loop (a zero-delay timer) between animation frames; elsewhere RunPending() runs them.
// A task's exception is reported to the crash-report log and the next task runs.

#include <functional>

namespace engine::services {

class SameThreadTasks {
public:
    static void Post(std::function<void()> task);
    // Runs the tasks posted so far; tasks they post wait for the next call. Returns how
    // many ran.
    static int RunPending();
    static int PendingCount();
};

}  // namespace engine::services
