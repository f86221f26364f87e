#pragma once
// Turns a slide of both rear wheels while steering into a controlled drift: an extra
// sideways force (square to the car's motion, so it never speeds the car up) and a yaw
// kick, both growing with the car's momentum and the steering.
// It measures the distance driven while drifting and, 0.2 s after a drift ends,
// reports it for scoring (DriftMessage) when it is long enough; a drift that starts
// again within those 0.2 s adds to the same report.

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Common.h"

namespace engine {
class Rigidbody;
}

namespace Tarnwick::Vehicle {
class AntiRollBar;
class VehicleController;
}  // namespace Tarnwick::Vehicle

class Drifter : public engine::Behaviour {
public:
    bool AllowDrift = true;      // drift handling on
    int DistanceThreshold = 2;   // metres a drift must exceed to be reported
    int DistanceDisplay = 10;    // metres beyond the threshold for the drift to be announced
    float VehicleSpeed = 7.0f;   // km/h below which the car does not drift

    float DriftIntensity() const { return _driftIntensity; }  // strength of the force and yaw kick
    void SetDriftIntensity(float value);                      // clamped to [0, 2]

    // How a finished drift of `metres` is reported: None (not above the threshold),
    // NoDisplay, or Display (more than DistanceDisplay beyond it); whole metres count.
    Tarnwick::Common::Drift ReportFor(float metres) const;

    Tarnwick::Common::Drift driftState() const { return _driftState; }
    float totalDistance() const { return _totalDistance; }  // metres drifted since the last report

    void Start() override;
    void FixedUpdate() override;

private:
    bool RearSkid() const;
    engine::Routine Report();

    float _driftIntensity = 1.0f;
    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<Tarnwick::Vehicle::VehicleController> _vehicleController;
    engine::Ref<Tarnwick::Vehicle::AntiRollBar> _antiRollBar;
    glm::vec3 _lastDriftPosition{0.0f};  // world metres; zero means none
    Tarnwick::Common::Drift _driftState = Tarnwick::Common::Drift::None;
    float _totalDistance = 0.0f;  // metres
    engine::Coroutine _report;    // the pending report, if any
};
