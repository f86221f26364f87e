#pragma once
// The main menu's sound button: its icon shows whether sound is on. The button's
// scene-bound handler (ButtonEvent::AudioButton) flips and saves the setting first;
// ButtonClick, added after it, then shows the new setting.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class AudioButton : public engine::Behaviour {
public:
    std::shared_ptr<engine::ui::Sprite> AudioOnNormal;      // set by the scene
    std::shared_ptr<engine::ui::Sprite> AudioOnPressed;     // set by the scene
    std::shared_ptr<engine::ui::Sprite> AudioMutedNormal;   // set by the scene
    std::shared_ptr<engine::ui::Sprite> AudioMutedPressed;  // set by the scene
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> image;

    void Start() override;
    // Shows the current setting; does not change it.
    void ButtonClick();
};
