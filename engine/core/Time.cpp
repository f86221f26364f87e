/*
 * Answers clock queries from the current Runtime's TimeState and keeps no state of its own. During
 * a fixed step, deltaTime, time and GameTimeExact switch to the fixed clock, so the same game code
 * works in both kinds of update. With no Runtime, readers return neutral defaults and setters do
 * nothing.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
Runtime::TimeState* State() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->time() : nullptr;
}
}  // namespace

float Time::deltaTime() {
    auto* s = State();
    if (!s) return 0.0f;
    return s->inFixedStep ? s->fixedDeltaTime : s->deltaTime;
}
float Time::unscaledDeltaTime() {
    auto* s = State();
    return s ? s->unscaledDeltaTime : 0.0f;
}
float Time::fixedDeltaTime() {
    auto* s = State();
    return s ? s->fixedDeltaTime : 0.02f;
}
// Zero and negative steps are raised to 0.0001 s, so the stored step stays above zero.
void Time::SetFixedDeltaTime(float seconds) {
    if (auto* s = State()) s->fixedDeltaTime = std::max(0.0001f, seconds);
}
float Time::time() {
    auto* s = State();
    if (!s) return 0.0f;
    return static_cast<float>(s->inFixedStep ? s->fixedTime : s->gameTime);
}
float Time::fixedTime() {
    auto* s = State();
    return s ? static_cast<float>(s->fixedTime) : 0.0f;
}
float Time::unscaledTime() {
    auto* s = State();
    return s ? static_cast<float>(s->unscaledTime) : 0.0f;
}
float Time::realtimeSinceStartup() { return static_cast<float>(RealTimeExact()); }
int Time::frameCount() {
    auto* s = State();
    return s ? static_cast<int>(s->frameCount) : 0;
}
float Time::timeScale() {
    auto* s = State();
    return s ? s->timeScale : 1.0f;
}
// A negative scale is stored as 0, which pauses instead of running time backwards.
void Time::SetTimeScale(float scale) {
    if (auto* s = State()) s->timeScale = std::max(0.0f, scale);
}
float Time::maximumDeltaTime() {
    auto* s = State();
    return s ? s->maximumDeltaTime : 1.0f / 3.0f;
}
bool Time::inFixedTimeStep() {
    auto* s = State();
    return s && s->inFixedStep;
}
// Same clock choice as time(), without the narrowing: near 20000 s, neighbouring floats are about
// 0.002 s apart.
double Time::GameTimeExact() {
    auto* s = State();
    if (!s) return 0.0;
    return s->inFixedStep ? s->fixedTime : s->gameTime;
}
double Time::RealTimeExact() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->RealTimeNow() : 0.0;
}

}  // namespace engine
