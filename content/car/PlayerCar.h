#pragma once
// The player's car as a scene designer sets it up: a lively arcade stunt car with a rigid
// body, the controller, two axles (front steering, rear driven), a body of eleven
// breakable parts on fixed joints, wheels hanging on parts (four of them shared by two
// parts), an antenna on a hinge, the start stabilizer, exhaust smoke, the front trigger
// and the death watchers.
//
// Hierarchy (names are what the game finds them by):
//   PlayerCar            Rigidbody, chassis and cabin boxes, VehicleController, AntiRollBar, HeightKill
//     Chassis, Cabin     visuals
//     Wheels/WheelFL..   WheelCollider; first child the wheel model
//     Body               VehicleBody; its children are the breakable parts
//       BumperFront ...  Rigidbody, BoxCollider, FixedJoint to the car, VehiclePartCollision
//     Antenna            Rigidbody, BoxCollider (off until it breaks away), HingeJoint
//     Stabilizer         outrigger box, removed when the run starts
//     ExhaustLeft/Right  ParticleSystem
//     FrontCollider      trigger box, FrontCollider
//     SuicideTimer       SuicideTimer

#include <array>
#include <string>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

namespace content::car {

inline constexpr const char* kPlayerCarName = "PlayerCar";

// Every breakable part of the car, in the order they are built (and register).
inline constexpr std::array<const char*, 11> kPartNames{
    "BumperFront", "BumperRear", "Hood",      "Roof",     "Spoiler", "DoorLeft",
    "DoorRight",   "FenderFL",   "FenderFR", "FenderRL", "FenderRR"};

// The wheel objects, front axle first, left before right.
inline constexpr std::array<const char*, 4> kWheelNames{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// Builds a fresh car at the origin, facing +Z, resting on ground at height 0.
engine::GameObject* BuildPlayerCar();

// The template the game manager instantiates.
engine::Template PlayerCarTemplate();

}  // namespace content::car
