/*
 * After Attach has tied the player to a runtime, each PrepareNextFrame sets the clock and queues
 * one frame's events, which the input system applies in its next BeginFrame.
 */
#include "engine/input/InputPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputPlayer::InputPlayer(InputLog log) : _log(std::move(log)) {}

InputPlayer::~InputPlayer() {
    // Once attached, the input system must outlive the player, because this call reaches into it.
    if (_input) _input->SetDeviceInputMuted(false);
}

bool InputPlayer::Attach(Runtime& runtime, InputSystem& input, std::string& error) {
    // Tested before anything is changed, so a refused runtime keeps its state and PrepareNextFrame
    // goes on returning false.
    if (!runtime.manualClock()) {
        error = "a replay needs a runtime on the manual clock";
        return false;
    }
    _runtime = &runtime;
    _input = &input;
    _input->SetDeviceInputMuted(true);
    // The frames set the clock themselves; Frame() must not advance it on top.
    runtime.SetFrameStep(0.0f);
    runtime.manualClock()->Set(_log.clockStart);
    runtime.time().startReal = _log.clockStart;
    runtime.time().lastReal = _log.clockStart;
    return true;
}

bool InputPlayer::PrepareNextFrame() {
    if (!_runtime || _next >= frameCount()) return false;
    const InputLogFrame& frame = _log.frames[static_cast<std::size_t>(_next++)];
    _runtime->manualClock()->Set(frame.clock);
    for (const InputEvent& e : frame.events) _input->Inject(e);
    return true;
}

}  // namespace engine
