/*
 * Keeps the detectors object waiting until the message that the loading screen has closed, then
 * activates it. Start takes the subscription token and OnDestroy hands it back, which ends the
 * subscription with the component.
 */
#include "content/tricks/StartTricksWithCar.h"

#include "engine/core/GameObject.h"
#include "game/tricks/TrickContext.h"

namespace content::tricks {

using Tarnwick::Messages::ButtonEventMessage;

void StartTricksWithCar::Start() {
    _buttonToken = TrickContext::Subscribe<ButtonEventMessage>(this, &StartTricksWithCar::handleButtonMessage);
}

void StartTricksWithCar::OnDestroy() { TrickContext::Unsubscribe(_buttonToken); }

void StartTricksWithCar::handleButtonMessage(const ButtonEventMessage& message) {
    if (message.Content() != Tarnwick::Common::ButtonType::LoadingScreenClose) return;
    // A reference that yields null leaves the message without effect.
    if (engine::GameObject* detectors = Detectors.Get()) detectors->SetActive(true);
}

}  // namespace content::tricks
