#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyNative.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {

namespace {

constexpr float kMinSlipSpeed = 1.0f;     // m/s, floor of the slip denominators
// Below walking pace the tyre's grip stiffens toward sticking (floor of the stiffness's
// speed), so a parked car holds on a slope instead of creeping down it.
constexpr float kStickSpeed = 0.02f;      // m/s
constexpr float kMaxWheelSpin = 500.0f;   // rad/s
constexpr int kFrictionPasses = 4;

// One wheel's contact for the current sub-step.
struct Contact {
    WheelCollider* wheel = nullptr;
    bool grounded = false;
    glm::vec3 mount{0.0f}, up{0.0f}, forward{0.0f}, side{0.0f};
    glm::vec3 point{0.0f}, normal{0.0f}, apply{0.0f};
    float travel = 1.0f;
    float gap = 0.0f;                   // metres of travel left before the bump stop; < 0 when pressed in
    Collider* ground = nullptr;
    btRigidBody* groundBody = nullptr;  // a dynamic ground body that takes the reaction
    float inertia = 1.0f;               // kg·m²
    float omega = 0.0f;                 // rad/s
    float suspensionImpulse = 0.0f;     // N·s over the vehicle sub-step
    float load = 0.0f;                  // N, the suspension's force over the vehicle sub-step
    float forwardSlip = 0.0f, sidewaysSlip = 0.0f;
};

btVector3 PointVelocity(const btRigidBody& body, const glm::vec3& point) {
    return body.getVelocityInLocalPoint(ToBt(point) - body.getCenterOfMassPosition());
}

glm::vec3 GroundVelocity(const Contact& c, const glm::vec3& point) {
    return c.groundBody ? ToGlm(PointVelocity(*c.groundBody, point)) : glm::vec3(0.0f);
}

void ApplyImpulse(btRigidBody& body, const glm::vec3& impulse, const glm::vec3& point) {
    body.applyImpulse(ToBt(impulse), ToBt(point) - body.getCenterOfMassPosition());
}

void Push(btRigidBody& car, Contact& c, const glm::vec3& impulse) {
    ApplyImpulse(car, impulse, c.apply);
    if (c.groundBody) {
        ApplyImpulse(*c.groundBody, -impulse, c.point);
        c.groundBody->activate(true);
    }
}

// Compliance (1/kg) along a unit direction of the car at the force point and of a
// moving ground at the contact: an impulse changes their relative speed by this much
// per N·s. Leaving out a light ground body's share would let the tyre fling it away.
float Compliance(const btRigidBody& car, const Contact& c, const glm::vec3& direction) {
    float k = car.computeImpulseDenominator(ToBt(c.apply), ToBt(direction));
    if (c.groundBody) k += c.groundBody->computeImpulseDenominator(ToBt(c.point), ToBt(direction));
    return k;
}

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// One friction direction, solved implicitly: the impulse that the curve's linear part
// would give at the slip that remains after it, clamped so it never reverses the slip.
struct Row {
    float compliance = 1e-9f;  // car, ground and (rolling) wheel, 1/kg
    float stiffness = 0.0f;   // linear part: N·s per (m/s of slip) over the sub-step
    bool sliding = false;
    bool stick = false;       // nearly at rest: hold still, up to the limit
    float limit = 0.0f;       // N·s
    float impulse = 0.0f;     // accumulated

