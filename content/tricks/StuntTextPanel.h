#pragma once
// The stunt text panel that TextDisplayer shows for each announced text:
//   InfoText            RectTransform (a band across the upper middle), InfoText
//     Panel             RectTransform filling it
//       ActualStuntText Text, StuntText, Animation with "StuntTextAnimate"
// The clip pops the word in past full size, settles, holds, then swells and fades out;
// its end event ("StuntTextAnimationFinished") lets the next panel start.

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Template.h"

namespace content::tricks {

inline constexpr const char* kStuntTextPanelName = "InfoText";
// Seconds a panel is on screen.
inline constexpr float kStuntTextSeconds = 1.1f;

std::shared_ptr<engine::AnimationClip> StuntTextAnimateClip();
engine::GameObject* BuildStuntTextPanel();
engine::Template StuntTextPanelTemplate();

}  // namespace content::tricks
