/*
 * Restarts a fade on the object's image when a run starts or a PauseClose message arrives. Both
 * handlers lead to FadeOut, which restores full alpha and then plays the default clip from its
 * beginning.
 */
#include "game/ui/ButtonFader.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

void ButtonFader::Start() {
    image = GetComponent<engine::ui::Image>();
    SetButtonAlpha(1.0f);
    _token = TrickContext::Subscribe<GamestartMessage>(this, &ButtonFader::handleGameMessage);
    _buttonToken = TrickContext::Subscribe<ButtonEventMessage>(this, &ButtonFader::handleButtonMessage);
}

void ButtonFader::OnDestroy() {
    TrickContext::Unsubscribe(_token);
    TrickContext::Unsubscribe(_buttonToken);
}

void ButtonFader::handleGameMessage(const GamestartMessage&) { FadeOut(); }

void ButtonFader::handleButtonMessage(const ButtonEventMessage& message) {
    if (message.Content() == Common::ButtonType::PauseClose) FadeOut();
}

void ButtonFader::FadeOut() {
    // Done before the animation lookup, so an object without an Animation component simply stays
    // at full strength.
    SetButtonAlpha(1.0f);
    auto* animation = GetComponent<engine::Animation>();
    if (!animation) return;
    animation->Stop();  // a fade under way starts again from full strength
    animation->Play();
}

void ButtonFader::SetButtonAlpha(float a) {
    // Without an image the call does nothing.
    if (engine::ui::Image* target = image.Get()) target->SetAlpha(a);
}
