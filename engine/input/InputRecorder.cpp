#include "engine/input/InputRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputRecorder::InputRecorder(Runtime& runtime, InputSystem& input, FrameSink sink)
    : _runtime(runtime), _input(input), _sink(std::move(sink)) {
    _log.clockStart = _runtime.time().startReal;
    _observer = _input.AddFrameObserver([this](const std::vector<InputEvent>& events) {
        // The input system begins the frame after the clocks were read, so lastReal is
        // this frame's reading.
        InputLogFrame frame{_runtime.time().lastReal, events};
        if (_sink) {
            _sink(frame);
        } else {
            _log.frames.push_back(std::move(frame));
        }
    });
}

InputRecorder::~InputRecorder() { _input.RemoveFrameObserver(_observer); }

}  // namespace engine
