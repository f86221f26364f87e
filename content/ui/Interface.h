#pragma once
// The interface of "GameScene": the sound catalogue and players, the HUD, and the
// canvases of the title, the menus, the pause and about panels and the end screen,
// each with its screen component and templates (see InterfacePanels.h).
//   Audio            AudioManager with the catalogue's clips; GameUIAudioPlayer
//   BackgroundMusic  BackgrounMusicManager with the looping music (kept across reloads)
//   HUD              canvas, order 10
//   MainMenu         canvas, order 20: MainMenu (main, countdown and terms panels)
//   GameEndLoader    canvas, order 25: the end screen
//   PauseMenu        canvas, order 30: PauseMenu (pause and about panels)
//   OptionsMenu      canvas, order 35: the options panel
//   LoadingMenu      canvas, order 40: the title

namespace content::ui {

// Builds the interface's objects into the running scene.
void BuildInterface();

// Canvas orders: the title over everything, then the pause, the end screen, the menus, the HUD.
inline constexpr int kHudOrder = 10;
inline constexpr int kMenuOrder = 20;
inline constexpr int kEndScreenOrder = 25;
inline constexpr int kPauseOrder = 30;
inline constexpr int kTitleOrder = 40;

}  // namespace content::ui
