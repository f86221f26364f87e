#include "engine/math/Mathf.h"

namespace engine::Mathf {

namespace {
// Shared coefficients of one critically damped step.
struct DampStep {
    float omega;  // 1/s
    float decay;  // e in the step formula
};

DampStep MakeDampStep(float& smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A cheap, accurate stand-in for exp(-x) over the range a frame can produce.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    return {omega, decay};
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    DampStep step = MakeDampStep(smoothTime, deltaTime);
    const float goal = target;
    float change = current - target;
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;

    float temp = (velocity + step.omega * change) * deltaTime;
    velocity = (velocity - step.omega * temp) * step.decay;
    float result = target + (change + temp) * step.decay;

    // Past the goal, seen from where we started: stop there instead.
    if ((goal - current) * (result - goal) > 0.0f) {
        result = goal;
        velocity = 0.0f;
    }
    return result;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    DampStep step = MakeDampStep(smoothTime, deltaTime);
    const Vector3 goal = target;
    Vector3 change = ClampMagnitude(current - target, std::max(0.0f, maxSpeed) * smoothTime);
    Vector3 limitedTarget = current - change;

    Vector3 temp = (velocity + step.omega * change) * deltaTime;
    velocity = (velocity - step.omega * temp) * step.decay;
    Vector3 result = limitedTarget + (change + temp) * step.decay;

    if (glm::dot(goal - current, result - goal) > 0.0f) {
        result = goal;
        velocity = Vector3(0.0f);
    }
    return result;
}

}  // namespace engine::Mathf
