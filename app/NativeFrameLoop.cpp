#include <algorithm>
#include <chrono>
#include <thread>

#include "app/FrameLoop.h"
#include "app/GameRun.h"
#include "engine/core/Application.h"
#include "engine/render/Window.h"

namespace app {

// In a window the loop waits out the rest of a frame of the player's frame-rate cap;
// headless runs and offscreen pictures run as fast as they can whatever the cap, so they
// never depend on it.
int RunFrameLoop(std::unique_ptr<GameRun> game) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (game->Step()) {
        const engine::Window* window = game->paceWindow();
        if (!window) continue;
        // Vertical sync asked for but refused waits out 1/60 s, so an idle game does not spin a core.
        int cap = engine::Application::targetFrameRate();
        if (cap <= 0 && window->vsyncRefused()) cap = 60;
        if (cap <= 0) continue;
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
        next = std::max(next + frame, Clock::now() - frame);
        std::this_thread::sleep_until(next);
    }
    return game->Finish();
}

}  // namespace app
