/*
 * Counts Advance calls towards a fixed number and stores the outcome chosen at construction when
 * the count is reached.
 */
#include "engine/services/LocalizationInitOperation.h"

#include <algorithm>

namespace engine::services {

LocalizationInitOperation::LocalizationInitOperation(int ticksToFinish, bool fails)
    : _ticksToFinish(std::max(0, ticksToFinish)), _fails(fails) {
    // With nothing to wait for it is born finished, so Progress never divides by zero.
    if (_ticksToFinish == 0) _status = fails ? AsyncOperationStatus::Failed : AsyncOperationStatus::Succeeded;
}

float LocalizationInitOperation::Progress() const {
    if (IsDone()) return 1.0f;
    return static_cast<float>(_ticksDone.load()) / static_cast<float>(_ticksToFinish);
}

bool LocalizationInitOperation::Advance() {
    if (IsDone()) return false;
    // fetch_add returns the old count: with 3 ticks, the third call computes 2 + 1 and goes on.
    if (_ticksDone.fetch_add(1) + 1 < _ticksToFinish) return false;
    _status = _fails ? AsyncOperationStatus::Failed : AsyncOperationStatus::Succeeded;
    return true;
}

}  // namespace engine::services
