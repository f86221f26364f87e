/*
 * Times the running game at its heaviest picture settings and turns the median frame time into a
 * saved preset. Start either removes the object or applies a temporary copy of the options; Update
 * then collects frame times until Finish stores the choice, puts the real options back into the
 * engine and destroys the object.
 */
#include "game/services/QualityProbe.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/Log.h"
#include "game/core/GameManager.h"

using Tarnwick::GameOptions;

// Both limits are inclusive: 90 gives High, 75 gives Medium and 59.9 gives Low.
GameOptions::Preset QualityProbe::PresetFor(float framesPerSecond) {
    if (framesPerSecond >= kHighFps) return GameOptions::Preset::High;
    if (framesPerSecond >= kMediumFps) return GameOptions::Preset::Medium;
    return GameOptions::Preset::Low;
}

bool QualityProbe::ShouldMeasure() {
    if (GameOptions::Current().PresetMeasured) return false;
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    engine::RenderSystem* render = engine::RenderSystem::Current();
    engine::Window* window = render ? render->window() : nullptr;
    return runtime && !runtime->manualClock() && render && render->drawsFrames() && !render->isNull() && window &&
           !window->offscreen();
}

void QualityProbe::Start() {
    if (!ShouldMeasure()) {
        engine::Destroy(gameObject());
        return;
    }
    // Measured at the heaviest settings, unthrottled.
    GameOptions probe = GameOptions::Current();
    // The changes go into a copy, so Current() keeps the player's vertical sync and frame cap for
    // Finish to apply again.
    probe.ApplyPreset(GameOptions::Preset::High);
    probe.VSync = false;
    probe.FrameCap = 0;
    const GameManager* manager = GameManager::Instance();
    probe.Apply(!manager || manager->GameSettings.AudioEnable);
}

void QualityProbe::Update() {
    // Frames 1 to 10 are skipped and 11 to 70 are timed, so Finish runs on the 70th.
    if (++_frames <= kWarmUpFrames) return;
    _samples.push_back(engine::Time::unscaledDeltaTime());
    if (static_cast<int>(_samples.size()) >= kSampleFrames) Finish();
}

void QualityProbe::Finish() {
    // Only the middle element needs its sorted place: index 30 of 60, which a few long hitches
    // cannot shift much. A median of zero counts as kHighFps, avoiding a division by zero.
    std::nth_element(_samples.begin(), _samples.begin() + _samples.size() / 2, _samples.end());
    const float median = _samples[_samples.size() / 2];
    const float fps = median > 0.0f ? 1.0f / median : kHighFps;
    GameOptions& options = GameOptions::Current();
    options.ApplyPreset(PresetFor(fps));
    // Set before Save, so that the stored options stop later starts from measuring again.
    options.PresetMeasured = true;
    const GameManager* manager = GameManager::Instance();
    options.Apply(!manager || manager->GameSettings.AudioEnable);
    GameOptions::Save();
    engine::services::Log::Info("options: " + std::to_string(static_cast<int>(fps)) +
                                " frames a second at the high preset on the first start; preset " +
                                (fps >= kHighFps ? "high" : fps >= kMediumFps ? "medium" : "low"));
    engine::Destroy(gameObject());
}
