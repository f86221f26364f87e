#include "engine/input/InputRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputRecorder::InputRecorder(Runtime& runtime, InputSystem& input) : _runtime(runtime), _input(input) {
    _log.clockStart = _runtime.time().startReal;
    _observer = _input.AddFrameObserver([this](const std::vector<InputEvent>& events) {
        // The input system begins the frame after the clocks were read, so lastReal is
        // this frame's reading.
        _log.frames.push_back(InputLogFrame{_runtime.time().lastReal, events});
    });
}

InputRecorder::~InputRecorder() { _input.RemoveFrameObserver(_observer); }

}  // namespace engine
