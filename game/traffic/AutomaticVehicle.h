#pragma once
// A traffic car or boat that drives along a Bézier path at its cruise speed. The path
// sets its place and heading each frame; pitch and roll are the physics' own, so a bump
// from the player's car can tip it. A player's bump makes it brake to a standstill and
// pull away again; a vehicle rolled onto its side (or dropped into water) dies, plays
// its removal animation, disappears and asks its spawner for a replacement. Now and
// then it plays a random engine or boat sound.

#include <string>
#include <vector>

#include "engine/core/BezierPathComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/EndOfPathInstruction.h"
#include "game/core/MonoBase.h"

namespace engine {
class Rigidbody;
}

namespace Tarnwick::AutomaticVehicle {

class AutomaticVehicle : public MonoBase {
public:
    enum class AutomaticVehicleType : int { Car = 0, Boat = 1, None = 2 };

    AutomaticVehicleType automaticCarType = AutomaticVehicleType::Car;  // selects the sound family
    float Speed = 4.0f;               // cruise speed, metres along the path per second
    bool IsMoving = true;             // advances along the path this frame
    float MinAudioSeconds = 5.0f;     // shortest pause between two sounds, seconds
    float MaxAudioSeconds = 15.0f;    // longest pause between two sounds, seconds
    engine::Ref<engine::BezierPathComponent> pathSource;  // the path to follow; none: stands still
    engine::EndOfPathInstruction end = engine::EndOfPathInstruction::Loop;  // beyond the path's end

    bool Alive() const { return _alive; }  // false once dying or removed
    void SetAlive(bool alive) { _alive = alive; }
    const std::string& CarName() const { return _carName; }
    void SetCarName(const std::string& name) { _carName = name; }

    engine::Ref<engine::Rigidbody> rb;        // the first body on the vehicle or its children
    float originalX = 0.0f;                   // pitch at the start, degrees
    engine::Coroutine slowAndRemove;          // the speed change or removal now running; none while cruising
    std::vector<std::string> collidingTags;   // tags of colliders whose hits are ignored
    float distanceTravelled = 0.0f;           // metres along the path
    float currentSpeed = 0.0f;                // metres along the path per second

    // Starts braking when the vehicle cruises; `delay` is not used.
    void OnSlowDown(float delay);
    // Removes the vehicle: no more body, the removal animation, a replacement asked of
    // the spawner. `forceRemove` removes it whatever state it is in (the water does so).
    using MonoBase::OnRemove;
    void OnRemove(bool forceRemove) override;

    // The angle brought into [0, 360).
    static float Clamp0360(float eulerAngles);
    // Whether an Euler angle (degrees) leans more than 10 degrees either way.
    static bool IsTilted(float eulerAngles);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // One step of speed change (+1 accelerate, -1 brake); it starts the next itself.
    engine::Routine DoSpeedChange(int direction);
    engine::Routine DoSlowAndRemove(float delay);
    engine::Routine PlayRandomAudioClip(float delay);

private:
    void FollowPath();

    bool _alive = true;
    std::string _carName;
};

}  // namespace Tarnwick::AutomaticVehicle
