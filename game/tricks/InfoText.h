#pragma once
// The root of a stunt text panel. RollIn (while the panel still waits, inactive) writes
// the text in the player's language (a TextLocalizer on the text child, added when
// missing, keeps it in step with the chosen language) and takes the completion callback; when the panel is activated it plays the
// "StuntTextAnimate" clip on its "Panel/ActualStuntText" child, whose end event comes
// back through StuntText to RollOutAnimatingFinished: animationFinished is raised and
// the panel destroys itself. A template without those children never plays and so
// never finishes.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/tricks/StuntTextEvent.h"

namespace engine::ui {
class Text;
}

class InfoText : public engine::Behaviour {
public:
    static constexpr const char* PanelName = "Panel";
    static constexpr const char* TextName = "ActualStuntText";
    static constexpr const char* ClipName = "StuntTextAnimate";

    // Raised when the panel's animation has finished, just before the panel is destroyed.
    StuntTextEvent animationFinished;
    // The text component of "ActualStuntText".
    engine::Ref<engine::ui::Text> text;

    void RollIn(const std::string& message, std::function<void()> action);
    void RollOutAnimatingFinished();

    void Start() override;

private:
    engine::GameObject* FindStuntTextObject() const;
};
