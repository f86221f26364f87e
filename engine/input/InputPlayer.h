#pragma once
// Plays an InputLog back into a runtime: before every frame it sets the runtime's manual
// clock to the reading the recorded frame began with and injects that frame's events, so
// the frame sees exactly the time and input it saw when it was recorded. The device's
// own input is muted meanwhile (its window events still pass).

#include <string>

#include "engine/input/InputLog.h"

namespace engine {

class InputSystem;
class Runtime;

class InputPlayer {
public:
    explicit InputPlayer(InputLog log);
    ~InputPlayer();
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    // Puts the runtime's clock where the recording's started. Call on a fresh runtime
    // with a manual clock, before its first frame and before subsystems that read the
    // clock are installed. False and the reason when the runtime has no manual clock.
    bool Attach(Runtime& runtime, InputSystem& input, std::string& error);

    // Before each Frame(): the next recorded frame's clock and events. False once every
    // frame was played.
    bool PrepareNextFrame();

    long long framesPlayed() const { return _next; }  // frames prepared so far
    long long frameCount() const { return static_cast<long long>(_log.frames.size()); }
    const InputLog& log() const { return _log; }

private:
    InputLog _log;
    Runtime* _runtime = nullptr;
    InputSystem* _input = nullptr;
    long long _next = 0;
};

}  // namespace engine
