/*
 * Start notes the state playing on layer 0, then starts the coroutine that waits and plays the
 * leaving state.
 */
#include "game/ui/AnimatorDelay.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

void AnimatorDelay::Start() {
    _animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = _animator.Get()) {
        defaultAnimationHash = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
    }
    StartCoroutine(PlayAnimation());
}

engine::Routine AnimatorDelay::PlayAnimation() {
    engine::WaitForSecondsRealtime wait{Delay};
    co_await wait;
    // The Ref is read again after the wait, because the animator may have been destroyed
    // meanwhile.
    if (engine::Animator* animator = _animator.Get()) animator->Play(OutStateName);
}
