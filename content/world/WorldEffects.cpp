/*
 * Sets up particle systems in code. AddBurst configures a one-shot burst, which the three
 * templates use with their own counts, speeds and colours; AddConfetti configures its own fountain
 * and returns it for the caller to play. Prop bursts and sparkles hang on an EffectRoot that is
 * destroyed after a set time, while the splash root carries a WaterSplash component instead.
 */
#include "content/world/WorldEffects.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/WaterSplash.h"

namespace content::world {

namespace {

using engine::GameObject;
using engine::ParticleSystem;

// A burst that plays once when it wakes; world space so it stays where it was made.
ParticleSystem* AddBurst(GameObject* object, int count, float speed, float size, float lifetime,
                         const engine::Color& color, float gravity) {
    // The duration equals the particle lifetime, and gravity is a multiplier: positive values pull
    // particles down, negative ones let them rise.
    auto* system = object->AddComponent<ParticleSystem>();
    system->main().duration = lifetime;
    system->main().loop = false;
    system->main().startLifetime = lifetime;
    system->main().startSpeed = speed;
    system->main().startSize = size;
    system->main().endSize = 1.8f;
    system->main().startColor = color;
    system->main().gravityModifier = gravity;
    system->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // No steady stream: the whole count comes out at time zero.
    system->emission().rateOverTime = 0.0f;
    system->emission().bursts = {engine::ParticleBurst{0.0f, count}};
    // A sphere sends particles out in all directions, so the object's rotation hardly matters; a
    // caller wanting a direction must change the shape afterwards.
    system->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
    system->shape().radius = 0.4f;
    return system;
}

GameObject* EffectRoot(const char* name, float lifetime) {
    GameObject* root = GameObject::Create(name);
    // The delay has to exceed the longest particle lifetime below the root, or particles vanish in
    // mid-flight: the prop burst allows 2.5 s for smoke that lasts 2 s, the sparkle 1.5 s for 0.8
    // s.
    engine::Destroy(root, lifetime);
    return root;
}

}  // namespace

ParticleSystem* AddConfetti(GameObject* parent, const char* name, const engine::Vector3& localPosition,
                            const engine::Color& color) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    object->transform()->SetLocalPosition(localPosition);
    object->transform()->SetLocalRotation(engine::Rotation::Euler(-90.0f, 0.0f, 0.0f));  // emit along +Y
    auto* system = object->AddComponent<ParticleSystem>();
    system->main().duration = 0.6f;
    system->main().loop = false;
    // Without this the confetti would go off as soon as the world wakes.
    system->main().playOnAwake = false;
    system->main().startLifetime = 1.4f;
    system->main().startSpeed = 9.0f;
    system->main().startSize = 0.35f;
    system->main().endSize = 0.6f;
    system->main().startColor = color;
    system->main().gravityModifier = 0.8f;
    // Particles already in the air do not follow if the parent moves.
    system->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // 60 per second over 0.6 s gives about 36 particles, on top of the 20 released at the start,
    // so one play throws roughly 56.
    system->emission().rateOverTime = 60.0f;
    system->emission().bursts = {engine::ParticleBurst{0.0f, 20}};
    system->shape().angle = 20.0f;
    system->shape().radius = 0.3f;
    return system;
}

engine::Template PropBurstTemplate() {
    return engine::Template("PropBurst", [] {
        GameObject* root = EffectRoot("PropBurst", 2.5f);
        AddBurst(root, 40, 6.0f, 0.7f, 1.2f, engine::Color(0.95f, 0.6f, 0.2f, 0.9f), 0.3f);
        // The smoke needs a separate object because its size, speed and lifetime differ from the
        // splinters'. As a child of the root it is destroyed with it.
        GameObject* smoke = GameObject::Create("Smoke");
        smoke->transform()->SetParent(root->transform(), false);
        // The slightly negative gravity makes the smoke drift upwards while the splinters fall.
        AddBurst(smoke, 25, 2.0f, 1.4f, 2.0f, engine::Color(0.4f, 0.4f, 0.42f, 0.7f), -0.05f);
        return root;
    });
}

engine::Template WaterSplashTemplate() {
    return engine::Template("WaterSplash", [] {
        GameObject* root = GameObject::Create("WaterSplash");
        root->AddComponent<Tarnwick::Terrain::WaterSplash>();
        // The water makes the splash unrotated; the spray's own object points it up.
        GameObject* sprayObject = GameObject::Create("Spray");
        sprayObject->transform()->SetParent(root->transform(), false);
        sprayObject->transform()->SetLocalRotation(engine::Rotation::Euler(-90.0f, 0.0f, 0.0f));
        ParticleSystem* spray =
            AddBurst(sprayObject, 60, 7.0f, 0.5f, 1.1f, engine::Color(0.85f, 0.93f, 1.0f, 0.85f), 1.2f);
        // Replaces the sphere that AddBurst set, so this must come after that call. The cone
        // follows the object's rotation, which sends the spray upwards, and the wider radius of 1
        // spreads its base.
        spray->shape().shapeType = engine::ParticleSystemShapeType::Cone;
        spray->shape().angle = 30.0f;
        spray->shape().radius = 1.0f;
        return root;
    });
}

engine::Template PickupSparkleTemplate(const engine::Color& color) {
    // The colour is copied into the builder, because the reference may be gone by the time the
    // template is instantiated.
    return engine::Template("PickupSparkle", [color] {
        GameObject* root = EffectRoot("PickupSparkle", 1.5f);
        AddBurst(root, 30, 4.0f, 0.3f, 0.8f, color, -0.2f);
        return root;
    });
}

}  // namespace content::world
