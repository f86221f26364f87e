/*
 * Compares the value with the last one seen each frame, so the phrase lookup and the localizer's
 * refresh run only after a change.
 */
#include "game/ui/PauseAudioText.h"

#include "engine/core/GameObject.h"
#include "game/services/TextLocalizer.h"

void PauseAudioText::Update() {
    if (AudioOnOffText == oldValue) return;
    oldValue = AudioOnOffText;
    auto* localizer = GetComponent<Tarnwick::Localization::TextLocalizer>();
    if (!localizer) return;
    if (auto phrase = Phrases.find(AudioOnOffText); phrase != Phrases.end()) localizer->PhraseKey = phrase->second;
    localizer->Refresh();
}
