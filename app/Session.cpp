#include "app/Session.h"

#include "app/QuitShortcut.h"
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
    session->_journal = std::make_unique<SessionJournal>();
    if (!session->_journal->usable()) engine::services::Log::Error("replay: " + session->_journal->error());
    SessionJournal* journal = session->_journal.get();
    session->_recorder = std::make_unique<engine::InputRecorder>(
        runtime, input, [journal](const engine::InputLogFrame& frame) { journal->Append(frame); });
    session->_recorder->log().header = ReplayHeader::Make(settings, dataFolder);
    session->_files.emplace(dataFolder);
    return session;
}

std::unique_ptr<Session> Session::Replay(engine::Runtime& runtime, engine::InputSystem& input, engine::InputLog log,
                                         std::string& error) {
    std::unique_ptr<Session> session(new Session(runtime, input));
    session->_player = std::make_unique<engine::InputPlayer>(std::move(log));
    if (!session->_player->Attach(runtime, input, error)) return nullptr;
    return session;
}

bool Session::BeforeFrame() { return !_player || _player->PrepareNextFrame(); }

bool Session::AfterFrame() {
    const long long frame = engine::Time::frameCount();
    _tracker.AfterFrame(frame);
    Report(_tracker.TakeFinished());
    if (QuitShortcut::Pressed(_input)) engine::Application::Quit();
    if (_runLimit && _tracker.finishedCount() >= *_runLimit) return false;
    if (_autopilot) _autopilot->AfterFrame(_input, engine::Time::unscaledDeltaTime());
    return true;
}

void Session::Finish() {
    if (_finished) return;
    _finished = true;
    _tracker.Stop(engine::Time::frameCount());
    Report(_tracker.TakeFinished());
}

void Session::Report(const std::vector<RunResult>& runs) {
    for (const RunResult& run : runs) {
        if (_print) _print(run.Describe());
        // Without a usable data folder nothing is saved, and that was said at start-up.
        if (!_files || !engine::Application::isPersistentDataPathUsable()) continue;
        std::string error;
        bool kept = false;
        try {
            kept = _files->Keep(_recorder->log(), *_journal, run, error);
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
