#include <emscripten.h>

#include <cstdio>

#include "app/FrameLoop.h"
#include "app/GameRun.h"

namespace app {

namespace {

std::unique_ptr<GameRun> g_game;

// One animation frame. When the game is over it reports, stops the loop and tells the
// page its exit status. The game itself is kept: its last picture stays on the canvas
// until the page is left.
void BrowserFrame() {
    if (g_game->Step()) return;
    const int status = g_game->Finish();
    emscripten_cancel_main_loop();
    std::fflush(stdout);
    EM_ASM({ if (Module.onGameOver) Module.onGameOver($0); }, status);
}

}  // namespace

int RunFrameLoop(std::unique_ptr<GameRun> game) {
    g_game = std::move(game);
    // 0 frames a second: the browser's animation frames set the pace (its vsync).
    emscripten_set_main_loop(BrowserFrame, 0, false);
    return 0;
}

}  // namespace app
