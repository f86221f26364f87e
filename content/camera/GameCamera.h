#pragma once
// The game camera of "GameScene" and its death overlay:
//   Camera         (path "/Camera", tag "MainCamera") orthographic Camera seen from high
//                  up at an isometric angle; CameraFollow (the death orbit), then
//                  IsometricCameraFollow (follows the car, zooms with its speed), a
//                  ColorShader left off until the player dies, and the AudioListener
//   CameraAnchor   where the chase part rests while the isometric part places the camera
//   DeathLayer     Canvas with CameraDeathLayer
//     DeathPanel   a dark veil over the whole screen, shown on death
// The two follow components share the camera: while the player lives the isometric one,
// which runs after the other, puts the camera on the car each frame; after the death it
// lets go, and the chase one eases to the wreck and circles it.

namespace engine {
class GameObject;
}

namespace content::camera {

inline constexpr const char* kCameraObjectName = "Camera";
inline constexpr const char* kCameraAnchorName = "CameraAnchor";
inline constexpr const char* kDeathLayerName = "DeathLayer";
inline constexpr const char* kDeathPanelName = "DeathPanel";

// Degrees the view looks down from the horizontal, and its heading about +Y.
inline constexpr float kViewPitch = 38.0f;
inline constexpr float kViewYaw = 45.0f;

// Builds the camera, its anchor and the death overlay; returns the camera object.
engine::GameObject* BuildGameCamera();

}  // namespace content::camera
