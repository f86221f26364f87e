/*
 * Simulates particles on the CPU and keeps a list of the enabled systems. Update passes the frame
 * time to Simulate, which first ages, moves and removes existing particles, then, while playing,
 * walks the emission clock and spawns new ones through Emit and SpawnOne. Play and Stop only
 * switch and reset that clock, so a stopped system's particles live out their time unless they are
 * cleared. Positions are stored in the simulation space, and WorldPosition converts them for
 * bounds.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

ComponentList<ParticleSystem>& List() {
    static ComponentList<ParticleSystem> list;
    return list;
}

// One material is made on the first call and shared by each system constructed here, so editing it
// in place affects all that still use it.
std::shared_ptr<Material> DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Particles");
        m->name = "Default-Particle";
        return m;
    }();
    return material;
}

constexpr float kGravity = 9.81f;  // m/s^2
constexpr int kMaxCyclesPerStep = 8;  // a huge step does not loop forever

}  // namespace

ParticleSystem::ParticleSystem() : _material(DefaultMaterial()) {}

ParticleSystem::~ParticleSystem() { List().Remove(this); }

void ParticleSystem::Awake() {
    if (_main.playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() { List().Add(this); }

void ParticleSystem::OnDisable() { List().Remove(this); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return List().items(); }

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    // A system without an object has no hierarchy to search, so it acts on itself alone.
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A system already playing keeps its clock and its burst record; calling Play again does
        // not restart it.
        if (ps._playing) return;
        ps._playing = true;
        ps._time = 0.0f;
        ps._emitAccumulator = 0.0f;
        ps._burstDone.assign(ps._emission.bursts.size(), false);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps._playing = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

float ParticleSystem::NextUnit() {
    // xorshift32: small, fast and the same on every platform.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24: the result is in
    // [0, 1), never 1. The state must not be zero, since the shifts would then yield zero for
    // ever.
    return static_cast<float>(_rng >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::SpawnOne() {
    // At the cap new particles are dropped; older ones are not replaced.
    if (static_cast<int>(_particles.size()) >= std::max(0, _main.maxParticles)) return;
    Vector3 position(0.0f), direction(0.0f, 0.0f, 1.0f);
    if (_shape.enabled && _shape.shapeType == ParticleSystemShapeType::Cone) {
        const float radius = std::max(0.0f, _shape.radius);
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, the circle that holds a quarter of the area. With radius 0 the tilt below takes
        // its own random draw instead of dividing by zero.
        const float rr = radius * std::sqrt(NextUnit());
        const float phi = 2.0f * Mathf::PI * NextUnit();
        // Particles from the rim lean out by the full angle, from the centre not at all.
        const float tilt = glm::radians(std::clamp(_shape.angle, 0.0f, 90.0f)) *
                           (radius > 0.0f ? rr / radius : std::sqrt(NextUnit()));
        position = Vector3(rr * std::cos(phi), rr * std::sin(phi), 0.0f);
        direction = Vector3(std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt));
    } else if (_shape.enabled && _shape.shapeType == ParticleSystemShapeType::Sphere) {
        // Even steps in z with an even angle around the axis cover the sphere's surface evenly.
        const float z = 2.0f * NextUnit() - 1.0f;
        const float phi = 2.0f * Mathf::PI * NextUnit();
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vector3(s * std::cos(phi), s * std::sin(phi), z);
        // The cube root does the same for volume: a draw of 0.125 lands at half the radius, inside
        // which lies an eighth of the ball.
        position = direction * (std::max(0.0f, _shape.radius) * std::cbrt(NextUnit()));
    }
    Particle p;
    p.lifetime = std::max(1e-4f, _main.startLifetime);
    p.startSize = _main.startSize;
    p.startColor = _main.startColor;
    // World particles are converted once, at birth, so moving the object later does not drag them
    // along.
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World && gameObject()) {
        p.position = transform()->TransformPoint(position);
        p.velocity = transform()->TransformDirection(direction) * _main.startSpeed;
    } else {
        p.position = position;
        p.velocity = direction * _main.startSpeed;
    }
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    const float dt = std::max(0.0f, seconds * _main.simulationSpeed);
    if (dt <= 0.0f) return;

    // Existing particles age, fall and move.
    Vector3 gravity(0.0f, -kGravity * _main.gravityModifier, 0.0f);
    if (_main.simulationSpace == ParticleSystemSimulationSpace::Local && gameObject()) {
        // Local particles move in the object's axes, so world down is turned into those axes;
        // otherwise a tilted object would make them fall sideways.
        gravity = transform()->InverseTransformDirection(gravity);
    }
    for (auto& p : _particles) {
        p.age += dt;
        // Velocity changes before position and the new velocity is used: from rest with modifier 1
        // and dt 0.1, it becomes -0.981 and the particle drops 0.0981 in the same step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emission frees room under maxParticles. Particles spawned below are
    // not aged until the next call.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());

    if (!_playing) return;
    // The burst list can change size while playing; added entries start as not yet fired.
    if (_burstDone.size() != _emission.bursts.size()) _burstDone.resize(_emission.bursts.size(), false);
    const float duration = std::max(1e-3f, _main.duration);
    float remaining = dt;
    for (int cycle = 0; cycle < kMaxCyclesPerStep && remaining > 0.0f; ++cycle) {
        // Splits the step at the end of the cycle: with duration 1, time 0.9 and dt 0.3, the first
        // pass covers 0.1 and a looping system spends the other 0.2 in the next cycle. Time left
        // after the last permitted pass is dropped.
        const float step = std::min(remaining, duration - _time);
        const float end = _time + step;
        if (_emission.enabled) {
            // Carries the fraction of a particle between steps: rate 10 and step 0.05 add 0.5, so
            // one particle appears every second step instead of none.
            _emitAccumulator += std::max(0.0f, _emission.rateOverTime) * step;
            const int count = static_cast<int>(_emitAccumulator);
            _emitAccumulator -= static_cast<float>(count);
            Emit(count);
            for (std::size_t i = 0; i < _emission.bursts.size(); ++i) {
                // The flag limits a burst to once per cycle. While emission is disabled nothing is
                // marked, so enabling it later in the cycle fires the bursts already due.
                if (!_burstDone[i] && _emission.bursts[i].time <= end) {
                    _burstDone[i] = true;
                    Emit(_emission.bursts[i].count);
                }
            }
        }
        remaining -= step;
        _time = end;
        if (_time >= duration) {
            if (!_main.loop) {
                _time = duration;
                _playing = false;
                return;
            }
            _time = 0.0f;
            std::fill(_burstDone.begin(), _burstDone.end(), false);
        }
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (_main.simulationSpace == ParticleSystemSimulationSpace::Local && gameObject()) {
        return transform()->TransformPoint(particle.position);
    }
    return particle.position;
}

Bounds ParticleSystem::bounds() const {
    if (_particles.empty()) return Bounds(gameObject() ? transform()->position() : Vector3(0.0f), Vector3(0.0f));
    // Inverted infinities let the first particle set both corners.
    Vector3 lo(Mathf::Infinity), hi(Mathf::NegativeInfinity);
    float size = 0.0f;
    for (const auto& p : _particles) {
        const Vector3 w = WorldPosition(p);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
        // Uses the larger of the start and end sizes: startSize 0.5 with endSize 2 gives 1. The
        // box so far covers only particle centres, so it is expanded by the largest such size.
        size = std::max(size, p.startSize * std::max(1.0f, _main.endSize));
    }
    Bounds b = Bounds::FromMinMax(lo, hi);
    b.Expand(size);
    return b;
}

}  // namespace engine
