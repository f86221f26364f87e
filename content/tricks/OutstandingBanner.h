#pragma once
// The outstanding banner raised for roll and loop announcements: a tilted, pink
// "OUTSTANDING!" that slams in, wobbles, and slides away; the end of its clip calls
// OutstandingMainText.OnAnimationFinished, which takes the banner down.
//   OutstandingText   RectTransform (the banner line at the top), Text, TextLocalizer, OutstandingMainText, Animation

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Template.h"
#include "game/services/TextLocalizer.h"

namespace content::tricks {

inline constexpr const char* kOutstandingBannerName = "OutstandingText";
inline constexpr const char* kOutstandingWording = Tarnwick::Localization::Phrase("OUTSTANDING!");
inline constexpr const char* kOutstandingClipName = "OutstandingAnimate";
// Seconds the banner is on screen.
inline constexpr float kOutstandingSeconds = 1.6f;

std::shared_ptr<engine::AnimationClip> OutstandingClip();
engine::GameObject* BuildOutstandingBanner();
engine::Template OutstandingBannerTemplate();

}  // namespace content::tricks
