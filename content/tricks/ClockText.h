#pragma once
// The run clock of the heads-up display: a white "00:00" at the top middle that
// TimeText ticks once a second and blinks red while the idle countdown runs.
//   TimeText   RectTransform, Text, TimeText

#include "engine/core/Template.h"

namespace content::tricks {

inline constexpr const char* kClockTextName = "TimeText";

engine::GameObject* BuildClockText();
engine::Template ClockTextTemplate();

}  // namespace content::tricks
