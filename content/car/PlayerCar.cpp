#include "content/car/PlayerCar.h"

#include <limits>
#include <memory>

#include "content/car/CarEffects.h"
#include "content/car/CarLayers.h"
#include "content/car/CarMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/core/Common.h"
#include "game/vehicle/AntiRollBar.h"
#include "game/vehicle/FrontCollider.h"
#include "game/vehicle/HeightKill.h"
#include "game/vehicle/SuicideTimer.h"
#include "game/vehicle/VehicleBody.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/VehiclePartCollision.h"

namespace content::car {

namespace {

using engine::GameObject;
using Tarnwick::Vehicle::AntiRollBar;

// ---- the car's measurements (metres, kilograms, newtons)

constexpr float kBodyMass = 1100.0f;     // chassis; the parts add about 170 kg on their joints
constexpr float kWheelRadius = 0.36f;
constexpr float kWheelWidth = 0.26f;
constexpr float kWheelMountHeight = 0.55f;  // the suspension's top, above the car's origin
constexpr float kTrackHalf = 0.8f;          // wheel centre from the car's middle, sideways
constexpr float kFrontAxleZ = 1.35f;
constexpr float kRearAxleZ = -1.3f;
// Resting about two thirds down its travel, so the car's origin is on the ground.
constexpr float kSuspensionDistance = 0.3f;
const engine::JointSpring kSuspension{50000.0f, 4500.0f, 0.9f};
// Arcade tyres: far more grip than a road car, and most of it kept while spinning or
// sliding, so the car launches hard and drifts instead of crawling.
const engine::WheelFrictionCurve kForwardGrip{0.4f, 1.8f, 0.8f, 1.4f, 1.0f};
const engine::WheelFrictionCurve kSidewaysGrip{0.2f, 1.6f, 0.5f, 1.2f, 1.0f};

struct PartLayout {
    const char* name;
    glm::vec3 center;  // in the car's frame
    glm::vec3 size;    // full edge lengths
    float mass;
    float breakForce;
    const char* wheel;  // the wheel that hangs on this part, or nullptr
    bool antenna;       // the antenna hangs on this part
    engine::Color color;
};

const engine::Color kPaint{0.85f, 0.12f, 0.10f, 1.0f};
const engine::Color kTrim{0.15f, 0.15f, 0.17f, 1.0f};
const engine::Color kChrome{0.75f, 0.75f, 0.78f, 1.0f};
// The whole car's shape where the world hides it: one flat colour, the paint lightened,
// so it reads as this car on a white loop and on sand alike; still see-through, so the
// wall in front stays readable.
const engine::Color kSilhouette{1.0f, 0.32f, 0.26f, 0.7f};

// Break forces, from the joint loads measured on the test track: driving and cornering
// load a joint with under 0.5 kN, a clean landing off the jump ramp with up to 3 kN, a
// straight 60 km/h hit on a wall with 5-80 kN (most on the front bumper). So the
// bumper, hood and spoiler come off in such a crash while the doors, roof and fenders
// (which hold the wheels) need a worse one.
const PartLayout kParts[] = {
    {"BumperFront", {0.0f, 0.58f, 2.15f}, {1.8f, 0.3f, 0.2f}, 15.0f, 10000.0f, "WheelFL", false, kChrome},
    {"BumperRear", {0.0f, 0.58f, -2.15f}, {1.8f, 0.3f, 0.2f}, 15.0f, 14000.0f, "WheelRR", false, kChrome},
    {"Hood", {0.0f, 0.88f, 1.4f}, {1.6f, 0.08f, 1.2f}, 20.0f, 18000.0f, nullptr, false, kPaint},
    {"Roof", {0.0f, 1.4f, -0.2f}, {1.45f, 0.08f, 1.6f}, 22.0f, 20000.0f, nullptr, true, kPaint},
    {"Spoiler", {0.0f, 1.15f, -1.95f}, {1.6f, 0.06f, 0.35f}, 8.0f, 7200.0f, nullptr, false, kTrim},
    {"DoorLeft", {-0.9f, 0.78f, -0.15f}, {0.08f, 0.55f, 1.2f}, 20.0f, 18000.0f, "WheelRL", false, kPaint},
    {"DoorRight", {0.9f, 0.78f, -0.15f}, {0.08f, 0.55f, 1.2f}, 20.0f, 18000.0f, nullptr, false, kPaint},
    {"FenderFL", {-0.82f, 1.0f, 1.35f}, {0.3f, 0.08f, 0.9f}, 10.0f, 9000.0f, "WheelFL", false, kPaint},
    {"FenderFR", {0.82f, 1.0f, 1.35f}, {0.3f, 0.08f, 0.9f}, 10.0f, 9000.0f, "WheelFR", false, kPaint},
    {"FenderRL", {-0.82f, 1.0f, -1.3f}, {0.3f, 0.08f, 0.9f}, 10.0f, 9000.0f, "WheelRL", false, kPaint},
    {"FenderRR", {0.82f, 1.0f, -1.3f}, {0.3f, 0.08f, 0.9f}, 10.0f, 9000.0f, "WheelRR", false, kPaint},
};

GameObject* Child(GameObject* parent, const std::string& name, const glm::vec3& localPosition,
                  const glm::quat& localRotation = engine::Rotation::Identity()) {
    GameObject* child = GameObject::CreateChild(parent, name, localPosition, localRotation);
    child->SetLayer(kCarLayer);
    child->SetTag(Tarnwick::Common::TAG_PLAYER);
    return child;
}

void AddModel(GameObject* object, const CarModel& model) {
    object->AddComponent<engine::MeshFilter>(model.mesh);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const engine::Color& color : model.colors) materials.push_back(engine::Material::Solid(color));
    renderer->SetSharedMaterials(std::move(materials));
    // Only while the piece is on the car: a piece that breaks off leaves it behind.
    renderer->SetSilhouetteWhenHidden(true);
    renderer->SetSilhouetteColor(kSilhouette);
}

engine::WheelCollider* BuildWheel(GameObject* wheels, const char* name, const glm::vec3& mount, const CarModel& look) {
    GameObject* wheel = Child(wheels, name, mount);
    auto* collider = wheel->AddComponent<engine::WheelCollider>();
    collider->SetRadius(kWheelRadius);
    collider->SetSuspensionDistance(kSuspensionDistance);
    collider->SetSuspensionSpring(kSuspension);
    collider->SetMass(20.0f);
    collider->SetForwardFriction(kForwardGrip);
    collider->SetSidewaysFriction(kSidewaysGrip);
    // The wheel model comes first among the wheel's children; it hangs at its rest
    // travel until the wheel's Suspension moves it onto the wheel's pose.
    GameObject* model = Child(wheel, std::string(name) + "Model", {0.0f, -0.2f, 0.0f});
    AddModel(model, look);
    return collider;
}

void BuildPart(GameObject* body, const PartLayout& layout, engine::Rigidbody* carBody, GameObject* wheels,
               GameObject* antenna) {
    GameObject* part = Child(body, layout.name, layout.center);
    auto* rigidbody = part->AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(layout.mass);
    rigidbody->SetAngularDrag(0.5f);
    part->AddComponent<engine::BoxCollider>(layout.size);
    auto* joint = part->AddComponent<engine::FixedJoint>();
    joint->SetConnectedBody(carBody);
    joint->SetBreakForce(layout.breakForce);
    joint->SetBreakTorque(layout.breakForce * 0.5f);
    auto* breakable = part->AddComponent<Tarnwick::Vehicle::VehiclePartCollision>();
    if (layout.wheel) {
        if (engine::Transform* wheel = wheels->transform()->Find(layout.wheel)) breakable->AttachedWheel = wheel->gameObject();
    }
    if (layout.antenna) breakable->AttachedAntenna = antenna;
    AddModel(part, PartModel(layout.name, layout.size, layout.color));
}

GameObject* BuildAntenna(GameObject* root, engine::Rigidbody* carBody) {
    GameObject* antenna = Child(root, "Antenna", {-0.55f, 1.44f, -0.9f});
    auto* rigidbody = antenna->AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(1.0f);
    rigidbody->SetAngularDrag(1.0f);
    // Off while it hangs on the car, so it never knocks against the roof.
    auto* box = antenna->AddComponent<engine::BoxCollider>(glm::vec3(0.03f, 0.9f, 0.03f), glm::vec3(0.0f, 0.45f, 0.0f));
    box->SetEnabled(false);
    auto* hinge = antenna->AddComponent<engine::HingeJoint>();
    hinge->SetConnectedBody(carBody);
    hinge->SetAxis({1.0f, 0.0f, 0.0f});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-25.0f, 25.0f});
    hinge->SetUseSpring(true);
    hinge->SetSpring({20.0f, 1.0f, 0.0f});
    GameObject* whip = Child(antenna, "AntennaModel", {0.0f, 0.45f, 0.0f});
    AddModel(whip, AntennaModel(0.9f));
    return antenna;
}

