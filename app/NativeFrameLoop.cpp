#include <algorithm>
#include <chrono>
#include <thread>

#include "app/FrameLoop.h"
#include "app/GameRun.h"

namespace app {

// On the system clock without vsync the loop waits out the rest of a 1/60 s frame
// itself, so an idle game does not spin a core.
int RunFrameLoop(std::unique_ptr<GameRun> game) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(RunSetup::kFrameStep));
    auto next = Clock::now();
    while (game->Step()) {
        if (game->paced()) {
            next = std::max(next + frame, Clock::now() - frame);
            std::this_thread::sleep_until(next);
        }
    }
    return game->Finish();
}

}  // namespace app
