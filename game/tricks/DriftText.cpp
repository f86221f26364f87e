#include "game/tricks/DriftText.h"

#include "game/core/Common.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using Tarnwick::Messages::DriftMessage;

void DriftText::Start() { driftToken = TrickContext::Subscribe<DriftMessage>(this, &DriftText::handleGameMessage); }

void DriftText::OnDestroy() { TrickContext::Unsubscribe(driftToken); }

void DriftText::handleGameMessage(const DriftMessage& message) {
    const auto& body = message.Content();
    const int points = static_cast<int>(body.driftDistance * static_cast<float>(Common::Score::Drift));
    if (body.driftState == Common::Drift::NoDisplay) {
        StartCoroutine(AddScore(points));
    } else if (body.driftState == Common::Drift::Display) {
        StartCoolDown("sliding", 0.3f, AddScore(points));
    }
}

engine::Routine DriftText::AddScore(int value) {
    TrickContext::AddScore(value, Common::Score::ScoreType::Drifting);
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}
