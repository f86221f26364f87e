#pragma once
// Drives a started game frame after frame until it is over. On the desktop the loop is
// ours and returns the exit status; in the browser each animation frame runs one frame,
// the call returns at once and the status goes to the page when the game is over.

#include <memory>

namespace app {

class GameRun;

// The exit status of main(): the game's own on the desktop; in the browser, 0 (the
// page keeps running the game after main() has returned).
int RunFrameLoop(std::unique_ptr<GameRun> game);

}  // namespace app
