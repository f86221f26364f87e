#pragma once
// One launch of the game for its options, from start-up to the exit status, driven one
// frame at a time: a desktop loop calls Step() until it says stop, and the browser calls
// it once per animation frame. Everything the launch needs lives here, not on the stack
// of main(), which in the browser returns while the game plays on.

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/RunSetup.h"
#include "engine/core/Ref.h"

class AutoScreenshot;
namespace engine {
class RenderSystem;
class Runtime;
class Window;
}  // namespace engine

namespace app {

class PointerBridge;
class Session;

class GameRun {
public:
    // Exit statuses (see main.cpp).
    static constexpr int kExitFailed = 1;
    static constexpr int kExitBadInput = 2;
    static constexpr int kExitNothingSaved = 3;

    // Everything up to the first frame; nullptr, with the message printed and the exit
    // status in `status`, when the game cannot start.
    static std::unique_ptr<GameRun> Start(Options options, int& status);
    ~GameRun();

    // One frame; false once the launch is over (the frame limit, the session's end, or a
    // request to quit), after which only Finish() is left.
    bool Step();
    // Reports the session and the figures asked for; returns the exit status.
    int Finish();
    // The window whose frames a desktop loop paces to the player's frame-rate cap; none
    // for headless runs and offscreen pictures.
    const engine::Window* paceWindow() const { return _paceWindow; }

private:
    GameRun() = default;

    class ReplayFolder;
    Options _options;
    RunSetup _setup;
    std::unique_ptr<ReplayFolder> _replayFolder;
    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<PointerBridge> _pointers;
    std::unique_ptr<Session> _session;
    engine::RenderSystem* _renderer = nullptr;  // owned by the runtime
    engine::Ref<AutoScreenshot> _tour;
    long long _frames = 0;
    bool _report = false;
    const engine::Window* _paceWindow = nullptr;  // owned by the renderer
    bool _over = false;
};

}  // namespace app
