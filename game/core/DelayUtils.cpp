/*
 * Suspends on a timed wait, then runs the callback unless it is empty.
 */
#include "game/core/DelayUtils.h"

namespace Tarnwick {

engine::Routine DelayUtils::ExecuteAfterTime(float time, std::function<void()> task) {
    const engine::WaitForSeconds wait{time};
    co_await wait;
    if (task) task();
}

}  // namespace Tarnwick
