#pragma once
// On the main panel: when the panel's entry animation has played, its event
// "MainPanelPlayAnimation" starts the pulsing of the tap-to-play prompt.

#include <string>

#include "engine/core/Behaviour.h"

class MainPanelHandler : public engine::Behaviour {
public:
    static constexpr const char* EventName = "MainPanelPlayAnimation";
    static constexpr const char* PromptClipName = "TapToPlayText";

    void MainPanelPlayAnimation();
    void OnAnimationEvent(const std::string& functionName) override;
};
