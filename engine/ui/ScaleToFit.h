#pragma once
// Shrinks a UI element laid out at a fixed design size so that it fits inside its
// parent's rectangle with a margin on every side, by scaling its Transform uniformly
// (never above 1). A card made for the reference screen thus stays whole on a screen
// shorter or narrower than that, with everything on it in proportion. It follows the
// parent's size every frame; keep animated scales on a child, since this one owns
// its object's scale.

#include "engine/core/Behaviour.h"

namespace engine::ui {

class ScaleToFit : public Behaviour {
public:
    float margin = 24.0f;  // canvas units kept free at each edge of the parent

    // The scale that fits the element in its parent now (1 when it fits as it is).
    float FittingScale() const;
    // Sets the object's scale to FittingScale().
    void Apply();

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace engine::ui
