#pragma once
// The templates of the game's screens and the canvases that show them. Every panel
// with buttons carries a FocusScope whose first control is its main button, so Enter
// (or a controller's A) walks title → terms → menu → countdown → run, and the end
// screen's continue button starts the next run.
//
//   TitleCanvas      the title with its entry animation ("TitleScreenText", ending in
//                    the event "LoadingScreenTextFinished") and its fade-out
//   MainPanel        start, sound, about, languages, withdraw consent, quit (desktop)
//   TermsPanel       the terms text with its links, accept and decline
//   CountdownPanel   READY, SET, GO! with beeps, then the game start
//   PausePanel       resume, restart, sound (icon and "SOUND ON/OFF"), about, music
//                    credits, withdraw consent
//   AboutPanel       who made the game, its links and the version, and back
//   EndScreen        the reason, score, best score, time, the points per trick, continue
//   Hud              score, speed, boost bar, version, pause button, and on phones the
//                    two steering buttons

#include "engine/core/Template.h"

namespace content::ui {

engine::Template TitleCanvasTemplate();
engine::Template MainPanelTemplate();
engine::Template TermsPanelTemplate();
engine::Template CountdownPanelTemplate();
engine::Template PausePanelTemplate();
engine::Template AboutPanelTemplate();
engine::Template EndScreenTemplate();
engine::Template HudTemplate();

// Seconds of the title before it reports that it has been seen.
inline constexpr float kTitleSeconds = 2.0f;
// Seconds from the countdown's start to the game start.
inline constexpr float kCountdownSeconds = 2.4f;

}  // namespace content::ui
