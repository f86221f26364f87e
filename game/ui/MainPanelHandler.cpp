/*
 * Starts the prompt's clip when the panel's animation raises its event. Failures go to the crash
 * report instead of leaving the event handler.
 */
#include "game/ui/MainPanelHandler.h"

#include <stdexcept>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/CrashReport.h"

void MainPanelHandler::MainPanelPlayAnimation() {
    try {
        // The first animation below the panel itself.
        engine::Animation* prompt = nullptr;
        for (engine::Animation* animation : GetComponentsInChildren<engine::Animation>()) {
            // The panel's own Animation is passed over, because the prompt clip belongs to an
            // object below it.
            if (animation->gameObject() != gameObject()) {
                prompt = animation;
                break;
            }
        }
        // Both failures are thrown to reach the one catch below; the panel then stays up without a
        // moving prompt.
        if (!prompt) throw std::runtime_error("the main panel has no prompt animation");
        if (!prompt->Play(PromptClipName)) throw std::runtime_error("the prompt has no clip 'TapToPlayText'");
    } catch (const std::exception& e) {
        engine::services::CrashReport::LogException(e, "MainPanelHandler.MainPanelPlayAnimation");
    }
}

void MainPanelHandler::OnAnimationEvent(const std::string& functionName) {
    if (functionName == EventName) MainPanelPlayAnimation();
}
