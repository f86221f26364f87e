#pragma once
// The scene objects of the tricks subsystem, for the scene builder:
//   Tricks            every trick detector (air time, two wheels, loop-the-loop, dismember,
//                     rolls, turns, drift distance, landing height)
//   StuntTextCanvas   Canvas (drawn over the HUD), CanvasScaler, TextDisplayer,
//                     OutstandingTextViewer, DriftTimeTextViewer, with their templates,
//                     ScoreCallOut, and the call-out bands (CallOutBands.h)
// TrickAroundLoopRoll looks the car up once, before its first frame: in the game scene
// the detectors are built inactive and StartTricksWithCar starts them once the car has
// been placed (BuildGameTricks).

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::tricks {

inline constexpr const char* kTricksObjectName = "Tricks";
inline constexpr const char* kStuntTextCanvasName = "StuntTextCanvas";

engine::GameObject* BuildTrickDetectors(engine::Transform* parent = nullptr);
engine::GameObject* BuildStuntTextCanvas(engine::Transform* parent = nullptr);
// The detectors, inactive, under an object that starts them when the car is placed.
inline constexpr const char* kTricksStarterName = "TricksStarter";
engine::GameObject* BuildGameTricks();

}  // namespace content::tricks
