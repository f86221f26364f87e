#pragma once
// The effects of the player's car as the template sets them up: the scene's shared
// skid-mark layer, each wheel's skid detector, model follower, tyre trail and (rear
// wheels) dust, and on the car the engine sound, the ramp booster with its flames and
// sound, the drifter and the boost power-up's effect.

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace content::car {

inline constexpr const char* kSkidmarksName = "Skidmarks";

// The scene's object tagged "SkidmarksController", made with its material when the
// scene has none yet.
engine::GameObject* EnsureSkidmarks();

// On a wheel object whose first child is its model.
void AddWheelEffects(engine::GameObject* wheel, engine::Rigidbody* carBody, bool dust);

// On the car's root, after its controller and axles.
void AddCarEffects(engine::GameObject* root);

}  // namespace content::car
