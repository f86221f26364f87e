#include "game/tricks/SlideRule.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/core/Common.h"

namespace Tarnwick::UI::Tricks {

namespace {

glm::vec3 GroundVelocity(const engine::GameObject& car) {
    const auto* body = car.GetComponent<engine::Rigidbody>();
    glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
    v.y = 0.0f;
    return v;
}

}  // namespace

bool SlideRule::Slides(const engine::GameObject& car) const {
    const glm::vec3 travel = GroundVelocity(car);
    const float speed = glm::length(travel);
    if (speed * 3.6f < MinSlideKmh) return false;
    glm::vec3 axis = car.transform()->forward();
    axis.y = 0.0f;
    if (glm::length(axis) < 1e-4f) return false;  // nose straight up or down: no slide on the ground
    // Taken to the axis, not the nose: backing straight is no slide either.
    const float cosine = std::abs(glm::dot(travel / speed, glm::normalize(axis)));
    return cosine < std::cos(glm::radians(MinSlipDegrees));
}

engine::GameObject* SlideRule::Player() {
    if (!_car) _car = engine::GameObject::FindWithTag(Common::TAG_PLAYER);
    return _car.Get();
}

bool SlideRule::PlayerSlides() {
    const engine::GameObject* car = Player();
    return car && Slides(*car);
}

float SlideRule::PlayerGroundSpeed() {
    const engine::GameObject* car = Player();
    return car ? glm::length(GroundVelocity(*car)) : 0.0f;
}

}  // namespace Tarnwick::UI::Tricks
