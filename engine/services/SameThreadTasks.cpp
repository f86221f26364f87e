/*
 * Keeps a mutex-guarded queue that Post fills and RunPending takes whole, so the tasks themselves
 * run with the lock released.
 */
#include "engine/services/SameThreadTasks.h"

#include <deque>
#include <mutex>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/services/CrashReport.h"

namespace engine::services {

namespace {
std::mutex g_mutex;
std::deque<std::function<void()>> g_tasks;
#ifdef __EMSCRIPTEN__
bool g_scheduled = false;  // a timer to run the tasks is set
#endif
}  // namespace

void SameThreadTasks::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(g_mutex);
    g_tasks.push_back(std::move(task));
#ifdef __EMSCRIPTEN__
    // A burst of posts shares one timer, since the flag stays set until RunPending takes the
    // queue.
    if (!g_scheduled) {
        g_scheduled = true;
        emscripten_async_call([](void*) { RunPending(); }, nullptr, 0);
    }
#endif
}

int SameThreadTasks::RunPending() {
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard lock(g_mutex);
        // Running from a local queue lets a task call Post without locking g_mutex a second time
        // on this thread.
        tasks.swap(g_tasks);
#ifdef __EMSCRIPTEN__
        g_scheduled = false;
#endif
    }
    for (std::function<void()>& task : tasks) {
        try {
            task();
        } catch (...) {
            CrashReport::LogException(std::current_exception(), "same-thread task");
        }
    }
    // Tasks that threw are counted too.
    return static_cast<int>(tasks.size());
}

int SameThreadTasks::PendingCount() {
    std::lock_guard lock(g_mutex);
    return static_cast<int>(g_tasks.size());
}

}  // namespace engine::services
