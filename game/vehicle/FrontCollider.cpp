#include "game/vehicle/FrontCollider.h"

#include <exception>

#include "engine/physics/Collider.h"
#include "engine/services/CrashReport.h"
#include "game/core/Common.h"
#include "game/vehicle/VehicleController.h"

namespace Tarnwick::Vehicle {

void FrontCollider::Start() {
    // Every part of the car carries the player's tag, so most candidates lack the
    // controller: only a search that finds none is worth a report.
    for (engine::GameObject* candidate : engine::GameObject::FindGameObjectsWithTag(Common::TAG_PLAYER)) {
        if (auto* controller = candidate->GetComponent<VehicleController>()) {
            vehicleController = controller;
            player = candidate;
            return;
        }
    }
    engine::services::CrashReport::Log("FrontCollider cannot find VehicleController");
}

void FrontCollider::OnTriggerStay(engine::Collider& other) {
    try {
        Check(other);
    } catch (const std::exception& error) {
        engine::services::CrashReport::LogException(error, "FrontCollider.OnTriggerStay");
    } catch (...) {
        // Whatever was thrown, the step is skipped and the failure still reported.
        engine::services::CrashReport::LogException(std::current_exception(), "FrontCollider.OnTriggerStay");
    }
}

void FrontCollider::Check(engine::Collider& other) {
    if (other.CompareTag(Common::TAG_PLAYER)) return;  // a part of the car itself
    VehicleController* controller = vehicleController.Get();
    if (!controller) return;
    // The cast drops the fraction, so 4.9 passes as 4 and 5.0 is too fast.
    if (static_cast<int>(controller->Speed()) >= 5) return;
    if (other.gameObject()->isStatic()) controller->RequestReverse();
}

}  // namespace Tarnwick::Vehicle
