/*
 * Drives a vehicle along a path by distance travelled, while physics keeps its pitch and roll.
 * Update checks the tilt and then moves the vehicle; speed is changed by a routine that does one
 * step and starts itself again. IsMoving says whether the path is followed, _alive whether the
 * vehicle can still recover, and slowAndRemove holds the running speed change or removal, which
 * also blocks new player hits. Rolling over leads through DoSlowAndRemove to OnRemove, which plays
 * the removal animation and asks the spawner for another car.
 */
#include "game/traffic/AutomaticVehicle.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "engine/animation/Animation.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/CrashReport.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/traffic/AutomaticVehicleAnimationCallback.h"
#include "game/traffic/PathVehicleSpawner.h"
#include "game/ui/AudioManager.h"

namespace Tarnwick::AutomaticVehicle {

using engine::services::CrashReport;

namespace {

constexpr float kTiltDegrees = 10.0f;     // leaning further either way counts as tilted
constexpr float kSpeedChangeRate = 10.0f;  // metres per second gained or lost per second
constexpr float kDyingSeconds = 3.0f;      // on its side before it is removed

// The local date and time in the standard library's default text form.
std::string NowText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text << std::put_time(&local, "%c");
    return text.str();
}

}  // namespace

// Brings an angle into the range from 0 up to, but not including, 360. For 370 the ceiling is 2,
// giving -350 and then 10; for -30 it is 0, giving 330.
float AutomaticVehicle::Clamp0360(float eulerAngles) {
    float result = eulerAngles - 360.0f * static_cast<float>(static_cast<int>(std::ceil(eulerAngles / 360.0f)));
    if (result < 0.0f) result += 360.0f;
    return result;
}

bool AutomaticVehicle::IsTilted(float eulerAngles) {
    float angle = Clamp0360(eulerAngles);
    // Angles just below 360 are small leans the other way: 355 becomes -5 and is not tilted, while
    // 345 stays as it is and counts as tilted.
    if (angle - kTiltDegrees > 340.0f) angle -= 360.0f;
    return std::fabs(angle) > kTiltDegrees;
}

void AutomaticVehicle::Start() {
    rb = GetComponentInChildren<engine::Rigidbody>();
    _carName = Common::TAG_AUTOMATIC_CAR + "-" + NowText();
    originalX = transform()->eulerAngles().x;
    currentSpeed = 0.0f;
    if (IsMoving && pathSource) {
        // Starts from the path point nearest to where the vehicle was placed, so the first step
        // does not throw it back to the path's beginning.
        distanceTravelled = pathSource->path.ClosestDistanceAlongPath(transform()->position());
        slowAndRemove = StartCoroutine(DoSpeedChange(+1));
    } else if (!pathSource) {
        CrashReport::Log("AutomaticVehicle: '" + gameObject()->name() + "' has no path to follow and stands still");
    }
    StartCoroutine(PlayRandomAudioClip(engine::Random::Range(MinAudioSeconds, MaxAudioSeconds)));
}

void AutomaticVehicle::Update() {
    const glm::vec3 euler = transform()->eulerAngles();
    if (IsTilted(euler.x) && IsMoving && _alive) IsMoving = false;  // halts, stays alive
    if (IsTilted(euler.z)) {
        // The vehicle stays on its side for many frames, but the removal must be started only
        // once.
        if (!_alive) return;
        IsMoving = false;
        _alive = false;
        slowAndRemove = StartCoroutine(DoSlowAndRemove(kDyingSeconds));
    }
    if (_alive && IsMoving && pathSource) FollowPath();
}

void AutomaticVehicle::FollowPath() {
    try {
        const engine::BezierPath& path = pathSource->path;
        // Scaled by the frame time, so the speed along the path does not depend on the frame rate.
        distanceTravelled += currentSpeed * engine::Time::deltaTime();
        engine::Transform* t = transform();
        t->SetPosition(path.PointAtDistance(distanceTravelled, end));
        // The path gives the heading only; pitch and roll stay what the physics made them.
        const glm::vec3 euler = t->eulerAngles();
        const float heading = engine::Rotation::EulerAngles(path.RotationAtDistance(distanceTravelled, end)).y;
        t->SetRotation(engine::Rotation::Euler(euler.x, heading, euler.z));
    } catch (const std::exception& e) {
        // A path error costs this frame's move and is logged; the rest of the game goes on.
        CrashReport::LogException(e, "AutomaticVehicle.Update");
    }
}

void AutomaticVehicle::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider) return;
    const std::string& tag = collision.collider->tag();
    // Despite the name, the tags in this list are the ones ignored. The check comes first, so
    // listing the player's tag would switch off braking for the player as well.
    if (std::find(collidingTags.begin(), collidingTags.end(), tag) != collidingTags.end()) return;
    // Hits while a speed change or the removal runs are ignored.
    if (tag == Common::TAG_PLAYER && !slowAndRemove) OnSlowDown(0.0f);
}

