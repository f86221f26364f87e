/*
 * Fits a car that is already built with its sounds, particles, tyre trails and skid detectors, and
 * makes the one skid-mark object of the scene. Helpers create child objects and materials, and the
 * public functions connect them to the game components through their fields. The two tyre
 * materials are made once and shared, so a change to one shows on each wheel that uses it. Wheels
 * must have their model as first child before their effects are added.
 */
#include "content/car/CarEffects.h"

#include <memory>
#include <string>

#include "content/car/CarLayers.h"
#include "content/sounds/SoundCatalogue.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/core/Common.h"
#include "game/vehicle/Booster.h"
#include "game/vehicle/Drifter.h"
#include "game/vehicle/EngineSoundManager.h"
#include "game/vehicle/Skidmarks.h"
#include "game/vehicle/SpeedParticle.h"
#include "game/vehicle/Suspension.h"
#include "game/vehicle/TrailEmitter.h"
#include "game/vehicle/WheelParticle.h"
#include "game/vehicle/WheelSkid.h"

namespace content::car {

namespace {

using engine::GameObject;

// The child copies its parent's layer and tag as they are at this moment, so an effect object
// falls under the same collision rules and tag lookups as the part it hangs on.
GameObject* Child(GameObject* parent, const std::string& name, const glm::vec3& localPosition,
                  const glm::quat& localRotation = engine::Rotation::Identity()) {
    GameObject* child = GameObject::CreateChild(parent, name, localPosition, localRotation);
    child->SetLayer(parent->layer());
    child->SetTag(parent->tag());
    return child;
}

constexpr const char* kSkidShader = "Stuntcar/Skidmarks";

// Rubber on the road: the marks' vertex alpha (the slide's intensity, which reaches 1
// only at 20 m/s of sliding) is raised by _Gain so an ordinary slide shows, and each
// strip is darkest along its middle.
engine::Shader* SkidShader() {
    // Registering a name again would recompile the shader, so one that is already there is
    // returned as it is.
    if (engine::Shader* existing = engine::Shader::Find(kSkidShader)) return existing;
    engine::ShaderDesc desc;
    desc.name = kSkidShader;
    desc.renderQueue = engine::RenderQueue::Transparent;
    desc.castShadows = false;
    // With a gain of 8 a vertex alpha of 0.125 already gives full strength; the clamp in the
    // shader holds anything above that at 1, and _Color then limits the mark to 0.85 opacity.
    desc.properties = {{"_Color", engine::ShaderPropertyType::Color, engine::Color(0.05f, 0.05f, 0.05f, 0.85f), "white"},
                       {"_Gain", engine::ShaderPropertyType::Float, glm::vec4(8.0f, 0.0f, 0.0f, 0.0f), "white"}};
    desc.tags = {{"RenderType", "Transparent"}};
    // The value across is 0 along the strip's middle and 1 at both edges. Its fourth power keeps
    // the mark nearly even and drops it off late: halfway out, 1 - 0.0625 leaves about 94 percent.
    desc.passes = {engine::ShaderPass{"", R"GLSL(
void main() {
    float across = abs(v_uv.x * 2.0 - 1.0);
    float a = clamp(v_color.a * _Gain, 0.0, 1.0) * _Color.a * (1.0 - across * across * across * across);
    fragColor = vec4(ApplyFog(_Color.rgb * SunLight(normalize(v_normal))), a);
}
)GLSL", engine::BlendMode::AlphaBlend, false, true, engine::CullMode::Back}};
    return engine::Shader::Register(std::move(desc));
}

// Made on the first call, not at program start, so the shader is looked up only when a material is
// wanted. The static keeps its own reference, so the material outlives the objects that use it.
std::shared_ptr<engine::Material> SkidMaterial() {
    static const auto material = std::make_shared<engine::Material>(SkidShader());
    return material;
}

constexpr const char* kTrailShader = "Stuntcar/TyreSmoke";

// A pale streak of tyre smoke over the marks, fading towards its edges and, through
// the vertex alpha, along its length as it decays. Unlit, so it reads as haze.
engine::Shader* TrailShader() {
    if (engine::Shader* existing = engine::Shader::Find(kTrailShader)) return existing;
    engine::ShaderDesc desc;
    desc.name = kTrailShader;
    desc.renderQueue = engine::RenderQueue::Transparent;
    desc.castShadows = false;
    desc.properties = {{"_Color", engine::ShaderPropertyType::Color, engine::Color(0.92f, 0.92f, 0.9f, 0.3f), "white"}};
    desc.tags = {{"RenderType", "Transparent"}};
    // The square fades sooner than the fourth power of the skid marks: halfway to the edge 75
    // percent is left, which with the colour's 0.3 alpha makes at most 0.225.
    desc.passes = {engine::ShaderPass{"", R"GLSL(
void main() {
    float across = abs(v_uv.x * 2.0 - 1.0);
    float a = v_color.a * _Color.a * (1.0 - across * across);
    fragColor = vec4(ApplyFog(_Color.rgb), a);
}
)GLSL", engine::BlendMode::AlphaBlend, false, true, engine::CullMode::Back}};
    return engine::Shader::Register(std::move(desc));
}

std::shared_ptr<engine::Material> TrailMaterial() {
    static const auto material = std::make_shared<engine::Material>(TrailShader());
    return material;
}

engine::ParticleSystem* Dust(GameObject* wheel) {
    // Thrown back and up from the tyre's contact patch.
    GameObject* object = Child(wheel, "Dust", {0.0f, -0.5f, -0.2f}, engine::Rotation::Euler(-35.0f, 180.0f, 0.0f));
    auto* dust = object->AddComponent<engine::ParticleSystem>();
    auto& main = dust->main();
    main.startLifetime = 0.6f;
    main.startSpeed = 2.0f;
    main.startSize = 0.45f;
    main.endSize = 2.5f;  // times the start: puffs that spread as they fade
    main.startColor = {0.84f, 0.78f, 0.66f, 0.55f};
    main.endColor = {1.1f, 1.1f, 1.1f, 0.0f};
    main.gravityModifier = 0.15f;
    // Puffs stay where they were thrown while the car drives on; in local space they would be
    // carried along with the wheel.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // At 25 a second, each living 0.6 s, about 15 puffs are alive at once, so the cap leaves room
    // for a higher rate.
    main.maxParticles = 120;
    dust->emission().rateOverTime = 25.0f;
    dust->shape().angle = 25.0f;
    dust->shape().radius = 0.1f;
    return dust;
}

// The half turn about Y points the jet at -Z, the car's rear. A particle flies about 7 * 0.25 =
// 1.75 m before it dies, so the flame stays short.
engine::ParticleSystem* Flame(GameObject* root, const char* name, const glm::vec3& at, const engine::Color& color,
                              float rate) {
    GameObject* object = Child(root, name, at, engine::Rotation::Euler(0.0f, 180.0f, 0.0f));
    auto* flame = object->AddComponent<engine::ParticleSystem>();
    auto& main = flame->main();
    main.startLifetime = 0.25f;
    main.startSpeed = 7.0f;
    main.startSize = 0.35f;
    main.endSize = 0.1f;
    main.startColor = color;
    main.endColor = {1.0f, 0.3f, 0.05f, 0.0f};
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.maxParticles = 200;
    // The flame stays out until something plays it, unlike the dust, which leaves this setting
    // alone.
    main.playOnAwake = false;
    flame->emission().rateOverTime = rate;
    flame->shape().angle = 6.0f;
    flame->shape().radius = 0.06f;
    return flame;
}

}  // namespace

GameObject* EnsureSkidmarks() {
    // The search goes by tag, not by name: an object that already carries the tag is returned
    // untouched, and its material is not replaced.
    if (GameObject* existing = GameObject::FindWithTag(Tarnwick::Common::TAG_SKIDMARKS_CONTROLLER)) return existing;
    GameObject* object = GameObject::Create(kSkidmarksName);
    object->SetTag(Tarnwick::Common::TAG_SKIDMARKS_CONTROLLER);
    auto* marks = object->AddComponent<Skidmarks>();
    marks->skidmarksMaterial = SkidMaterial();
    // The component exists before its material is assigned, so the material is applied in a
    // separate step once the field is set.
    marks->ApplyMaterial();
    return object;
}

void AddWheelEffects(GameObject* wheel, engine::Rigidbody* carBody, bool dust) {
    auto* skid = wheel->AddComponent<WheelSkid>();
    skid->vehicleRigidBody = carBody;
    auto* suspension = wheel->AddComponent<Tarnwick::Vehicle::Suspension>();
    // This reads child 0 before the trail and dust objects are added, so the model must already be
    // in place.
    suspension->WheelModel = wheel->transform()->GetChild(0)->gameObject();

    GameObject* trailObject = Child(wheel, "TrailEmitter", glm::vec3(0.0f));
    auto* trail = trailObject->AddComponent<Tarnwick::Vehicle::Trails::TrailEmitter>();
    trail->Width = 0.22f;
    trail->DecayTime = 1.2f;
    trail->Roughness = 0.02f;
    trail->material = TrailMaterial();

    if (dust) {
        auto* particles = Dust(wheel);
        // The component sits on the dust object, beside its particle system, and not on the wheel.
        auto* wheelDust = particles->gameObject()->AddComponent<WheelParticle>();
        // The car's km/h read as metres a second would fling the dust far off.
        wheelDust->StartSpeedScale = 0.12f;
        wheelDust->MinSpeed = 3.0f;  // none while the car waits at the start
    }
}

void AddCarEffects(GameObject* root) {
    using namespace content::sounds;
    auto* engineSource = root->AddComponent<engine::AudioSource>();
    engineSource->SetPlayOnAwake(false);
    engineSource->SetSpatialBlend(0.0f);  // the car is always in the middle of the picture
    engineSource->SetVolume(0.55f);
    // The manager is given three clips but no source; the source it shares the object with is
    // added first.
    auto* engineSound = root->AddComponent<Tarnwick::Vehicle::EngineSoundManager>();
    engineSound->Starting = SoundCatalogue::Get("EngineStart");
    engineSound->Rolling = SoundCatalogue::Get("EngineLoop");
    engineSound->Stopping = SoundCatalogue::Get("EngineStop");
    // Spread over the car's real speeds: 0.7 at rest, about 2.4 at 100 km/h.
    engineSound->FlatoutSpeed = 60.0f;

    auto* booster = root->AddComponent<Booster>();
    const engine::Color flame{1.0f, 0.75f, 0.25f, 0.95f};
    // The pair is mirrored about the car's middle, half a metre to each side. Each flame has about
    // 90 * 0.25 = 22 particles alive, far below the cap of 200.
    booster->BoostParticles = {Flame(root, "BoostFlameLeft", {-0.5f, 0.4f, -2.3f}, flame, 90.0f),
                               Flame(root, "BoostFlameRight", {0.5f, 0.4f, -2.3f}, flame, 90.0f)};
    // The boost has a source of its own because the root's source belongs to the engine sound;
    // with two, both can be heard together. At a spatial blend of 0 the child's place behind the
    // car does not affect its loudness.
    GameObject* boostSound = Child(root, "BoostSound", glm::vec3(0.0f, 0.5f, -2.0f));
    auto* boostSource = boostSound->AddComponent<engine::AudioSource>();
    boostSource->SetPlayOnAwake(false);
    boostSource->SetSpatialBlend(0.0f);
    // Looping lets the sound last as long as the boost does, however short the clip is.
    boostSource->SetLoop(true);
    booster->BoostAudioSource = boostSource;
    booster->BoostAudioClip = SoundCatalogue::Get("BoostWhoosh");

    root->AddComponent<Drifter>();

    // The boost power-up's blue jet, wider than the ramp flames.
    engine::ParticleSystem* jet =
        Flame(root, "SpeedParticle", {0.0f, 0.55f, -2.3f}, engine::Color(0.35f, 0.7f, 1.0f, 0.9f), 160.0f);
    // These replace the 0.35 size and 0.06 radius that Flame has just set; lifetime, start speed
    // and end size stay. At 160 a second about 40 particles are alive.
    jet->main().startSize = 0.6f;
    jet->shape().radius = 0.3f;
    jet->gameObject()->AddComponent<Tarnwick::Vehicle::SpeedParticle>();
}

}  // namespace content::car
