/*
 * Publishes a pass on entry without checking which collider entered, then stays silent until Rearm
 * has waited out its pause.
 */
#include "game/world/LoopTheLoopTrigger.h"

#include "game/core/messages/LoopTheLoopTriggerMessage.h"
#include "game/tricks/TrickContext.h"

namespace Tarnwick::Terrain {

void LoopTheLoopTrigger::OnTriggerEnter(engine::Collider&) {
    if (!canSend) return;
    TrickContext::Publish(LoopTheLoopTriggerMessage(this, TriggerType));
    // A second collider entering 0.3 s later is dropped.
    canSend = false;
    StartCoroutine(Rearm());
}

engine::Routine LoopTheLoopTrigger::Rearm() {
    const engine::WaitForSeconds rest{0.8f};
    co_await rest;
    canSend = true;
}

}  // namespace Tarnwick::Terrain
