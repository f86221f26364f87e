/*
 * Builds a car for physics tests from one set of settings, finds its wheels again and works out
 * the height at which it settles. The wheel-name array ties building and lookup together: the
 * children are named from it and searched for by it, so its order must stay that of TestCarWheel.
 * The rest height holds only for a car built from the same settings.
 */
#include "content/testworld/TestCar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace testworld {

using namespace engine;

namespace {
constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
}  // namespace

Template MakeTestCarTemplate(const TestCarSettings& settings) {
    // Captured by value, because the factory can run long after the caller's settings, often a
    // default temporary, are gone.
    return Template("TestCar", [settings] {
        GameObject* car = GameObject::Create("TestCar");
        auto* body = car->AddComponent<Rigidbody>();
        body->SetMass(settings.mass);
        body->SetCenterOfMass(settings.centerOfMass);
        car->AddComponent<BoxCollider>(settings.bodySize, settings.bodyCenter);
        const float x = settings.track * 0.5f;
        const float z = settings.wheelbase * 0.5f;
        const glm::vec3 mounts[4] = {{-x, 0.0f, z}, {x, 0.0f, z}, {-x, 0.0f, -z}, {x, 0.0f, -z}};
        for (int i = 0; i < 4; ++i) {
            GameObject* wheelObject = GameObject::Create(kWheelNames[i]);
            wheelObject->transform()->SetParent(car->transform(), false);
            wheelObject->transform()->SetLocalPosition(mounts[i]);
            auto* wheel = wheelObject->AddComponent<WheelCollider>();
            wheel->SetRadius(settings.wheelRadius);
            wheel->SetSuspensionDistance(settings.suspensionDistance);
            wheel->SetSuspensionSpring({settings.spring, settings.damper, settings.targetPosition});
            wheel->SetMass(settings.wheelMass);
        }
        return car;
    });
}

std::array<WheelCollider*, 4> TestCarWheels(GameObject& car) {
    std::array<WheelCollider*, 4> wheels{};
    for (int i = 0; i < 4; ++i) {
        // A child that is not found leaves its slot at the nullptr set above.
        if (Transform* t = car.transform()->Find(kWheelNames[i])) wheels[i] = t->gameObject()->GetComponent<WheelCollider>();
    }
    return wheels;
}

float TestCarRestHeight(const TestCarSettings& settings) {
    // Each wheel carries a quarter of the weight; the spring balances it below the target.
    const float load = settings.mass * 9.81f * 0.25f;
    // With the defaults, 2943 N over 35000 × 0.3 = 10500 N is 0.28, so travel is 0.5 - 0.28 = 0.22
    // and the height 0.35 + 0.066 = 0.416 m. An overloaded spring makes travel negative, which the
    // next line clamps to the bare wheel radius.
    const float travel = settings.targetPosition - load / (settings.spring * settings.suspensionDistance);
    return settings.wheelRadius + std::max(0.0f, travel) * settings.suspensionDistance;
}

}  // namespace testworld
