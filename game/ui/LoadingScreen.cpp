/*
 * Links the title's animation events to the game's messages: the end of the text becomes a
 * LoadingScreenClose message, and the end of the fade-out destroys the object.
 */
#include "game/ui/LoadingScreen.h"

#include "engine/animation/Animation.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;

void LoadingScreen::LoadingScreenTextFinished() {
    TrickContext::Publish(Tarnwick::Messages::ButtonEventMessage(this, Common::ButtonType::LoadingScreenClose));
}

void LoadingScreen::Fadeout() {
    // Set before the clip is tried, so fadedOut() is true whichever way the title goes.
    _fadedOut = true;
    auto* animation = GetComponent<engine::Animation>();
    if (animation && animation->Play(FadeoutClipName)) return;
    // Reached also when the component exists but cannot play the clip: no clip would then send
    // FadeoutFinished.
    StartCoroutine(FadeoutFallback());
}

void LoadingScreen::FadeoutFinished() { engine::Destroy(gameObject(), 0.1f); }

engine::Routine LoadingScreen::FadeoutFallback() {
    // The removal is requested before the wait, so the wait does not delay it.
    FadeoutFinished();
    engine::WaitForSeconds wait{0.1f};
    co_await wait;
}

void LoadingScreen::OnAnimationEvent(const std::string& functionName) {
    if (functionName == TextFinishedEventName) LoadingScreenTextFinished();
    else if (functionName == FadeoutFinishedEventName) FadeoutFinished();
}
