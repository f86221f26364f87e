/*
 * A single flag and a one-second timer pair up end passes: the first pass sets the flag and starts
 * Cancel, and a second pass before Cancel finishes publishes LoopComplete. Passes at 0.0 and 0.7 s
 * complete a loop; at 0.0 and 1.3 s the later one counts as a new first pass.
 */
#include "game/world/LoopTheLoopModel.h"

#include <exception>

#include "engine/services/CrashReport.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;

void LoopTheLoopModel::Start() {
    token = TrickContext::Subscribe<LoopTheLoopTriggerMessage>(this, &LoopTheLoopModel::handleGameMessage);
}

void LoopTheLoopModel::OnDestroy() { TrickContext::Unsubscribe(token); }

void LoopTheLoopModel::handleGameMessage(const LoopTheLoopTriggerMessage& message) {
    const Common::RampLoopType type = message.Content();
    // This also filters out the LoopComplete that the handler itself publishes on the same message
    // type.
    if (type != Common::RampLoopType::LoopStartEnter && type != Common::RampLoopType::LoopEndEnter) return;
    try {
        // A timer left running from an earlier pair could clear the flag of a new first pass too
        // early.
        if (loopRoutine) StopCoroutine(loopRoutine);
    } catch (const std::exception& e) {
        engine::services::CrashReport::LogException(e, "LoopTheLoopModel.handleGameMessage");
    }
    loopRoutine = {};
    if (loopEnter) {
        loopEnter = false;
        TrickContext::Publish(LoopTheLoopTriggerMessage(this, Common::RampLoopType::LoopComplete));
        return;
    }
    loopEnter = true;
    loopRoutine = StartCoroutine(Cancel());
}

engine::Routine LoopTheLoopModel::Cancel() {
    const engine::WaitForSeconds wait{1.0f};
    co_await wait;
    loopEnter = false;
    loopRoutine = {};
}
