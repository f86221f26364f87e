#pragma once
// The advertising SDK's main-thread executor: work handed to it from any thread runs on
// the engine's main thread at the start of the next frame, in the order it was handed
// over. It is the one way the advert provider's events reach the game. Installed into the runtime by Install (the SDK's start-up and the game's advert
// users call it on the main thread); work handed over on the main thread itself also
// waits for the next frame, as the SDK's executor does.

#include <functional>

namespace engine {
class Runtime;
}

namespace engine::ads {

class MainThreadExecutor {
public:
    // Installs the executor into `runtime` if it has none and takes the calling thread
    // as the main thread.
    static void Install(Runtime& runtime);
    // Install into the current runtime (nothing when there is none).
    static void EnsureInstalled();

    // Queues `work` for the main thread; safe from any thread.
    static void ExecuteInUpdate(std::function<void()> work);
    // True on the thread that installed the executor.
    static bool IsMainThread();
    // True while a runtime has the executor (work handed over will run).
    static bool IsInstalled();

    // A provider that works on a thread of its own says how to wait until that thread
    // has handed over everything it has in hand; each frame waits for it before running
    // the work. So what the provider raises reaches the game at the start of the frame
    // after the call that caused it, however busy the machine: a recorded session and
    // its replay see it on the same frame. A provider without threads (a web build)
    // hands its work over directly and sets nothing.
    static void SetSettle(std::function<void()> settle);
    // Work waiting for the next frame.
    static int PendingCount();
};

}  // namespace engine::ads
