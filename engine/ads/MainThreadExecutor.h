#pragma once
// The advertising SDK's main-thread executor: work handed to it from any thread runs on
// the engine's main thread at the start of the next frame, in the order it was handed
// over. Installed into the runtime by Install (the SDK's start-up and the game's advert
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
    // Work waiting for the next frame.
    static int PendingCount();
};

}  // namespace engine::ads
