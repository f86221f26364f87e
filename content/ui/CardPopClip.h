#pragma once
// The entry of a modal card ("CardPop"): the panel fades in while its "Card" child
// grows past full size and settles, in 0.3 s of unscaled time, so it plays while paused.

#include <memory>

#include "engine/animation/AnimationClip.h"

namespace engine {
class GameObject;
}

namespace content::ui {

std::shared_ptr<engine::AnimationClip> CardPopClip();
// Gives `panel` a canvas group and an unscaled animation whose default clip is CardPop.
void AddCardPop(engine::GameObject& panel);

}  // namespace content::ui
