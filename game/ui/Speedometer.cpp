/*
 * Messages and drawing are decoupled here: the handler just stores the newest value, and Update
 * writes it to the text once a frame while TrickContext reports a running game. Start makes the
 * subscription that OnDestroy ends.
 */
#include "game/ui/Speedometer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/tricks/TrickContext.h"

void Speedometer::Start() {
    speedText = GetComponent<engine::ui::Text>();
    gameMessageSubscriptionToken =
        TrickContext::Subscribe<Tarnwick::Messages::SpeedMessage>(this, &Speedometer::handleGameMessage);
}

void Speedometer::OnDestroy() { TrickContext::Unsubscribe(gameMessageSubscriptionToken); }

void Speedometer::handleGameMessage(const Tarnwick::Messages::SpeedMessage& message) { _speed = message.Content(); }

void Speedometer::Update() {
    engine::ui::Text* text = speedText.Get();
    if (text && TrickContext::IsRunning()) text->SetText(std::to_string(_speed));
}