    float Solve(float slipSpeed) const {
        const float free = slipSpeed - compliance * impulse;  // slip without this row's impulse
        float target;
        if (sliding || stick) {
            target = -free / compliance;
        } else {
            target = -stiffness * free / (1.0f + stiffness * compliance);
        }
        return std::clamp(target, -limit, limit);
    }
};

// `slip` picks the regime; `speed` (m/s) scales the stiffness of the gripping part.
void SetupRow(Row& row, const WheelFrictionCurve& curve, float slip, float speed, float loadImpulse) {
    const float ex = std::max(curve.extremumSlip, 1e-4f);
    const float stiffness = std::max(0.0f, curve.stiffness);
    row.stick = false;
    if (std::fabs(slip) <= ex) {
        row.sliding = false;
        row.stick = speed <= kStickSpeed;
        row.stiffness = loadImpulse * stiffness * (curve.extremumValue / ex) / speed;
        row.limit = curve.extremumValue * stiffness * loadImpulse;
    } else {
        row.sliding = true;
        row.stiffness = 0.0f;
        row.limit = curve.Evaluate(slip) * stiffness * loadImpulse;
    }
    row.limit = std::max(0.0f, row.limit);
}

void FindGround(WorldState& world, Rigidbody& body, Contact& c) {
    WheelCollider& wheel = *c.wheel;
    const BodyNative& n = *body.native();
    // The wheel's mount relative to the body object, from the transforms (they match the
    // simulated pose at the start of the game step), carried to the current pose.
    const Transform& bodyTransform = *body.transform();
    const Transform& wheelTransform = *wheel.transform();
    const glm::quat inverse = glm::inverse(bodyTransform.rotation());
    const glm::vec3 relativeMount = inverse * (wheelTransform.TransformPoint(wheel.center()) - bodyTransform.position());
    const glm::quat relativeRotation = inverse * wheelTransform.rotation();
    const glm::vec3 bodyPosition = n.ObjectPosition();
    const glm::quat bodyRotation = n.ObjectRotation();
    const glm::quat wheelRotation = bodyRotation * relativeRotation;
    c.mount = bodyPosition + bodyRotation * relativeMount;
    c.up = wheelRotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::quat steer = glm::angleAxis(glm::radians(wheel.steerAngle()), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 heading = wheelRotation * steer * glm::vec3(0.0f, 0.0f, 1.0f);

    const float radius = std::max(wheel.radius(), 1e-3f);
    const float travelLength = std::max(wheel.suspensionDistance(), 0.0f);
    QueryFilter filter;
    filter.hitTriggers = false;
    filter.excludeBody = &body;
    filter.layerMask = static_cast<int>(~world.ignoreLayers[static_cast<std::size_t>(wheel.gameObject()->layer())]);
    RaycastHit hit;
    c.grounded = CastRay(world, c.mount, -c.up, travelLength + radius, filter, &hit);
    if (!c.grounded) {
        c.travel = 1.0f;
        return;
    }
    c.point = hit.point;
    c.normal = hit.normal;
    c.ground = hit.collider;
    c.groundBody = nullptr;
    // A moving ground carries the wheel along; a kinematic one takes no push back.
    if (hit.rigidbody && hit.rigidbody->native()->inBulletWorld) c.groundBody = hit.rigidbody->native()->body.get();
    c.travel = travelLength > 0.0f ? std::clamp((hit.distance - radius) / travelLength, 0.0f, 1.0f) : 0.0f;
    c.gap = hit.distance - radius;
    // Rolling and sideways directions in the ground plane.
    glm::vec3 forward = heading - c.normal * glm::dot(heading, c.normal);
    if (glm::dot(forward, forward) < 1e-8f) forward = glm::cross(wheelRotation * glm::vec3(1, 0, 0), c.normal);
    c.forward = glm::normalize(forward);
    c.side = glm::normalize(glm::cross(c.normal, c.forward));
    c.apply = c.point + c.up * wheel.forceAppPointDistance();
}

// Spin of a wheel under motor, damping and brake; returns the brake impulse left over
// (N·m·s) once the wheel stands still, and whether the brake holds it.
float DriveAndBrake(Contact& c, float dt, bool& locked) {
    const WheelCollider& wheel = *c.wheel;
    c.omega += (wheel.motorTorque() - wheel.wheelDampingRate() * c.omega) * dt / c.inertia;
    const float brake = std::max(0.0f, wheel.brakeTorque()) * dt;  // angular impulse
    const float stop = std::min(std::fabs(c.omega), brake / c.inertia);
    c.omega -= Sign(c.omega) * stop;
    if (std::fabs(c.omega) < 1e-6f && brake > 0.0f) c.omega = 0.0f;
    const float left = brake - stop * c.inertia;
    locked = c.omega == 0.0f && left > 0.0f;
    return left;
}

// `dt` is the vehicle sub-step, `stepDt` the physics step the positions move over.
void SuspendSubstep(btRigidBody& car, std::vector<Contact>& contacts, float dt, float stepDt) {
    for (Contact& c : contacts) {
        if (!c.grounded) continue;
        const WheelCollider& wheel = *c.wheel;
        const JointSpring& spring = wheel.suspensionSpring();
        const float length = std::max(wheel.suspensionDistance(), 0.0f);
        const glm::vec3 relative = ToGlm(PointVelocity(car, c.mount)) - GroundVelocity(c, c.point);
        const float compression = -glm::dot(relative, c.up);  // m/s, positive while compressing
        const float closing = -glm::dot(relative, c.normal);  // m/s toward the ground
        // The ground pushes back along its normal; a strut's sideways part is taken up by
        // its linkage, so a tilted car on a rolling wheel is not pushed along.
        const float compliance = std::max(Compliance(car, c, c.normal), 1e-9f);
        const float stopImpulse = std::fabs(compression) / compliance;
        float damper = spring.damper * compression * dt;
        damper = std::clamp(damper, -stopImpulse, stopImpulse);  // never more than stops the motion
        float impulse = std::max(0.0f, spring.spring * (spring.targetPosition - c.travel) * length * dt + damper);
        // Bump stop: over the step the mount may close no more than the travel it has left,
        // and a tyre already pressed into the ground is eased back out.
        const float allowed = c.gap > 0.0f ? c.gap / stepDt : 0.5f * c.gap / stepDt;
        const float after = closing - impulse * compliance;
        if (after > allowed) impulse += (after - allowed) / compliance;
        Push(car, c, c.normal * impulse);
        c.suspensionImpulse += impulse;
    }
}

void TyreSubstep(btRigidBody& car, std::vector<Contact>& contacts, float dt) {
    struct Solve {
        Row forward, side;
        bool locked = false;
        float brakeLeft = 0.0f;
        float circle = 0.0f;
        float wheelCompliance = 0.0f;  // r²/I, 1/kg
    };
    std::vector<Solve> solves(contacts.size());
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        Contact& c = contacts[i];
        Solve& s = solves[i];
        const WheelCollider& wheel = *c.wheel;
        const float radius = std::max(wheel.radius(), 1e-3f);
        // The regime of each direction (gripping or sliding) is judged from the slip the
        // tyre has, before this sub-step's drive and brake torques act.
        const glm::vec3 v = ToGlm(PointVelocity(car, c.apply)) - GroundVelocity(c, c.apply);
        const float vf = glm::dot(v, c.forward);
        const float vs = glm::dot(v, c.side);
        const float rim = c.omega * radius;
        s.brakeLeft = DriveAndBrake(c, dt, s.locked);
        if (!c.grounded || c.load <= 0.0f) continue;
        const float forwardDenominator = std::max({std::fabs(vf), std::fabs(rim), kMinSlipSpeed});
        const float sideDenominator = std::max(std::fabs(vf), kMinSlipSpeed);
        const float loadImpulse = c.load * dt;
        s.wheelCompliance = radius * radius / c.inertia;
        s.forward.compliance = std::max(Compliance(car, c, c.forward) + (s.locked ? 0.0f : s.wheelCompliance), 1e-9f);
        SetupRow(s.forward, wheel.forwardFriction(), (vf - rim) / forwardDenominator,
                 std::max({std::fabs(vf), std::fabs(rim), kStickSpeed}), loadImpulse);
        s.side.compliance = std::max(Compliance(car, c, c.side), 1e-9f);
        SetupRow(s.side, wheel.sidewaysFriction(), vs / sideDenominator, std::max(std::fabs(vf), kStickSpeed),
                 loadImpulse);
        const WheelFrictionCurve& f = wheel.forwardFriction();
        const WheelFrictionCurve& sw = wheel.sidewaysFriction();
        s.circle = std::max(f.extremumValue * std::max(0.0f, f.stiffness), sw.extremumValue * std::max(0.0f, sw.stiffness)) *
                   loadImpulse;
    }

    // Sequential passes, alternating direction so no wheel is favoured.
    for (int pass = 0; pass < kFrictionPasses; ++pass) {
        for (std::size_t k = 0; k < contacts.size(); ++k) {
            const std::size_t i = (pass % 2 == 0) ? k : contacts.size() - 1 - k;
            Contact& c = contacts[i];
            Solve& s = solves[i];
            if (!c.grounded || c.load <= 0.0f) continue;
            const float radius = std::max(c.wheel->radius(), 1e-3f);
            const glm::vec3 v = ToGlm(PointVelocity(car, c.apply)) - GroundVelocity(c, c.apply);
            float forward = s.forward.Solve(glm::dot(v, c.forward) - c.omega * radius);
            float side = s.side.Solve(glm::dot(v, c.side));
            const float magnitude = std::sqrt(forward * forward + side * side);
            if (magnitude > s.circle && magnitude > 0.0f) {
                forward *= s.circle / magnitude;
                side *= s.circle / magnitude;
            }
            const float df = forward - s.forward.impulse;
            const float ds = side - s.side.impulse;
            s.forward.impulse = forward;
            s.side.impulse = side;
            Push(car, c, c.forward * df + c.side * ds);
            if (!s.locked) c.omega -= df * radius / c.inertia;
        }
    }

    for (std::size_t i = 0; i < contacts.size(); ++i) {
        Contact& c = contacts[i];
        Solve& s = solves[i];
        const float radius = std::max(c.wheel->radius(), 1e-3f);
        if (s.locked && c.grounded) {
            // The tyre's torque beyond what the brake holds turns the wheel.
            const float torque = std::fabs(s.forward.impulse) * radius;
            if (torque > s.brakeLeft) c.omega -= Sign(s.forward.impulse) * (torque - s.brakeLeft) / c.inertia;
        }
        c.omega = std::clamp(c.omega, -kMaxWheelSpin, kMaxWheelSpin);
        if (!c.grounded) {
            c.forwardSlip = 0.0f;
            c.sidewaysSlip = 0.0f;
            continue;
        }
        const glm::vec3 v = ToGlm(PointVelocity(car, c.apply)) - GroundVelocity(c, c.apply);
        const float vf = glm::dot(v, c.forward);
        const float vs = glm::dot(v, c.side);
        const float rim = c.omega * radius;
        c.forwardSlip = (vf - rim) / std::max({std::fabs(vf), std::fabs(rim), kMinSlipSpeed});
        c.sidewaysSlip = vs / std::max(std::fabs(vf), kMinSlipSpeed);
    }
}

}  // namespace

