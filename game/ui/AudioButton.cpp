/*
 * ButtonClick reads AudioEnable and sets the icon and the pressed sprite to match. Start registers
 * it as a click listener and also calls it once, so the icon is right before the first click.
 * Errors in either are caught and logged, so they do not leave these methods.
 */
#include "game/ui/AudioButton.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/services/CrashReport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"

void AudioButton::Start() {
    try {
        button = GetComponent<engine::ui::Button>();
        if (!button) throw std::runtime_error("the sound button has no Button");
        // The listener holds a Ref, so a click after this component is destroyed does nothing.
        engine::Ref<AudioButton> self(this);
        button->onClick.AddListener([self] {
            if (AudioButton* b = self.Get()) b->ButtonClick();
        });
    } catch (const std::exception& e) {
        engine::services::CrashReport::LogException(e, "AudioButton.Start");
    }
    image = GetComponent<engine::ui::Image>();
    // Must come after button and image are looked up, since ButtonClick needs both.
    ButtonClick();
}

void AudioButton::ButtonClick() {
    try {
        GameManager* manager = GameManager::Instance();
        engine::ui::Image* icon = image.Get();
        engine::ui::Button* control = button.Get();
        // All three are checked before a sprite is changed, so the icon and the pressed sprite
        // change together or not at all.
        if (!manager || !icon || !control) throw std::runtime_error("the sound button is missing its manager, image or button");
        const bool on = manager->GameSettings.AudioEnable;
        icon->SetSprite(on ? AudioOnNormal : AudioMutedNormal);
        control->spriteState.pressedSprite = on ? AudioOnPressed : AudioMutedPressed;
    } catch (const std::exception& e) {
        engine::services::CrashReport::LogException(e, "AudioButton.ButtonClick");
    }
}
