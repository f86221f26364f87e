/*
 * Compares the text with the last value seen each frame and refreshes the localizer only when they
 * differ.
 */
#include "game/ui/PauseAudioText.h"

#include "engine/core/GameObject.h"
#include "game/services/TextLocalizer.h"

void PauseAudioText::Update() {
    if (AudioOnOffText == oldValue) return;
    oldValue = AudioOnOffText;
    if (auto* localizer = GetComponent<Tarnwick::Localization::TextLocalizer>()) localizer->Refresh();
}
