#pragma once
// The scene objects of the tricks subsystem, for the scene builder:
//   Tricks            every trick detector (air time, two wheels, loop-the-loop, dismember,
//                     rolls, turns, drift distance, landing height)
//   StuntTextCanvas   Canvas (drawn over the HUD), CanvasScaler, TextDisplayer,
//                     OutstandingTextViewer, DriftTimeTextViewer, with their templates
// TrickAroundLoopRoll looks the car up once, before its first frame: put the detectors
// where they start after the car has been placed (under an object activated when the
// run starts), or build them after the car.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::tricks {

inline constexpr const char* kTricksObjectName = "Tricks";
inline constexpr const char* kStuntTextCanvasName = "StuntTextCanvas";

engine::GameObject* BuildTrickDetectors(engine::Transform* parent = nullptr);
engine::GameObject* BuildStuntTextCanvas(engine::Transform* parent = nullptr);

}  // namespace content::tricks
