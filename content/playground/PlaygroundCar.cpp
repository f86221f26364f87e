/*
 * Instantiates the test car template just above the ground, then dresses it with a body, a cabin
 * and wheel models, and adds the components that drive it and sound its engine. One settings
 * object feeds the template, the spawn height and the cabin's place, so the three agree. The
 * driver is added once the car stands in its start pose, since its Awake records that pose for
 * resets. The returned struct holds plain pointers and frees nothing.
 */
#include "content/playground/PlaygroundCar.h"

#include "content/playground/ColliderVisuals.h"
#include "content/playground/EngineSound.h"
#include "content/playground/PlaygroundDriver.h"
#include "content/playground/PlaygroundPalette.h"
#include "content/testworld/TestCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Rotation.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/vehicle/Suspension.h"

namespace playground {

using namespace engine;

namespace {

constexpr float kTyreWidth = 0.28f;  // metres across the tread
constexpr float kSettleGap = 0.02f;  // metres above the rest height, so it drops onto its springs

// Creates a mesh object under the parent. SetParent(parent, false) keeps no world pose, so the
// position and rotation that follow are in the parent's space.
GameObject* Part(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material,
                 const glm::vec3& localPosition, const glm::quat& localRotation = Rotation::Identity()) {
    GameObject* part = GameObject::Create(name);
    part->transform()->SetParent(parent, false);
    part->transform()->SetLocalPosition(localPosition);
    part->transform()->SetLocalRotation(localRotation);
    part->AddComponent<MeshFilter>(std::move(mesh));
    part->AddComponent<MeshRenderer>(material);
    return part;
}

// Hangs a model with a tyre and a hub under the wheel. The Suspension sits on the wheel's own
// object and moves the model, so both parts follow through their shared parent.
Tarnwick::Vehicle::Suspension* AddWheelModel(WheelCollider& wheel, const PlaygroundPalette& palette) {
    GameObject* model = GameObject::Create("WheelModel");
    model->transform()->SetParent(wheel.transform(), false);
    // The game's wheel-model follower, on the wheel beside its collider.
    auto* suspension = wheel.gameObject()->AddComponent<Tarnwick::Vehicle::Suspension>();
    suspension->WheelModel = model;
    const float r = wheel.radius();
    // The cylinder stands along Y: turned a quarter about Z its axis is the axle (X).
    Part("Tyre", model->transform(), Primitives::Cylinder(r, kTyreWidth, 20), palette.tyre, glm::vec3(0.0f),
         Rotation::Euler(0.0f, 0.0f, 90.0f));
    // A bar across the wheel's face shows it turning.
    Part("Hub", model->transform(), Primitives::Box({kTyreWidth + 0.04f, 0.16f, r * 1.5f}), palette.hub, glm::vec3(0.0f));
    return suspension;
}

}  // namespace

PlaygroundCar PlaygroundCar::Build(const PlaygroundPalette& palette, const glm::vec3& groundPosition,
                                   const glm::quat& rotation) {
    const testworld::TestCarSettings settings;
    // The given position is on the ground's surface, so the car's origin is raised by its rest
    // height plus the gap.
    const glm::vec3 at = groundPosition + glm::vec3(0.0f, testworld::TestCarRestHeight(settings) + kSettleGap, 0.0f);
    PlaygroundCar result;
    result.car = Instantiate(testworld::MakeTestCarTemplate(settings), at, rotation);
    GameObject& car = *result.car;
    car.SetName("PlaygroundCar");

    ColliderVisuals::Show(car, palette.carPaint);
    // Centre of the body box's top face in the car's space. The cabin is 0.55 m high, so lifting
    // its centre by 0.275 stands it on that face; the -0.25 moves it toward the rear.
    const glm::vec3 top = settings.bodyCenter + glm::vec3(0.0f, settings.bodySize.y * 0.5f, 0.0f);
    Part("Cabin", car.transform(), Primitives::Box({settings.bodySize.x * 0.86f, 0.55f, settings.bodySize.z * 0.45f}),
         palette.carGlass, top + glm::vec3(0.0f, 0.275f, -0.25f));

    const auto wheels = testworld::TestCarWheels(car);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // A wheel that was not found leaves a null entry, so the later indices still match their
        // corners.
        if (wheels[i]) result.wheelModels[i] = AddWheelModel(*wheels[i], palette);
    }
    result.driver = car.AddComponent<PlaygroundDriver>();
    car.AddComponent<EngineSound>();
    return result;
}

}  // namespace playground
