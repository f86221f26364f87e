#pragma once
// Chooses the picture preset on the first start: for a few dozen frames of the title it
// draws at the high preset with vertical sync and the frame cap off and takes the median
// frame time; fast enough keeps high, then medium, else low, which keeps a weak machine
// above 60 frames a second. The player can change it in the options afterwards.
//
// It measures only a game that draws to a window on the system clock. Headless runs,
// recordings, tours, replays and tests (the manual clock, or no picture) never
// measure and never save a choice, so they run the same every time, and the next real
// start still measures.

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/services/GameOptions.h"

class QualityProbe : public engine::Behaviour {
public:
    static constexpr int kWarmUpFrames = 10;  // frames first drawn are skipped (loading, first uploads)
    static constexpr int kSampleFrames = 60;  // frames timed
    static constexpr float kHighFps = 90.0f;   // frames a second at high that keep high
    static constexpr float kMediumFps = 60.0f; // frames a second at high that allow medium

    // The preset for a measured rate at the high preset.
    static Tarnwick::GameOptions::Preset PresetFor(float framesPerSecond);
    // True when this run can measure (see above) and the preset is still to choose.
    static bool ShouldMeasure();

    void Start() override;
    void Update() override;

private:
    void Finish();

    int _frames = 0;
    std::vector<float> _samples;  // seconds a frame
};
