#pragma once
// A particle emitter: spawns particles over time and in bursts from a cone or a sphere,
// moves them with their start velocity and gravity, ages them out, and draws them as
// camera-facing billboards with its material ("Particles" shader by default).
// Simulated in Update with scaled game time, with any backend, so logic tests can count
// particles; randomness comes from the system's own seeded generator, not the game's.
//
// Settings are grouped like a game engine's particle modules: main() (duration, loop,
// start values, gravity, space, limits), emission() (rate, bursts) and shape().

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

namespace engine {

class Material;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Cone, Sphere };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of the duration
    int count = 10;     // particles
};

struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;       // start another cycle at the end of each
    float startLifetime = 5.0f;   // seconds
    float startSpeed = 5.0f;      // metres per second along the emission direction
    float startSize = 1.0f;       // metres across the billboard
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Colour and size multipliers reached at the end of each particle's life (linear).
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float endSize = 1.0f;
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downward
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f;  // degrees, cone half-angle around the local +Z axis
    float radius = 1.0f;  // metres: the cone's base disc or the sphere
};

struct Particle {
    Vector3 position{0.0f};  // metres, in the simulation space
    Vector3 velocity{0.0f};  // metres per second, in the simulation space
    float age = 0.0f;        // seconds
    float lifetime = 1.0f;   // seconds
    float startSize = 1.0f;  // metres
    Color startColor{1.0f};

    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem final : public Behaviour {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule& main() { return _main; }
    const ParticleMainModule& main() const { return _main; }
    ParticleEmissionModule& emission() { return _emission; }
    const ParticleEmissionModule& emission() const { return _emission; }
    ParticleShapeModule& shape() { return _shape; }
    const ParticleShapeModule& shape() const { return _shape; }

    // Starts emitting from the beginning of a cycle (a paused-by-Stop system restarts;
    // a playing one goes on). With children, also every particle system below.
    void Play(bool withChildren = true);
    // Stops emitting; the particles alive live out their lifetime unless cleared.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every particle now.
    void Clear(bool withChildren = true);
    // Spawns `count` particles at once (also while stopped).
    void Emit(int count);
    // Advances the simulation by `seconds` (what Update does with the frame's time).
    void Simulate(float seconds);

    // Emitting: between Play and Stop (or the end of a non-looping duration).
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emission.enabled; }
    // Not playing and no particles left.
    bool isStopped() const { return !_playing && _particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }

    // World-space position of a particle (converts from local space when simulated there).
    Vector3 WorldPosition(const Particle& particle) const;
    // World-space box around the particles, grown by their size.
    Bounds bounds() const;

    // The billboards' material; the shared "Particles" material by default.
    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    std::uint32_t randomSeed() const { return _seed; }
    void SetRandomSeed(std::uint32_t seed) { _seed = seed; _rng = seed ? seed : 1u; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static const std::vector<ParticleSystem*>& enabledSystems();

private:
    void SpawnOne();
    float NextUnit();  // uniform in [0, 1)
    template <class Fn> void ForSelfAndChildren(bool withChildren, Fn&& fn);

    ParticleMainModule _main;
    ParticleEmissionModule _emission;
    ParticleShapeModule _shape;
    std::vector<Particle> _particles;
    std::shared_ptr<Material> _material;
    bool _playing = false;
    float _time = 0.0f;            // seconds into the cycle
    float _emitAccumulator = 0.0f; // fractional particles owed by the rate
    std::vector<bool> _burstDone;  // per burst, this cycle
    std::uint32_t _seed = 12345;
    std::uint32_t _rng = 12345;
};

}  // namespace engine
