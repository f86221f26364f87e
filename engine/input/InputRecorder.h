#pragma once
// Records what a runtime's input system applies, frame by frame, with the clock reading
// each frame began with: everything an InputPlayer needs to drive the same program
// through the same frames again. Recording starts with the next frame and ends when the
// recorder is destroyed.

#include "engine/input/InputLog.h"

namespace engine {

class InputSystem;
class Runtime;

class InputRecorder {
public:
    InputRecorder(Runtime& runtime, InputSystem& input);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The frames so far; the caller fills the header.
    InputLog& log() { return _log; }
    const InputLog& log() const { return _log; }

private:
    Runtime& _runtime;
    InputSystem& _input;
    int _observer = 0;
    InputLog _log;
};

}  // namespace engine