struct WheelSolver::Frame {
    std::vector<Contact> contacts;  // scratch, reused from body to body
};

WheelSolver::WheelSolver() : _frame(std::make_unique<Frame>()) {}

WheelSolver::~WheelSolver() = default;

void WheelSolver::RefreshStates(WorldState& world) {
    for (WheelCollider* wheel : world.wheels) {
        Rigidbody* body = wheel->body();
        const auto& list = body ? body->native()->wheels : std::vector<WheelCollider*>{};
        const bool acting = body && body->native()->inBulletWorld &&
                            std::find(list.begin(), list.end(), wheel) != list.end();
        if (!acting) {
            wheel->SetSimulated(false, 1.0f, wheel->angularSpeed());
            wheel->state().groundCollider = nullptr;
        }
    }
}

void WheelSolver::Step(WorldState& world, float dt) {
    std::vector<Contact>& contacts = _frame->contacts;
    for (Rigidbody* body : world.bodies) {
        BodyNative& n = *body->native();
        if (!n.inBulletWorld || n.wheels.empty() || body->isKinematic()) continue;
        btRigidBody& car = *n.body;
        contacts.clear();
        for (WheelCollider* wheel : n.wheels) {
            Contact c;
            c.wheel = wheel;
            c.omega = wheel->angularSpeed();
            c.inertia = std::max(0.5f * wheel->mass() * wheel->radius() * wheel->radius(), 1e-4f);
            FindGround(world, *body, c);
            contacts.push_back(c);
        }
        const WheelCollider& first = *n.wheels.front();
        const float speed = glm::length(ToGlm(car.getLinearVelocity()));
        const int steps = std::clamp(speed < first.criticalSpeed() ? first.stepsBelow() : first.stepsAbove(), 1, 20);
        const float h = dt / static_cast<float>(steps);
        // The whole vehicle moves through the sub-steps: springs, then gravity and forces,
        // then the tyres (which so hold against both).
        for (int s = 0; s < steps; ++s) {
            for (Contact& c : contacts) c.suspensionImpulse = 0.0f;
            SuspendSubstep(car, contacts, h, dt);
            n.IntegrateForces(world.gravity, h);
            for (Contact& c : contacts) c.load = c.suspensionImpulse / h;
            TyreSubstep(car, contacts, h);
        }

        for (Contact& c : contacts) {
            WheelCollider& wheel = *c.wheel;
            WheelCollider::State& state = wheel.state();
            state.spinDegrees = std::fmod(state.spinDegrees + glm::degrees(c.omega * dt), 360.0f);
            if (state.spinDegrees < 0.0f) state.spinDegrees += 360.0f;
            wheel.SetSimulated(c.grounded, c.travel, c.omega);
            state.groundCollider = c.grounded ? c.ground : nullptr;
            if (c.grounded) {
                state.hit.point = c.point;
                state.hit.normal = c.normal;
                state.hit.forwardDir = c.forward;
                state.hit.sidewaysDir = c.side;
                state.hit.force = c.load;
                state.hit.forwardSlip = c.forwardSlip;
                state.hit.sidewaysSlip = c.sidewaysSlip;
            }
        }
    }
}

}  // namespace engine::physics_detail
