#pragma once
// Which clock drives an Animation or an Animator.

namespace engine {

enum class AnimatorUpdateMode {
    Normal,        // scaled game time: stands still while the game is paused
    UnscaledTime,  // unscaled frame time: menus keep animating at time scale 0
};

}  // namespace engine
