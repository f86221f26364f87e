#pragma once
// The game's scenes, registered with the scene manager in build order.

namespace content {

inline constexpr const char* kGameSceneName = "GameScene";

// Registers "GameScene" as build index 0.
void RegisterScenes();

// Builds the objects of "GameScene" into the running scene.
void BuildGameScene();

}  // namespace content
