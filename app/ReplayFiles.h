#pragma once
// The input logs kept next to the saves: the last run and the best run. A kept log holds
// one run, from the scene load it began with (the state then, RunStart, and the saves)
// to its end, so playing it back repeats that run exactly and its size does not grow
// with the session. Both are written atomically, like the saves: a crash mid-write
// leaves the old file whole.

#include <cstdint>
#include <string>

#include "app/RunTracker.h"
#include "app/SessionJournal.h"
#include "engine/input/InputLog.h"

namespace app {

class ReplayFiles {
public:
    static constexpr const char* kLastRun = "lastrun.replay";
    static constexpr const char* kBestRun = "bestrun.replay";

    // Reads the score of the best run kept in `folder`; a missing, damaged or foreign
    // best-run file counts as none, to be replaced by the next run.
    explicit ReplayFiles(std::string folder);

    // After a run: its log (`log`'s header with the frames in `journal`) becomes the last
    // run, and the best run too when its score beats the kept one; the header gets the
    // run's index, score and death frame. False and the reason when a file cannot be
    // written.
    bool Keep(engine::InputLog& log, SessionJournal& journal, const RunResult& run, std::string& error);

    int bestScore() const { return _bestScore; }  // points; -1 while none is kept
    std::uint64_t bytesWritten() const { return _bytesWritten; }  // bytes, by every Keep so far
    std::string lastRunPath() const { return _folder + "/" + kLastRun; }
    std::string bestRunPath() const { return _folder + "/" + kBestRun; }

private:
    std::string _folder;
    int _bestScore = -1;
    std::uint64_t _bytesWritten = 0;
};

}  // namespace app
