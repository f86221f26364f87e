#pragma once
// A call made once after a delay of game time. The caller starts the routine on one of
// its own components (StartCoroutine), so the call never happens if that component is
// destroyed or deactivated first.

#include <functional>

#include "engine/core/Routine.h"

namespace Tarnwick {

class DelayUtils {
public:
    // Waits `time` seconds of scaled game time (it stands still while the time scale is
    // 0), then calls `task` once. An empty task is allowed and does nothing.
    static engine::Routine ExecuteAfterTime(float time, std::function<void()> task);
};

}  // namespace Tarnwick
