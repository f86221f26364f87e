/*
 * Moves work from other threads onto the main thread through one queue shared by the process.
 * ExecuteInUpdate appends to it, and the subsystem that Install adds to a runtime empties it in
 * BeginFrame, after the settle hook has returned. The globals are guarded by g_mutex, which is
 * released before the hook or queued work runs, so both may call back into this class.
 */
#include "engine/ads/MainThreadExecutor.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/core/Subsystem.h"
#include "engine/services/CrashReport.h"

namespace engine::ads {

namespace {
std::mutex g_mutex;
std::deque<std::function<void()>> g_queue;
std::thread::id g_mainThread;
int g_installed = 0;  // executors alive in runtimes
std::function<void()> g_settle;

// Runs the queued work once a frame.
class ExecutorSubsystem final : public Subsystem {
public:
    ExecutorSubsystem() {
        std::lock_guard lock(g_mutex);
        ++g_installed;
    }
    ~ExecutorSubsystem() override {
        // Work left for a runtime that is gone would meet a different scene.
        std::lock_guard lock(g_mutex);
        g_queue.clear();
        --g_installed;
    }
    void BeginFrame() override {
        std::function<void()> settle;
        {
            std::lock_guard lock(g_mutex);
            // Copied, so SetSettle can replace the hook while this one is running.
            settle = g_settle;
        }
        if (settle) settle();  // outside the lock: the provider's thread hands work over meanwhile
        std::deque<std::function<void()>> work;
        {
            std::lock_guard lock(g_mutex);
            // Takes the whole batch at once. If three items are queued and the first adds a
            // fourth, three run now and the fourth waits in g_queue for the next frame.
            work.swap(g_queue);
        }
        for (auto& item : work) {
            try {
                item();
            } catch (...) {
                // Caught per item, so one that throws does not stop those after it.
                services::CrashReport::LogException(std::current_exception(), "advert main-thread work");
            }
        }
    }
};
}  // namespace

void MainThreadExecutor::Install(Runtime& runtime) {
    {
        std::lock_guard lock(g_mutex);
        g_mainThread = std::this_thread::get_id();
    }
    if (!runtime.GetSubsystem<ExecutorSubsystem>()) runtime.AddSubsystem(std::make_unique<ExecutorSubsystem>());
}

void MainThreadExecutor::EnsureInstalled() {
    if (Runtime* runtime = Runtime::CurrentOrNull()) Install(*runtime);
}

void MainThreadExecutor::ExecuteInUpdate(std::function<void()> work) {
    // Calling an empty std::function would throw in BeginFrame.
    if (!work) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

bool MainThreadExecutor::IsMainThread() {
    std::lock_guard lock(g_mutex);
    return g_mainThread == std::this_thread::get_id();
}

bool MainThreadExecutor::IsInstalled() {
    std::lock_guard lock(g_mutex);
    return g_installed > 0;
}

void MainThreadExecutor::SetSettle(std::function<void()> settle) {
    std::lock_guard lock(g_mutex);
    g_settle = std::move(settle);
}

int MainThreadExecutor::PendingCount() {
    std::lock_guard lock(g_mutex);
    return static_cast<int>(g_queue.size());
}

}  // namespace engine::ads
