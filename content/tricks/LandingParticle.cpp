#include "content/tricks/LandingParticle.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace content::tricks {

engine::GameObject* BuildLandingParticle() {
    engine::GameObject* effect = engine::GameObject::Create(kLandingParticleName);
    // The spawner places the root unrotated; the cone opens along local +Z, so the
    // emitter is a child turned to face up.
    engine::GameObject* emitter = engine::GameObject::Create("Dust");
    emitter->transform()->SetParent(effect->transform(), false);
    emitter->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* dust = emitter->AddComponent<engine::ParticleSystem>();
    auto& main = dust->main();
    main.duration = 0.5f;
    main.loop = false;
    main.startLifetime = 1.2f;
    main.startSpeed = 6.0f;
    main.startSize = 0.9f;
    main.endSize = 2.2f;
    main.startColor = {0.82f, 0.72f, 0.55f, 0.9f};
    main.endColor = {0.7f, 0.62f, 0.5f, 0.0f};
    main.gravityModifier = 0.6f;
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.maxParticles = 80;
    main.playOnAwake = true;
    auto& emission = dust->emission();
    emission.rateOverTime = 0.0f;
    emission.bursts = {{0.0f, 40}, {0.05f, 20}};
    auto& shape = dust->shape();
    shape.shapeType = engine::ParticleSystemShapeType::Cone;
    shape.angle = 75.0f;  // nearly flat: the dust spreads along the ground
    shape.radius = 1.2f;
    engine::Destroy(effect, kLandingParticleSeconds);
    return effect;
}

engine::Template LandingParticleTemplate() { return engine::Template(kLandingParticleName, &BuildLandingParticle); }

}  // namespace content::tricks
