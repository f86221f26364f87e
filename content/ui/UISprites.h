#pragma once
// The interface's pictures, drawn in code when first asked for and kept for the whole
// program: rounded panels and buttons with an outline (each drawn at the aspect it is
// shown at, so corners stay round), and white icons (sound on and off, pause, steering
// arrows) that the images tint.

#include <memory>

#include "engine/math/Types.h"
#include "engine/ui/Sprite.h"

namespace content::ui {

// Pointer: a slim arrowhead to the right, unmistakable turned any way (the way to a piece).
enum class Icon { SoundOn, SoundOff, Pause, ArrowLeft, ArrowRight, Pointer };

// A rounded rectangle of `width` x `height` texture pixels with corner `radius` and an
// `outline` band of `outlineWidth` pixels (0: none) around `fill`.
std::shared_ptr<engine::ui::Sprite> RoundedRect(int width, int height, float radius, const engine::Color& fill,
                                                const engine::Color& outline, float outlineWidth);

// A rounded rectangle as above with a white-on-transparent icon drawn in `iconColor`
// over its middle, the icon 70 % of the height.
std::shared_ptr<engine::ui::Sprite> IconButton(int width, int height, float radius, const engine::Color& fill,
                                               const engine::Color& outline, float outlineWidth, Icon icon,
                                               const engine::Color& iconColor);

// A vertical blend from `top` to `bottom` (a backdrop stretched over the screen).
std::shared_ptr<engine::ui::Sprite> VerticalGradient(const engine::Color& top, const engine::Color& bottom);

// A white icon on a transparent square of 128 pixels.
std::shared_ptr<engine::ui::Sprite> IconSprite(Icon icon);

}  // namespace content::ui
