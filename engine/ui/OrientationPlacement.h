#pragma once
// Places a UI element one way on a landscape screen and another on a portrait one (the
// root canvas taller than wide), so a panel can put its groups side by side or stack
// them. It sets the element's RectTransform when the orientation changes (and when
// enabled), so clips may still animate the element in between.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace engine::ui {

class OrientationPlacement : public Behaviour {
public:
    struct Placement {
        Vector2 anchorMin{0.5f, 0.5f};         // fraction of the parent rect
        Vector2 anchorMax{0.5f, 0.5f};         // fraction of the parent rect
        Vector2 anchoredPosition{0.0f, 0.0f};  // canvas units
        Vector2 sizeDelta{100.0f, 100.0f};     // canvas units
    };

    Placement landscape;
    Placement portrait;

    // The root canvas is taller than it is wide (false when not under a canvas).
    bool IsPortrait() const;
    // Puts the element where the current orientation wants it.
    void Apply();

    void OnEnable() override;
    void LateUpdate() override;

private:
    std::optional<bool> _appliedPortrait;
};

}  // namespace engine::ui
