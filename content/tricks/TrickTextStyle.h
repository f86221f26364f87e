#pragma once
// The look shared by the stunt call-outs: a big bold face with a heavy dark outline and
// a drop shadow so the words read over any part of the world, and the helpers that key
// a pop-in (scale) and a fade (alpha) into a clip.

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Types.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace content::tricks {

// Colours of the call-outs, RGBA in [0, 1].
inline constexpr engine::Color kStuntYellow{1.0f, 0.84f, 0.12f, 1.0f};
inline constexpr engine::Color kBannerPink{1.0f, 0.25f, 0.62f, 1.0f};
inline constexpr engine::Color kDriftCyan{0.35f, 0.95f, 1.0f, 1.0f};
inline constexpr engine::Color kClockWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kOutline{0.08f, 0.03f, 0.12f, 1.0f};

// Adds a centred, outlined, shadowed text to `object` (font size in canvas units of the
// 1920 x 1080 reference layout).
engine::ui::Text* AddCallOutText(engine::GameObject& object, const std::string& text, float fontSize,
                                 const engine::Color& color);

// Keys any registered property through the given (time, value) points, joined by
// straight segments.
void KeyProperty(engine::AnimationClip& clip, const std::string& path, const std::string& componentType,
                 const std::string& property, std::initializer_list<std::pair<float, float>> points);
// Keys the object's uniform local scale (x and y) through the given (time, scale) points.
void KeyScale(engine::AnimationClip& clip, const std::string& path,
              std::initializer_list<std::pair<float, float>> points);
// Keys the text's alpha through the given (time, alpha) points.
void KeyTextAlpha(engine::AnimationClip& clip, const std::string& path,
                  std::initializer_list<std::pair<float, float>> points);

}  // namespace content::tricks
