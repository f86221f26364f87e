#pragma once
// Follows the runs of "GameScene" from outside the game, the way a spectator would: it
// looks at the game manager after every frame and reports each finished run (its world,
// score by category, play time, how and on which frame it ended). The bot, the replay
// files and the headless summary all read their runs from here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/LoopWatch.h"
#include "game/core/GameManager.h"
#include "game/core/GameSessionStats.h"

namespace app {

struct RunResult {
    int index = 0;                 // 1 for the session's first run
    std::string world;             // name of the world object the run was played in
    GameSessionStats stats;        // points of the run by category, when it ended
    float time = 0.0f;             // seconds of play when the car died (or the run stopped)
    long long deathFrame = -1;     // frame count when the state became Dead; -1: it did not die
    long long endFrame = 0;        // frame count when the run was over (scene reloaded or stopped)
    std::string reason;            // how the car died (the saved statistics' Reason); empty if alive
    int loopAttempts = 0;          // times the car drove into the foot of a loop-the-loop

    bool died() const { return deathFrame >= 0; }
    // "run 3: world Desert, score 120 (air 40, roll 0, ...), time 31.2 s, loop attempts 1, died on frame 2190 (water)"
    std::string Describe() const;
};

class RunTracker {
public:
    // After every frame. A run begins with a scene's game manager and ends when the
    // next scene replaces it; a run that died is reported then.
    void AfterFrame(long long frameCount);
    // The program stops: the run in progress (if it started) is reported as it stands.
    void Stop(long long frameCount);

    // The number the next run gets (1 unless a replay starts with a later run).
    void SetFirstRunIndex(int index) { _firstIndex = index; }

    // Runs finished since the last call, oldest first.
    std::vector<RunResult> TakeFinished();
    const std::vector<RunResult>& all() const { return _all; }
    int finishedCount() const { return static_cast<int>(_all.size()); }

private:
    void Finish(long long frameCount);

    // Instance id of the scene's manager (0: none); ids are never reused, where a new
    // manager may well be allocated where the old one was.
    std::uint64_t _manager = 0;
    std::optional<RunResult> _current;
    bool _started = false;  // the current run's countdown or play began
    int _firstIndex = 1;
    LoopWatch _loops;       // the current run's loop attempts
    bool _loopsFound = false;
    std::vector<RunResult> _all;
    std::vector<RunResult> _unread;
};

// "20 runs: best 310, mean 152.4, mean time 41.8 s; deaths: water 3, random 17"
std::string Summarize(const std::vector<RunResult>& runs);

}  // namespace app
