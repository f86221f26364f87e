/*
 * Maps the event names of the countdown animation to beeps and to the game start message, so the
 * clip alone sets the timing.
 */
#include "game/ui/RaceStartCountdown.h"

#include "engine/services/CrashReport.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/AudioManager.h"

void RaceStartCountdown::Beep(std::size_t clipIndex) {
    try {
        AudioManager* audio = AudioManager::Instance();
        // Too short a clip list only silences a step: with one clip, index 0 plays twice, and
        // index 1 returns here because 1 <= 1.
        if (!audio || audio->CountdownClips().size() <= clipIndex) return;
        AudioManager::PlayAudioClip(this, audio->CountdownClips()[clipIndex]);
    } catch (const std::exception& e) {
        // The exception stops here, so a failed beep does not reach the animation event that
        // called it.
        engine::services::CrashReport::LogException(e, "RaceStartCountdown");
    }
}

void RaceStartCountdown::CountdownStepOne() { Beep(0); }
void RaceStartCountdown::CountdownStepTwo() { Beep(0); }
void RaceStartCountdown::CountdownStepThree() { Beep(1); }

void RaceStartCountdown::CountdownGamestart() {
    TrickContext::Publish(Tarnwick::Messages::GamestartMessage(this, 0));
}

void RaceStartCountdown::OnAnimationEvent(const std::string& functionName) {
    if (functionName == StepOneEvent) CountdownStepOne();
    else if (functionName == StepTwoEvent) CountdownStepTwo();
    else if (functionName == StepThreeEvent) CountdownStepThree();
    else if (functionName == GamestartEvent) CountdownGamestart();
}
