/*
 * Builds the two power-ups from primitive meshes. Both templates call PowerUp for the common
 * skeleton, a root with a spinning "Model" child and a still "Trigger" child, then add their
 * coloured shapes to the model through Part. The pick-up logic sits on the trigger, so the look
 * can change without touching it.
 */
#include "content/world/PowerUps.h"

#include "content/world/PowerUpSpin.h"
#include "content/world/WorldEffects.h"
#include "content/world/WorldPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/world/PowerUpCollider.h"

namespace content::world {

namespace {

using engine::GameObject;
using Tarnwick::Common;

// Adds one coloured mesh as a child of `parent`. Position and angles are local to that parent, so
// parts under the model spin with it. The mesh pointer is moved into the filter and is empty
// afterwards.
void Part(GameObject* parent, const char* name, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color,
          const glm::vec3& at, const glm::vec3& euler = glm::vec3(0.0f)) {
    GameObject* part = GameObject::Create(name);
    part->transform()->SetParent(parent->transform(), false);
    part->transform()->SetLocalPosition(at);
    part->transform()->SetLocalRotation(engine::Rotation::Euler(euler));
    part->AddComponent<engine::MeshFilter>(std::move(mesh));
    part->AddComponent<engine::MeshRenderer>(palette::Solid(color));
}

// The power-up's root; its look goes under the turning "Model" child (returned in `model`).
GameObject* PowerUp(const char* name, Common::PowerUpType type, const engine::Color& color, GameObject*& model) {
    // `model` is set before returning, so the caller can hang its parts there straight away.
    GameObject* root = GameObject::Create(name);
    model = GameObject::Create("Model");
    model->transform()->SetParent(root->transform(), false);
    model->AddComponent<PowerUpSpin>();
    GameObject* trigger = GameObject::Create("Trigger");
    trigger->transform()->SetParent(root->transform(), false);
    // The trigger has its own layer, so ray queries that leave out this layer do not hit the
    // pick-up volume.
    trigger->SetLayer(engine::Physics::kIgnoreRaycastLayer);
    // A trigger reports overlaps without pushing back, so a car drives through it. Its radius of
    // 1.6 reaches well past the visible shapes, which makes a near miss count.
    trigger->AddComponent<engine::SphereCollider>(1.6f)->SetIsTrigger(true);
    auto* collider = trigger->AddComponent<PowerUpCollider>();
    collider->PowerUp = type;
    // The sparkle takes the power-up's own colour, so it matches what was collected.
    collider->Particles = PickupSparkleTemplate(color);
    return root;
}

}  // namespace

engine::Template RepairPowerUpTemplate() {
    return engine::Template("PowerUpPartFix", [] {
        // Filled by PowerUp through its reference parameter; it must not be used before that call.
        GameObject* model = nullptr;
        GameObject* root = PowerUp("PowerUpPartFix", Common::PowerUpType::PartFix, palette::kRepair, model);
        // A green kit with a white cross on every side.
        Part(model, "Kit", engine::Primitives::Box({1.1f, 1.1f, 1.1f}), palette::kRepair, {0.0f, 0.0f, 0.0f});
        // The bar is 1.15 long in x against the kit's 1.1, so it stands 0.025 out of both x faces.
        // With equal lengths the surfaces would coincide and flicker. The post below swaps 0.3 and
        // 0.7 to complete the cross.
        Part(model, "CrossBar", engine::Primitives::Box({1.15f, 0.3f, 0.7f}), palette::kToiletRoll, {0.0f, 0.0f, 0.0f});
        Part(model, "CrossPost", engine::Primitives::Box({1.15f, 0.7f, 0.3f}), palette::kToiletRoll, {0.0f, 0.0f, 0.0f});
        return root;
    });
}

engine::Template BoostPowerUpTemplate() {
    return engine::Template("PowerUpBoost", [] {
        GameObject* model = nullptr;
        GameObject* root = PowerUp("PowerUpBoost", Common::PowerUpType::Boost, palette::kBoost, model);
        // A blue canister with a yellow band and cap.
        Part(model, "Canister", engine::Primitives::Cylinder(0.45f, 1.2f, 16), palette::kBoost, {0.0f, 0.0f, 0.0f});
        // 0.48 against the canister's 0.45 keeps the band outside the canister's surface, for the
        // same reason as the cross on the kit.
        Part(model, "Band", engine::Primitives::Cylinder(0.48f, 0.25f, 16), palette::kSpawnPad, {0.0f, 0.1f, 0.0f});
        Part(model, "Cap", engine::Primitives::Sphere(0.3f, 12, 8), palette::kSpawnPad, {0.0f, 0.65f, 0.0f});
        return root;
    });
}

std::vector<engine::Template> PowerUpTemplates() { return {RepairPowerUpTemplate(), BoostPowerUpTemplate()}; }

}  // namespace content::world
