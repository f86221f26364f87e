#pragma once
// The traffic vehicles as a scene designer sets them up: small cars for the roads and a
// motor boat for the water. Each is a rigid body the player's car can bump and tip,
// with the AutomaticVehicle on its root, and an animated child "Model" that holds the
// visible body, the removal animation and its callback (so the callback's parent is
// the vehicle to destroy).
//
// Hierarchy:
//   TrafficCar / TrafficBoat   Rigidbody, BoxCollider, AutomaticVehicle; tag below
//     Model                    Animation (removal clip), AutomaticVehicleAnimationCallback
//       Body, Cabin, ...       visuals

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace engine {
class AnimationClip;
class GameObject;
}  // namespace engine

namespace content::traffic {

inline constexpr const char* kTrafficCarName = "TrafficCar";
inline constexpr const char* kTrafficBoatName = "TrafficBoat";
inline constexpr const char* kModelName = "Model";
inline constexpr const char* kRemoveClipName = "TrafficVehicleRemove";
inline constexpr float kRemoveSeconds = 0.7f;
// Boats carry a tag of their own: water removes whatever carries the traffic car's tag.
inline const std::string kBoatTag = "AUTOMATIC_BOAT";

inline constexpr float kCarSpeed = 8.0f;   // metres per second along the path, about 29 km/h
inline constexpr float kBoatSpeed = 5.0f;  // metres per second along the path
inline constexpr int kCarPaintCount = 3;

// The removal animation: the model swells a little and shrinks away, then the end event.
std::shared_ptr<engine::AnimationClip> TrafficRemoveClip();

// A fresh car with paint `paint` (0 .. kCarPaintCount - 1), at the origin facing +Z,
// its wheels on ground at height 0.
engine::GameObject* BuildTrafficCar(int paint);
// A fresh boat at the origin facing +Z, its waterline at height 0.
engine::GameObject* BuildTrafficBoat();

// One car template per paint, and the boat.
std::vector<engine::Template> TrafficCarTemplates();
engine::Template TrafficBoatTemplate();

}  // namespace content::traffic
