/*
 * Builds a result for each run by polling the game manager once a frame. AfterFrame compares the
 * manager's instance id with the one it last saw: a change closes the old run and opens a new one,
 * and an unchanged id refreshes the open run's world, points, time and death. Finish moves the
 * open run into two lists, one kept for the whole session and one emptied by TakeFinished. Stop
 * closes a run that no later manager will end.
 */
#include "app/RunTracker.h"

#include <cstdio>
#include <map>

#include "content/world/WorldLayoutName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace app {

namespace {

using State = GameManager::GameStates;

// The countdown already counts as play, so a run left during it is still reported.
bool InPlay(State state) {
    return state == State::StartCountdown || state == State::Running || state == State::Pause ||
           state == State::Water || state == State::Dead || state == State::GameEndScreen;
}

}  // namespace

std::string RunResult::Describe() const {
    const GameSessionStats& s = stats;
    // A very long world name is cut off by snprintf at this size; the ending is appended to the
    // string afterwards and so stays whole.
    char text[512];
    std::snprintf(text, sizeof text,
                  "run %d: world %s, score %d (air %d, two wheels %d, roll %d, loop %d, loop-the-loop %d, under %d, "
                  "drift %d, parts %d, props %d, time %d), time %.2f s, loop attempts %d, ",
                  index, world.empty() ? "none" : world.c_str(), s.Score, s.AirtimeScore, s.TwoWheelsScore,
                  s.RollScore, s.LoopScore, s.LoopTheLoopScore, s.UnderScore, s.DriftScore, s.PartRemoveScore,
                  s.TerrainPropScore, s.TimeScore, static_cast<double>(time), loopAttempts);
    std::string line = text;
    if (died()) {
        line += "died on frame " + std::to_string(deathFrame) + " (" + (reason.empty() ? "no reason given" : reason) + ")";
    } else {
        line += "stopped on frame " + std::to_string(endFrame) + " before dying";
    }
    return line;
}

void RunTracker::AfterFrame(long long frameCount) {
    GameManager* manager = GameManager::Instance();
    const std::uint64_t id = manager ? manager->GetInstanceID() : 0;
    if (id != _manager) {
        // Must come before the resets below, which clear _started, and before the new index is
        // taken from the size of _all.
        if (_current && _started) Finish(frameCount);  // a scene left at the title is no run
        _manager = id;
        _started = false;
        _loopsFound = false;
        _loops.Reset(nullptr);
        if (manager) {
            _current = RunResult{};
            // Only finished runs use up a number: with _firstIndex 3 and one run in _all, the next
            // gets 1 + 3 = 4.
            _current->index = static_cast<int>(_all.size()) + _firstIndex;
        }
    }
    if (!manager || !_current) return;
    RunResult& run = *_current;
    const State state = manager->GameState();
    if (InPlay(state)) _started = true;
    if (engine::GameObject* world = manager->CurrentGameWorld.Get()) {
        auto* layout = world->GetComponent<content::world::WorldLayoutName>();
        run.world = layout && !layout->LayoutName.empty() ? layout->LayoutName : world->name();
        // Done once per manager, on the first frame that has a world; later frames keep the same
        // watch going.
        if (!_loopsFound) _loops.Reset(world);
        _loopsFound = true;
    }
    if (engine::GameObject* car = manager->currentPlayerCar(); car && state == State::Running) {
        _loops.Observe(car->transform()->position());
    }
    run.loopAttempts = _loops.attempts();
    // Copied every frame: the manager is gone by the time the run is known to be over.
    run.stats = manager->SessionStats;
    // Only the first frame seen in Dead sets the frame and the time; from then on died() is true
    // and both stay fixed.
    if (state == State::Dead && !run.died()) {
        run.deathFrame = frameCount;
        run.time = manager->GameTime();
    }
    if (!run.died() && (state == State::Running || state == State::Pause)) run.time = manager->GameTime();
    // Tried again on each frame after death until the statistics hold a reason.
    if (run.died() && run.reason.empty()) run.reason = manager->SessionStats.Reason;
}

void RunTracker::Stop(long long frameCount) {
    if (_current && _started) Finish(frameCount);
    _current.reset();
    _manager = 0;
}

// Needs an open run; both callers test _current first.
void RunTracker::Finish(long long frameCount) {
    RunResult run = std::move(*_current);
    _current.reset();
    run.endFrame = frameCount;
    if (run.reason.empty()) run.reason = run.stats.Reason;
    _all.push_back(run);
    _unread.push_back(std::move(run));
}

std::vector<RunResult> RunTracker::TakeFinished() {
    std::vector<RunResult> out;
    out.swap(_unread);
    return out;
}

std::string Summarize(const std::vector<RunResult>& runs) {
    if (runs.empty()) return "no finished runs";
    int best = 0;
    double score = 0, time = 0;
    std::map<std::string, int> deaths;
    for (const RunResult& r : runs) {
        best = std::max(best, r.stats.Score);
        score += r.stats.Score;
        time += r.time;
        // Runs that did not die are counted under "alive", so the counts add up to the number of
        // runs.
        ++deaths[r.died() ? (r.reason.empty() ? "no reason given" : r.reason) : "alive"];
    }
    char text[160];
    const double n = static_cast<double>(runs.size());
    std::snprintf(text, sizeof text, "%zu runs: best %d, mean %.1f, mean time %.1f s; ends:", runs.size(), best,
                  score / n, time / n);
    std::string line = text;
    for (const auto& [reason, count] : deaths) line += " " + reason + " " + std::to_string(count) + ",";
    // Drops the comma after the last entry; there is at least one, as an empty list returned
    // above.
    line.pop_back();
    return line;
}

}  // namespace app
