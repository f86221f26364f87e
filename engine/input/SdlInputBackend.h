#pragma once
// Reads the SDL event queue into input events once SDL video is initialised (the
// renderer creates the window): keyboard, mouse, touch, window events and the first
// connected game controller. Mouse and touch positions are converted to pixels of the
// window's drawable area (they differ from window units on high-density screens).

#include <memory>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class SdlInputBackend {
public:
    SdlInputBackend();
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Appends the events waiting in SDL's queue; nothing while SDL video is not running.
    void Pump(std::vector<InputEvent>& out);
    // Shakes the open controller: motor strengths 0..1 for `milliseconds`. False when
    // there is no controller or it cannot rumble.
    bool Rumble(float lowFrequency, float highFrequency, int milliseconds);
    // Whose labels the open controller's buttons carry (Generic without one).
    ControllerFamily family() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
