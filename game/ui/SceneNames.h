#pragma once
// The scene the game is played in: a finished run, accepted terms and a consent
// withdrawn during a pause all load it again, and with it everything starts afresh.

namespace Tarnwick::UI {

inline constexpr const char* kGameSceneName = "GameScene";

}  // namespace Tarnwick::UI
