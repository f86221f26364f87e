/*
 * Builds the traffic's cars and boat in code and wraps the builders in templates for the routes
 * and spawners. Each vehicle is a root with the rigidbody, one box collider and the
 * AutomaticVehicle component, plus a model child that carries everything drawn. This split lets
 * the removal clip shrink the model while the physics on the root keeps its size. Type and speed
 * are set here, but the path is not: whoever creates a vehicle must supply it.
 */
#include "content/traffic/TrafficVehicles.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/Common.h"
#include "game/traffic/AutomaticVehicle.h"
#include "game/traffic/AutomaticVehicleAnimationCallback.h"

namespace content::traffic {

namespace {

using engine::GameObject;
using Tarnwick::AutomaticVehicle::AutomaticVehicle;

// ---- measurements (metres, kilograms)

// Half the player's car: a straight hit shoves it, a hard one from the side rolls it.
constexpr float kCarMass = 600.0f;
// As wide and long as the painted body; its top at 1.25 m lies just under the cabin roof at 1.05 +
// 0.225 = 1.275 m.
const glm::vec3 kCarBox{1.6f, 1.25f, 3.4f};  // the collider, standing on the car's origin
constexpr float kCarWheelRadius = 0.32f;
constexpr float kBoatMass = 450.0f;
const glm::vec3 kBoatBox{1.8f, 0.7f, 4.4f};  // the part above the waterline
constexpr float kBoatDraft = 0.3f;           // hull below the waterline, drawn only

const engine::Color kCarPaints[kCarPaintCount] = {
    {0.16f, 0.42f, 0.80f, 1.0f},  // blue
    {0.95f, 0.74f, 0.12f, 1.0f},  // yellow
    {0.25f, 0.62f, 0.30f, 1.0f},  // green
};
const engine::Color kGlass{0.12f, 0.16f, 0.22f, 1.0f};
const engine::Color kTyre{0.08f, 0.08f, 0.09f, 1.0f};
const engine::Color kHeadlight{1.0f, 0.96f, 0.78f, 1.0f};
const engine::Color kTaillight{0.85f, 0.08f, 0.06f, 1.0f};
const engine::Color kHullWhite{0.93f, 0.93f, 0.90f, 1.0f};
const engine::Color kHullStripe{0.80f, 0.16f, 0.12f, 1.0f};
const engine::Color kDeck{0.62f, 0.45f, 0.28f, 1.0f};

GameObject* Child(GameObject* parent, const std::string& name, const glm::vec3& localPosition,
                  const glm::quat& localRotation = engine::Rotation::Identity()) {
    GameObject* child = GameObject::CreateChild(parent, name, localPosition, localRotation);
    // The tag is copied down, so a check on a part gives the same answer as one on the root. The
    // copy is made once, which is why the root must have its tag before parts are added.
    child->SetTag(parent->tag());
    return child;
}

void Visual(GameObject* parent, const std::string& name, const glm::vec3& center, std::shared_ptr<engine::Mesh> mesh,
            const engine::Color& color, const glm::quat& rotation = engine::Rotation::Identity()) {
    GameObject* part = Child(parent, name, center, rotation);
    part->AddComponent<engine::MeshFilter>(std::move(mesh));
    part->AddComponent<engine::MeshRenderer>(engine::Material::Solid(color));
}

// The vehicle's root: body, collider and the driving component.
GameObject* VehicleRoot(const char* name, const std::string& tag, float mass, const glm::vec3& box,
                        float boxBottom) {
    GameObject* root = GameObject::Create(name);
    root->SetTag(tag);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    body->SetAngularDrag(0.5f);
    // At 35% of the box's height rather than the middle, which makes the vehicle harder to tip:
    // about 0.44 m instead of 0.63 m for the car.
    body->SetCenterOfMass({0.0f, boxBottom + box.y * 0.35f, 0.0f});
    // Raised by half its height, so the box's bottom face lies at boxBottom.
    root->AddComponent<engine::BoxCollider>(box, glm::vec3(0.0f, boxBottom + box.y * 0.5f, 0.0f));
    return root;
}

// The animated child that everything visible hangs on.
GameObject* Model(GameObject* root) {
    GameObject* model = Child(root, kModelName, glm::vec3(0.0f));
    auto* animation = model->AddComponent<engine::Animation>();
    animation->SetClip(TrafficRemoveClip());
    animation->playAutomatically = false;  // played when the vehicle is removed
    // Receives the finish event that the removal clip fires, so it sits on the same object as the
    // Animation.
    model->AddComponent<Tarnwick::AutomaticVehicle::AutomaticVehicleAnimationCallback>();
    return model;
}

}  // namespace

std::shared_ptr<engine::AnimationClip> TrafficRemoveClip() {
    // Built on the first call and returned again on later ones, so a change made through the
    // pointer reaches later callers too.
    static const std::shared_ptr<engine::AnimationClip> clip = [] {
        auto c = std::make_shared<engine::AnimationClip>(kRemoveClipName);
        c->wrapMode = engine::WrapMode::Once;
        // Swells to 1.12 at 0.15 s, then shrinks to nothing. kRemoveSeconds must stay above 0.15
        // to keep the keys in order.
        const engine::AnimationCurve scale{{0.0f, 1.0f}, {0.15f, 1.12f}, {kRemoveSeconds, 0.0f}};
        for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"}) c->SetCurve("", "Transform", axis, scale);
        // Fired at the time of the last key, when the model has reached zero size, so the vehicle
        // does not vanish while still visible.
        c->AddEvent(kRemoveSeconds, Tarnwick::AutomaticVehicle::AutomaticVehicleAnimationCallback::FinishedEventName);
        c->SetLength(kRemoveSeconds);
        return c;
    }();
    return clip;
}

GameObject* BuildTrafficCar(int paint) {
    GameObject* root = VehicleRoot(kTrafficCarName, Tarnwick::Common::TAG_AUTOMATIC_CAR, kCarMass, kCarBox, 0.0f);
    auto* vehicle = root->AddComponent<AutomaticVehicle>();
    vehicle->automaticCarType = AutomaticVehicle::AutomaticVehicleType::Car;
    vehicle->Speed = kCarSpeed;

    GameObject* model = Model(root);
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again. With 3 paints, -1 gives 2 and 4 gives 1, and any paint number is a
    // valid index.
    const engine::Color& color = kCarPaints[(paint % kCarPaintCount + kCarPaintCount) % kCarPaintCount];
    Visual(model, "Body", {0.0f, 0.55f, 0.0f}, engine::Primitives::Box({1.6f, 0.55f, 3.4f}), color);
    // The cabin's underside, 1.05 - 0.225 = 0.825 m, meets the top of the body at 0.55 + 0.275.
    Visual(model, "Cabin", {0.0f, 1.05f, -0.25f}, engine::Primitives::Box({1.4f, 0.45f, 1.8f}), color);
    // The cabin's front face is at z = 0.65, so the glass stands 3 cm proud of it and does not
    // flicker; the rear window does the same behind.
    Visual(model, "Windscreen", {0.0f, 1.05f, 0.66f}, engine::Primitives::Box({1.3f, 0.38f, 0.04f}), kGlass);
    Visual(model, "RearWindow", {0.0f, 1.05f, -1.16f}, engine::Primitives::Box({1.3f, 0.36f, 0.04f}), kGlass);
    // One box right through the cabin: 1.42 m against 1.4 m leaves 1 cm of glass showing on each
    // side.
    Visual(model, "SideWindows", {0.0f, 1.06f, -0.25f}, engine::Primitives::Box({1.42f, 0.3f, 1.5f}), kGlass);
    const float wheelX = 0.72f;
    for (const auto& [name, z] : {std::pair{"WheelFL", 1.1f}, {"WheelRL", -1.1f}}) {
        // Centred one radius up, so the tyre touches y = 0, and turned 90 degrees about Z to lay
        // the upright cylinder along X. The wheels are drawn only; the car rests on its box
        // collider.
        Visual(model, name, {-wheelX, kCarWheelRadius, z}, engine::Primitives::Cylinder(kCarWheelRadius, 0.24f, 16),
               kTyre, engine::Rotation::Euler(0.0f, 0.0f, 90.0f));
    }
    for (const auto& [name, z] : {std::pair{"WheelFR", 1.1f}, {"WheelRR", -1.1f}}) {
        Visual(model, name, {wheelX, kCarWheelRadius, z}, engine::Primitives::Cylinder(kCarWheelRadius, 0.24f, 16),
               kTyre, engine::Rotation::Euler(0.0f, 0.0f, 90.0f));
    }
    // The lamps reach 3 cm beyond the body's ends at z = ±1.7, so they are not buried in the
    // paint.
    for (float x : {-0.55f, 0.55f}) {
        Visual(model, x < 0 ? "HeadlightLeft" : "HeadlightRight", {x, 0.62f, 1.71f},
               engine::Primitives::Box({0.3f, 0.14f, 0.04f}), kHeadlight);
        Visual(model, x < 0 ? "TaillightLeft" : "TaillightRight", {x, 0.65f, -1.71f},
               engine::Primitives::Box({0.3f, 0.12f, 0.04f}), kTaillight);
    }
    return root;
}

GameObject* BuildTrafficBoat() {
    // With the box starting at 0, the root's origin is the waterline, and the path's height is the
    // water's.
    GameObject* root = VehicleRoot(kTrafficBoatName, kBoatTag, kBoatMass, kBoatBox, 0.0f);
    // Afloat: buoyancy holds it up, so gravity would only drag it under its path.
    root->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    // No ground rubs against a boat, so drag is what wears off the speed of a shove.
    root->GetComponent<engine::Rigidbody>()->SetDrag(0.8f);
    auto* vehicle = root->AddComponent<AutomaticVehicle>();
    vehicle->automaticCarType = AutomaticVehicle::AutomaticVehicleType::Boat;
    vehicle->Speed = kBoatSpeed;

    GameObject* model = Model(root);
    // 0.75 m in all: centred at 0.075, the hull runs from -0.3 below the waterline to 0.45 above
    // it.
    const float hullHeight = kBoatDraft + 0.45f;
    Visual(model, "Hull", {0.0f, 0.45f - hullHeight * 0.5f, -0.3f}, engine::Primitives::Box({1.8f, hullHeight, 3.6f}),
           kHullWhite);
    // The bow: a box turned 45 degrees about Y, squeezed, so it reads as a point.
    GameObject* bow = Child(model, "Bow", {0.0f, 0.45f - hullHeight * 0.5f, 1.5f}, engine::Rotation::Euler(0.0f, 45.0f, 0.0f));
    // A 1.27 m square is 1.27 × 1.414 = 1.8 m across its corners, the hull's width. Centred on the
    // hull's front edge at z = 1.5, its front half forms a point that ends near 2.4.
    Visual(bow, "BowHull", glm::vec3(0.0f), engine::Primitives::Box({1.27f, hullHeight, 1.27f}), kHullWhite);
    // 4 cm wider and longer than the hull, so the stripe shows 2 cm proud on each side.
    Visual(model, "Stripe", {0.0f, 0.3f, -0.3f}, engine::Primitives::Box({1.84f, 0.1f, 3.64f}), kHullStripe);
    // The deck's top at 0.48 m covers the hull's top at 0.45 m.
    Visual(model, "Deck", {0.0f, 0.46f, -0.3f}, engine::Primitives::Box({1.6f, 0.04f, 3.3f}), kDeck);
    Visual(model, "Cabin", {0.0f, 0.8f, -0.5f}, engine::Primitives::Box({1.2f, 0.65f, 1.3f}), kHullWhite);
    Visual(model, "CabinGlass", {0.0f, 0.9f, 0.16f}, engine::Primitives::Box({1.1f, 0.32f, 0.04f}), kGlass);
    Visual(model, "Motor", {0.0f, 0.35f, -2.2f}, engine::Primitives::Box({0.4f, 0.6f, 0.35f}), kTyre);
    return root;
}

std::vector<engine::Template> TrafficCarTemplates() {
    std::vector<engine::Template> templates;
    for (int paint = 0; paint < kCarPaintCount; ++paint) {
        // The paint is captured by value, because the builder runs after this loop has ended. The
        // number appended to the name tells the templates apart.
        templates.emplace_back(std::string(kTrafficCarName) + std::to_string(paint), [paint] { return BuildTrafficCar(paint); });
    }
    return templates;
}

engine::Template TrafficBoatTemplate() { return engine::Template(kTrafficBoatName, &BuildTrafficBoat); }

}  // namespace content::traffic
