#pragma once
// One sitting at the game, around the frame loop: it records the input, or plays a kept
// run back; it lets the bot drive when asked; it follows the runs, keeps the last and
// the best run's logs next to the saves, reports each run and stops after the number of
// runs asked for; Ctrl+Q ends it. The game loads its scene afresh for every run, so
// each scene load starts a new log (RunStart: the state it starts from, and the saves as
// they are then): a kept run holds that run alone, however long the session.
//
//   while (session.BeforeFrame()) { runtime.Frame(); if (!session.AfterFrame()) break; }
//   session.Finish();

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Autopilot.h"
#include "app/ReplayFiles.h"
#include "app/ReplayHeader.h"
#include "app/RunTracker.h"
#include "app/SessionJournal.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"

namespace engine {
class InputSystem;
class Runtime;
}  // namespace engine

namespace app {

class Session {
public:
    using Printer = std::function<void(const std::string&)>;

    // Records from the next frame on; call before the first scene loads. `dataFolder` is
    // where the saves and the kept logs live.
    static std::unique_ptr<Session> Record(engine::Runtime& runtime, engine::InputSystem& input,
                                           const ReplaySettings& settings, const std::string& dataFolder);
    // Plays `log` back from the state it starts from; nothing and the reason when the
    // runtime cannot replay it. Call before the scene loads.
    static std::unique_ptr<Session> Replay(engine::Runtime& runtime, engine::InputSystem& input, engine::InputLog log,
                                           std::string& error);

    void EnableAutopilot(std::uint32_t seed) { _autopilot.emplace(seed); }
    void StopAfterRuns(long long runs) { _runLimit = runs; }
    // Where each finished run's line goes (none: not reported).
    void SetPrinter(Printer printer) { _print = std::move(printer); }

    // Before each frame: false when a replay has played its last frame.
    bool BeforeFrame();
    // After each frame: false when the session is over (enough runs, or Ctrl+Q).
    bool AfterFrame();
    // The program stops: the run in progress is reported and kept.
    void Finish();

    const RunTracker& tracker() const { return _tracker; }
    // Bytes written to the kept replay files so far (0 for a replay).
    std::uint64_t keptBytes() const { return _files ? _files->bytesWritten() : 0; }
    // The reason the last kept log could not be written; empty when all went well.
    const std::string& keepError() const { return _keepError; }

    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    // One scene's log as it is recorded: its header and its frames.
    struct Segment {
        std::map<std::string, std::string> header;
        std::unique_ptr<SessionJournal> journal;
    };

    Session(engine::Runtime& runtime, engine::InputSystem& input) : _runtime(runtime), _input(input) {}
    void OnSceneLoad();
    // `segment`: the log the runs were played in.
    void Report(const std::vector<RunResult>& runs, Segment& segment);

    engine::Runtime& _runtime;
    engine::InputSystem& _input;
    ReplaySettings _settings;
    std::string _dataFolder;
    Segment _current;   // the scene being played
    Segment _previous;  // the scene before it, until the run played in it is kept
    std::unique_ptr<engine::InputRecorder> _recorder;
    std::optional<ReplayFiles> _files;
    std::unique_ptr<engine::InputPlayer> _player;
    std::optional<Autopilot> _autopilot;
    RunTracker _tracker;
    std::optional<long long> _runLimit;
    Printer _print;
    std::string _keepError;
    bool _finished = false;
};

}  // namespace app
