/*
 * Each frame Update asks the wheel for its ground contact, moves the emitter there and compares
 * the slip with the limits; crossing them in either direction starts or ends a trail. `_trails`
 * owns the trails, and NewTrail ends the newest one before adding another, so they are laid one at
 * a time. Finished trails stay in the list and go on updating until they report themselves dead.
 */
#include "game/vehicle/TrailEmitter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/WheelCollider.h"
#include "engine/services/CrashReport.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/WheelSkid.h"

namespace Tarnwick::Vehicle::Trails {

namespace {

constexpr float kContactLift = 0.03f;  // metres above the ground, over the skid marks

}  // namespace

void TrailEmitter::Start() {
    if (!Wheel.Get()) Wheel = GetComponentInParent<engine::WheelCollider>();
    if (!vehicle.Get()) vehicle = GetComponentInParent<VehicleController>();
    if (!vehicle.Get()) engine::services::CrashReport::Log("TrailEmitter: no VehicleController above " + gameObject()->name());
    if (!parent.Get()) parent = transform();
    transform()->SetRotation(engine::Rotation::Euler(0.0f, 0.0f, 90.0f));
}

void TrailEmitter::OnDestroy() { _trails.clear(); }

bool TrailEmitter::Active() const { return !_trails.empty() && !_trails.back()->Finished(); }

void TrailEmitter::NewTrail() {
    EndTrail();
    _trails.push_back(std::make_unique<Trail>(parent.Get(), material, DecayTime, Roughness, SofSourceEnd, offset, Width));
}

void TrailEmitter::EndTrail() {
    if (Active()) _trails.back()->Finish();
}

void TrailEmitter::Update() {
    engine::WheelCollider* wheel = Wheel.Get();
    engine::WheelHit hit;
    const bool grounded = wheel && wheel->isActiveAndEnabled() && wheel->GetGroundHit(hit);
    if (grounded) transform()->SetPosition(hit.point + hit.normal * kContactLift);
    // `hit` is read only when grounded, so a wheel in the air counts as not slipping and its trail
    // ends. A slip exactly at a limit is not yet slipping.
    const bool slipping = grounded && (std::fabs(hit.sidewaysSlip) > WheelSkid::SIDEWAYS_SLIP_LIMIT ||
                                       std::fabs(hit.forwardSlip) > WheelSkid::FORWARD_SLIP_LIMIT);
    if (Trailing && !slipping) {
        Trailing = false;
        EndTrail();
    } else if (!Trailing && slipping) {
        Trailing = true;
        NewTrail();
    }
    for (auto it = _trails.begin(); it != _trails.end();) {
        (*it)->Update();
        // erase hands back the next iterator, so removing a dead trail does not break the walk.
        it = (*it)->Dead() ? _trails.erase(it) : std::next(it);
    }
}

}  // namespace Tarnwick::Vehicle::Trails
