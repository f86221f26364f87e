#pragma once
// The pause panel's sound button: flips and saves the sound setting itself, and shows
// it as "ON" / "OFF" in its label and by its icon. A new panel shows the label at once;
// the icon keeps the template's picture until the first click.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class PauseAudioButton : public engine::Behaviour {
public:
    std::shared_ptr<engine::ui::Sprite> AudioOn;    // set by the scene
    std::shared_ptr<engine::ui::Sprite> AudioMute;  // set by the scene
    engine::Ref<engine::GameObject> AudioIcon;      // the icon's object, set by the scene
    engine::Ref<engine::ui::Image> audioImage;      // the image on AudioIcon
    engine::Ref<engine::ui::Button> audioButton;    // the button on this object
    std::string AudioOnOffText;                     // "ON" or "OFF"

    void Start() override;
    void AudioClick();
    void SetAudioText();
    void SetAudioString();
};
