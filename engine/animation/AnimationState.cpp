/*
 * Expresses play time as a fraction of clip length, giving 0 when there is no length to divide by.
 */
#include "engine/animation/AnimationState.h"

namespace engine {

float AnimationState::normalizedTime() const {
    const float l = length();
    return l > 0.0f ? time() / l : 0.0f;
}

}  // namespace engine
