/*
 * Scores trigger exits, with the handle of the running Window coroutine doubling as the flag that
 * keeps repeats from scoring.
 */
#include "game/world/RampUnderCollider.h"

#include "game/core/Common.h"
#include "game/tricks/TrickContext.h"

namespace Tarnwick::Terrain {

void RampUnderCollider::Start() { triggerRoutine = {}; }

void RampUnderCollider::OnTriggerExit(engine::Collider&) {
    // An exit during the window restarts it: with the 3 s threshold, exits at 0, 2 and 4 s ask for
    // one score and keep the window open until 7 s.
    if (triggerRoutine) {
        StopCoroutine(triggerRoutine);
        triggerRoutine = StartCoroutine(Window());
        return;
    }
    triggerRoutine = StartCoroutine(Window());
    StartCoolDown("Going under", _timeout, AddScore(Common::Score::Under));
}

engine::Routine RampUnderCollider::Window() {
    const engine::WaitForSeconds wait{Threshold};
    co_await wait;
    triggerRoutine = {};
}

engine::Routine RampUnderCollider::AddScore(int value) {
    TrickContext::AddScore(value, Common::Score::ScoreType::Under);
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}

}  // namespace Tarnwick::Terrain