void AutomaticVehicle::OnSlowDown(float /*delay*/) {
    if (!IsMoving || !_alive) return;
    // Cleared only until the routine's first wait is over, since the vehicle must go on following
    // its path while it brakes.
    IsMoving = false;
    slowAndRemove = StartCoroutine(DoSpeedChange(-1));
}

// Makes one speed step and, unless the target is reached, starts a new routine for the next.
// Direction is +1 to gain speed and -1 to brake; a braked vehicle that has come to a stop turns to
// +1 by itself. At 0.02 seconds a frame a step is 0.2, so reaching a Speed of 10 from rest takes
// about 50 steps.
engine::Routine AutomaticVehicle::DoSpeedChange(int direction) {
    engine::WaitForSeconds oneFrame{engine::Time::deltaTime()};
    co_await oneFrame;
    // The vehicle may have rolled over during the wait. The handle is left alone, as it now
    // belongs to the removal.
    if (!_alive) co_return;
    IsMoving = true;
    const float step = engine::Time::deltaTime() * kSpeedChangeRate;
    if ((currentSpeed < Speed && direction == 1) || (currentSpeed > 0.0f && direction == -1)) {
        currentSpeed += step * static_cast<float>(direction);
        int whole = static_cast<int>(currentSpeed);  // toward zero
        // Reached only when a step overshoots zero by at least 1: a speed of 0.3 with a step of 2
        // gives -1.7, so whole is -1. An overshoot to -0.1 is cut to 0 and handled by the last
        // branch on the next step.
        if (whole < 0) {
            currentSpeed = 0.0f;
            direction = 1;
            whole = 0;
        }
        // Compares the whole part, so with a Speed of 12.5 a value of 12.6 passes as 12 and is set
        // back to 12.5 by the next step.
        if (static_cast<float>(whole) >= Speed) {
            currentSpeed = Speed;
            // Emptying the handle lets the next player hit brake the vehicle again.
            slowAndRemove = {};
            co_return;
        }
        slowAndRemove = StartCoroutine(DoSpeedChange(direction));
    } else if (currentSpeed >= Speed && direction == 1) {
        currentSpeed = Speed;
        slowAndRemove = {};
    } else if (static_cast<int>(currentSpeed) == 0 && direction == -1) {
        // Standing still after braking: pull away again.
        currentSpeed = 0.0f;
        slowAndRemove = StartCoroutine(DoSpeedChange(+1));
    }
}

engine::Routine AutomaticVehicle::DoSlowAndRemove(float delay) {
    engine::WaitForSeconds wait{delay};
    co_await wait;
    // Forced, because the roll-over has already cleared the flags that an unforced removal
    // requires.
    OnRemove(true);
}

void AutomaticVehicle::OnRemove(bool forceRemove) {
    if (!forceRemove && (!IsMoving || !_alive)) return;
    _alive = false;
    // Without its body the wreck is no longer moved by physics while the removal animation plays.
    if (engine::Rigidbody* body = rb.Get()) engine::Destroy(body);
    if (GameManager* manager = GameManager::Instance()) {
        auto& cars = manager->AutomaticCars();
        // The list holds tags, so one entry with this vehicle's tag is taken out, and others with
        // the same tag stay counted.
        const auto it = std::find(cars.begin(), cars.end(), gameObject()->tag());
        if (it != cars.end()) cars.erase(it);
    }
    try {
        engine::Animation* removal = GetComponentInChildren<engine::Animation>();
        // A missing animation or clip is thrown so that both cases share the fallback below.
        if (!removal) throw std::runtime_error("'" + gameObject()->name() + "' has no removal animation");
        if (!removal->Play()) throw std::runtime_error("'" + gameObject()->name() + "' has no removal clip to play");
    } catch (const std::exception& e) {
        CrashReport::LogException(e, "AutomaticVehicle.OnRemove");
        if (auto* callback = GetComponentInChildren<AutomaticVehicleAnimationCallback>()) {
            // No clip is playing that could end, so the finish is signalled by hand.
            callback->OnAnimationFinished();
        } else {
            engine::Destroy(gameObject());  // nothing else would ever take the wreck away
        }
    }
    // A vehicle that is not placed under a spawner is removed without a replacement.
    if (auto* spawner = GetComponentInParent<PathVehicleSpawner>()) spawner->SpawnCar();
}

// Plays one clip after the delay and then schedules the next with a new random delay.
engine::Routine AutomaticVehicle::PlayRandomAudioClip(float delay) {
    engine::WaitForSeconds wait{delay};
    co_await wait;
    if (AudioManager* audio = AudioManager::Instance()) {
        engine::AudioClip* clip = automaticCarType == AutomaticVehicleType::Boat ? audio->RandomAutomaticBoatClip()
                                                                                : audio->RandomAutomaticCarClip();
        if (clip) AudioManager::PlayAudioClip(this, clip);
    }
    // Tested after the clip, so a vehicle that dies during the wait may sound once more before the
    // chain ends.
    if (_alive) StartCoroutine(PlayRandomAudioClip(engine::Random::Range(MinAudioSeconds, MaxAudioSeconds)));
}

}  // namespace Tarnwick::AutomaticVehicle
