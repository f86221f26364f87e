#include "app/Session.h"

#include <charconv>

#include "app/QuitShortcut.h"
#include "app/RunStart.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"

namespace app {

std::unique_ptr<Session> Session::Record(engine::Runtime& runtime, engine::InputSystem& input,
                                         const ReplaySettings& settings, const std::string& dataFolder) {
    std::unique_ptr<Session> session(new Session(runtime, input));
    session->_settings = settings;
    session->_dataFolder = dataFolder;
    for (Segment* segment : {&session->_current, &session->_previous}) {
        segment->journal = std::make_unique<SessionJournal>();
    }
    if (!session->_current.journal->usable()) engine::services::Log::Error("replay: " + session->_current.journal->error());
    Session* self = session.get();
    session->_recorder = std::make_unique<engine::InputRecorder>(
        runtime, input, [self](const engine::InputLogFrame& frame) { self->_current.journal->Append(frame); });
    runtime.SetSceneLoadObserver([self](int) { self->OnSceneLoad(); });
    session->_files.emplace(dataFolder);
    return session;
}

std::unique_ptr<Session> Session::Replay(engine::Runtime& runtime, engine::InputSystem& input, engine::InputLog log,
                                         std::string& error) {
    std::unique_ptr<Session> session(new Session(runtime, input));
    // The run's number in the session it was played in, so its line reads the same.
    int first = 1;
    if (const auto runs = log.header.find("runs"); runs != log.header.end()) {
        const std::string& text = runs->second;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), first);
        if (ec != std::errc() || end != text.data() + text.size() || first < 1) first = 1;
    }
    session->_tracker.SetFirstRunIndex(first);
    const std::map<std::string, std::string> header = log.header;
    session->_player = std::make_unique<engine::InputPlayer>(std::move(log));
    if (!session->_player->Attach(runtime, input, error)) return nullptr;
    if (!RunStart::Restore(header, runtime, input, error)) return nullptr;
    return session;
}

Session::~Session() {
    if (_recorder) _runtime.SetSceneLoadObserver(nullptr);
}

void Session::OnSceneLoad() {
    // The scene before is over; its run (if one was played) is kept after this frame,
    // when the tracker has seen it end.
    std::swap(_current, _previous);
    _current.journal->Clear();
    _current.header = ReplayHeader::Make(_settings, _dataFolder);
    _current.header.merge(RunStart::Capture(_runtime, _input));
}

// A recording has no player, so only a replay can end the loop here.
bool Session::BeforeFrame() { return !_player || _player->PrepareNextFrame(); }

bool Session::AfterFrame() {
    const long long frame = engine::Time::frameCount();
    _tracker.AfterFrame(frame);
    // A run ends when the next scene loads, so it was played in the log before.
    Report(_tracker.TakeFinished(), _previous);
    if (QuitShortcut::Pressed(_input)) engine::Application::Quit();
    if (_runLimit && _tracker.finishedCount() >= *_runLimit) return false;
    if (_autopilot) _autopilot->AfterFrame(_input, engine::Time::unscaledDeltaTime());
    return true;
}

void Session::Finish() {
    if (_finished) return;
    _finished = true;
    _tracker.Stop(engine::Time::frameCount());
    Report(_tracker.TakeFinished(), _current);
}

void Session::Report(const std::vector<RunResult>& runs, Segment& segment) {
    for (const RunResult& run : runs) {
        if (_print) _print(run.Describe());
        // Without a usable data folder nothing is saved, and that was said at start-up.
        if (!_files || !engine::Application::isPersistentDataPathUsable()) continue;
        std::string error;
        bool kept = false;
        try {
            engine::InputLog log;
            log.header = segment.header;
            log.clockStart = _runtime.time().startReal;
            kept = _files->Keep(log, *segment.journal, run, error);
        } catch (const std::exception& e) {
            // No failure to keep a replay may end the game.
            error = std::string("cannot keep the replay: ") + e.what();
        }
        if (!kept) {
            // Said once; the game goes on, the old logs stay whole and the exit status
            // tells that not everything was saved.
            if (_keepError.empty()) engine::services::DataFolder::NoteSaveFailed("replay: " + error);
            _keepError = error;
        }
    }
}

}  // namespace app
