#pragma once
// Records what a runtime's input system applies, frame by frame, with the clock reading
// each frame began with: everything an InputPlayer needs to drive the same program
// through the same frames again. Recording starts with the next frame and ends when the
// recorder is destroyed. The frames are kept in the log, or handed to a sink that
// writes them away (a long session need not hold them all in memory).

#include <functional>

#include "engine/input/InputLog.h"

namespace engine {

class InputSystem;
class Runtime;

class InputRecorder {
public:
    using FrameSink = std::function<void(const InputLogFrame&)>;

    // Without a sink the frames collect in log().frames.
    InputRecorder(Runtime& runtime, InputSystem& input, FrameSink sink = nullptr);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The frames so far (none with a sink); the caller fills the header.
    InputLog& log() { return _log; }
    const InputLog& log() const { return _log; }

private:
    Runtime& _runtime;
    InputSystem& _input;
    FrameSink _sink;
    int _observer = 0;
    InputLog _log;
};

}  // namespace engine
