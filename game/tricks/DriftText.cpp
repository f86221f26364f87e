/*
 * Pays for reported drifts with the distance the car covered while sliding. Update sums that
 * distance between reports, and each report uses it up.
 */
#include "game/tricks/DriftText.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/Common.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;
using Tarnwick::Messages::DriftMessage;

void DriftText::Start() { driftToken = TrickContext::Subscribe<DriftMessage>(this, &DriftText::handleGameMessage); }

void DriftText::OnDestroy() { TrickContext::Unsubscribe(driftToken); }

void DriftText::Update() {
    if (Rule.PlayerSlides()) _slidMetres += Rule.PlayerGroundSpeed() * engine::Time::deltaTime();
}

void DriftText::handleGameMessage(const DriftMessage& message) {
    const auto& body = message.Content();
    // The smaller distance wins: 12 m reported with 8 m slid counts as 8 m.
    const float metres = std::min(body.driftDistance, _slidMetres);
    // Reset before the early return, so metres from a report that scores nothing are not carried
    // into the next.
    _slidMetres = 0.0f;
    const int points = static_cast<int>(metres * static_cast<float>(Common::Score::Drift));
    if (points <= 0) return;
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
