#pragma once
// The live drift counter that DriftTimeTextViewer opens while the car slides:
//   DriftTimeText      RectTransform (the drift line over the boost bar)
//     Holder           RectTransform filling it
//       Counter        Text ("Sliding N", hidden until the count shows), DriftTimeText,
//                      Animation whose default clip is the removal
// The removal clip punches the number up and shrinks it away while fading; its end event
// calls DriftTimeText.OnAnimationFinished, which destroys the whole counter.

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Template.h"

namespace content::tricks {

inline constexpr const char* kDriftCounterName = "DriftTimeText";
inline constexpr const char* kDriftRemoveClipName = "DriftTextRemove";
// Seconds of the removal animation.
inline constexpr float kDriftRemoveSeconds = 0.6f;

std::shared_ptr<engine::AnimationClip> DriftRemoveClip();
engine::GameObject* BuildDriftCounter();
engine::Template DriftCounterTemplate();

}  // namespace content::tricks
