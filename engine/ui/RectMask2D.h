#pragma once
// Clips what is drawn below it (and pointer hits) to its own rectangle on screen (the
// bounding box when it is turned).

#include "engine/core/Behaviour.h"

namespace engine::ui {

class RectMask2D : public Behaviour {};

}  // namespace engine::ui
