#pragma once
// The options panel: five pages behind tabs (sound, picture, controls, controller,
// language), a row per setting with arrow buttons either side of its value (sliders
// for the volumes), the controls' table of keys and controller buttons to press and
// rebind, and back (also the back key). OptionsPanelHandler does the work.

#include "engine/core/Template.h"

namespace content::ui {

engine::Template OptionsPanelTemplate();

// Canvas order of the options: over the pause panel, under the title.
inline constexpr int kOptionsOrder = 35;

}  // namespace content::ui
