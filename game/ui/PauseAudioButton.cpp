/*
 * Flips the AudioEnable setting on a click and mirrors it in the label and the icon. Start looks
 * up the button and the icon in separate steps, so a failure in one is reported and the other
 * still runs. After a click, SetAudioText updates the label through SetAudioString and then swaps
 * the sprite. The label is not drawn here: its value goes to the PauseAudioText below, which
 * refreshes itself when the value changes.
 */
#include "game/ui/PauseAudioButton.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/services/CrashReport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/ui/PauseAudioText.h"

using engine::services::CrashReport;

namespace {
// Throws without a manager, so it must be called inside a try block, as both callers do.
bool AudioEnabled() {
    GameManager* manager = GameManager::Instance();
    if (!manager) throw std::runtime_error("no game manager");
    return manager->GameSettings.AudioEnable;
}
}  // namespace

void PauseAudioButton::Start() {
    try {
        audioButton = GetComponent<engine::ui::Button>();
        if (!audioButton) throw std::runtime_error("the pause sound button has no Button");
        engine::Ref<PauseAudioButton> self(this);
        audioButton->onClick.AddListener([self] {
            if (PauseAudioButton* b = self.Get()) b->AudioClick();
        });
    } catch (const std::exception& e) {
        CrashReport::LogException(e, "PauseAudioButton.Start");
    }
    try {
        engine::GameObject* icon = AudioIcon.Get();
        if (!icon) throw std::runtime_error("the pause sound button has no icon");
        // An icon object without an Image is not reported here but on a click, when SetAudioText
        // needs it.
        audioImage = icon->GetComponent<engine::ui::Image>();
    } catch (const std::exception& e) {
        CrashReport::LogException(e, "PauseAudioButton.Start");
    }
    SetAudioString();
}

void PauseAudioButton::AudioClick() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->GameSettings.AudioEnable = !manager->GameSettings.AudioEnable;
    // Saved before the display is updated, so a missing label or icon cannot keep the choice from
    // being stored.
    manager->SaveGameSettings();
    SetAudioText();
}

void PauseAudioButton::SetAudioText() {
    SetAudioString();
    try {
        engine::ui::Image* image = audioImage.Get();
        if (!image) throw std::runtime_error("the pause sound button's icon has no Image");
        image->SetSprite(AudioEnabled() ? AudioOn : AudioMute);
    } catch (const std::exception& e) {
        CrashReport::LogException(e, "PauseAudioButton.SetAudioText");
    }
}

void PauseAudioButton::SetAudioString() {
    try {
        // Read from the setting again each time, so the label follows it: a click that turns true
        // into false gives "OFF".
        AudioOnOffText = AudioEnabled() ? "ON" : "OFF";
        auto* label = GetComponentInChildren<PauseAudioText>();
        if (!label) throw std::runtime_error("the pause sound button has no PauseAudioText");
        label->AudioOnOffText = AudioOnOffText;
    } catch (const std::exception& e) {
        CrashReport::LogException(e, "PauseAudioButton.SetAudioString");
    }
}