engine::ParticleSystem* BuildExhaust(GameObject* root, const char* name, float x) {
    // Pointing backwards: the cone emits along its local +Z.
    GameObject* pipe = Child(root, name, {x, 0.4f, -2.25f}, engine::Rotation::Euler(0.0f, 180.0f, 0.0f));
    auto* smoke = pipe->AddComponent<engine::ParticleSystem>();
    auto& main = smoke->main();
    // Pale and thin: at full throttle some forty puffs overlap behind each pipe, and a
    // darker or denser puff adds up to a dark column when seen from the high camera.
    main.startLifetime = 0.6f;
    main.startSpeed = 1.5f;
    main.startSize = 0.2f;
    main.endSize = 1.0f;
    main.startColor = {0.86f, 0.86f, 0.88f, 0.16f};
    main.endColor = {0.95f, 0.95f, 0.97f, 0.0f};
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.maxParticles = 200;
    smoke->emission().rateOverTime = 0.0f;  // the controller opens it when the hand brake comes off
    smoke->shape().angle = 10.0f;
    smoke->shape().radius = 0.05f;
    return smoke;
}

}  // namespace

GameObject* BuildPlayerCar() {
    ConfigureCarLayers();
    EnsureSkidmarks();  // the wheels look for it when they wake
    GameObject* root = GameObject::Create(kPlayerCarName);
    root->SetLayer(kCarLayer);
    root->SetTag(Tarnwick::Common::TAG_PLAYER);

    auto* carBody = root->AddComponent<engine::Rigidbody>();
    carBody->SetMass(kBodyMass);
    carBody->SetDrag(0.02f);
    carBody->SetAngularDrag(0.3f);
    // Low and a little forward: stable on its wheels, nose-heavy over jumps.
    carBody->SetCenterOfMass({0.0f, 0.4f, 0.1f});
    root->AddComponent<engine::BoxCollider>(glm::vec3(1.7f, 0.45f, 4.1f), glm::vec3(0.0f, 0.6f, 0.0f));
    root->AddComponent<engine::BoxCollider>(glm::vec3(1.4f, 0.5f, 1.8f), glm::vec3(0.0f, 1.1f, -0.2f));

    auto* controller = root->AddComponent<Tarnwick::Vehicle::VehicleController>();
    // While steering, the rear tyres lose sideways grip with speed, so a hard turn at
    // speed swings the tail out into a drift instead of ploughing on.
    controller->WheelSidewaysStiffness = engine::AnimationCurve::Linear(0.0f, 3.0f, 60.0f, 0.7f);
    auto* antiRollBar = root->AddComponent<AntiRollBar>();
    root->AddComponent<HeightKill>();

    AddModel(Child(root, "Chassis", {0.0f, 0.6f, 0.0f}), ChassisModel({1.7f, 0.45f, 4.1f}, kPaint));
    AddModel(Child(root, "Cabin", {0.0f, 1.1f, -0.2f}), CabinModel({1.4f, 0.5f, 1.8f}, kTrim));

    GameObject* wheels = Child(root, "Wheels", glm::vec3(0.0f));
    // One mesh for the four: they draw (and show through walls) as one instanced batch.
    const CarModel wheel = WheelModel(kWheelRadius, kWheelWidth);
    AntiRollBar::Axle front;
    front.wheelLeft = BuildWheel(wheels, "WheelFL", {-kTrackHalf, kWheelMountHeight, kFrontAxleZ}, wheel);
    front.wheelRight = BuildWheel(wheels, "WheelFR", {kTrackHalf, kWheelMountHeight, kFrontAxleZ}, wheel);
    front.Steering = true;
    front.antiRollForce = 6000.0f;
    AntiRollBar::Axle rear;
    rear.wheelLeft = BuildWheel(wheels, "WheelRL", {-kTrackHalf, kWheelMountHeight, kRearAxleZ}, wheel);
    rear.wheelRight = BuildWheel(wheels, "WheelRR", {kTrackHalf, kWheelMountHeight, kRearAxleZ}, wheel);
    rear.Motor = true;
    rear.antiRollForce = 4000.0f;
    antiRollBar->axles = {front, rear};
    // Stored with the template too, so the wheels get their sub-stepping when the car wakes.
    controller->wheels = {front.wheelLeft, front.wheelRight, rear.wheelLeft, rear.wheelRight};
    antiRollBar->UseAxleForces = true;
    for (const AntiRollBar::Axle* axle : {&front, &rear}) {
        for (engine::WheelCollider* wheel : {axle->wheelLeft.Get(), axle->wheelRight.Get()}) {
            AddWheelEffects(wheel->gameObject(), carBody, axle->Motor);
        }
    }
    AddCarEffects(root);

    // The body comes before its parts, so it hears every part register.
    GameObject* body = Child(root, "Body", glm::vec3(0.0f));
    body->AddComponent<VehicleBody>();
    GameObject* antenna = BuildAntenna(root, carBody);
    for (const PartLayout& layout : kParts) BuildPart(body, layout, carBody, wheels, antenna);

    // Outriggers that keep the car upright while it waits for the start.
    GameObject* stabilizer = Child(root, "Stabilizer", {0.0f, 0.6f, 0.0f});
    // Unseen: it is a helper of the physics, not a piece of the car.
    stabilizer->AddComponent<engine::BoxCollider>(glm::vec3(3.4f, 0.08f, 1.2f));
    controller->Stabilizer = stabilizer;

    controller->ExhaustParticles = {BuildExhaust(root, "ExhaustLeft", -0.5f), BuildExhaust(root, "ExhaustRight", 0.5f)};

    GameObject* nose = Child(root, "FrontCollider", {0.0f, 0.55f, 2.38f});
    nose->SetLayer(kCarTriggerLayer);
    nose->AddComponent<engine::BoxCollider>(glm::vec3(1.6f, 0.35f, 0.3f))->SetIsTrigger(true);
    nose->AddComponent<Tarnwick::Vehicle::FrontCollider>();

    Child(root, "SuicideTimer", glm::vec3(0.0f))->AddComponent<SuicideTimer>();
    return root;
}

engine::Template PlayerCarTemplate() { return engine::Template(kPlayerCarName, BuildPlayerCar); }

}  // namespace content::car
