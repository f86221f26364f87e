/*
 * Follows one flight at a time through _wheelState: AllStart opens it, Update then raises
 * maxHeight frame by frame, and the next different wheel value closes it and compares the peak
 * with the landing height. A lost part can fire the same effect in between, while a repair closes
 * the flight without any comparison. Both effects go through ShootParticle, which also restarts
 * the cool-down.
 */
#include "game/tricks/HeightWatcher.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/services/CrashReport.h"
#include "game/tricks/TrickContext.h"

namespace Tarnwick::UI {

using namespace Tarnwick::Messages;
using engine::services::CrashReport;

void HeightWatcher::Start() {
    _airToken = TrickContext::Subscribe<WheelsOffGroundMessage>(this, &HeightWatcher::handleGameMessage);
    _powerToken = TrickContext::Subscribe<PowerUpMessage>(this, &HeightWatcher::handleGameMessage);
    _partToken = TrickContext::Subscribe<BodyPartMessageRemove>(this, &HeightWatcher::handleGameMessage);
}

void HeightWatcher::OnDestroy() {
    TrickContext::Unsubscribe(_airToken);
    TrickContext::Unsubscribe(_powerToken);
    TrickContext::Unsubscribe(_partToken);
}

engine::GameObject* HeightWatcher::CurrentCar() {
    try {
        // The lookup by tag runs only while the reference is empty, so Update does not search the
        // scene each frame once a car is found.
        if (!_currentCar) _currentCar = engine::GameObject::FindWithTag(Common::TAG_PLAYER);
    } catch (const std::exception& e) {
        CrashReport::LogException(e, "HeightWatcher.CurrentCar");
    }
    return _currentCar.Get();
}

void HeightWatcher::Update() {
    if (!TrickContext::IsRunning() || _wheelState != Common::WheelOffGround::AllStart) return;
    if (engine::GameObject* car = CurrentCar()) {
        const float y = car->transform()->position().y;
        if (y > maxHeight) maxHeight = y;
    }
}

void HeightWatcher::handleGameMessage(const WheelsOffGroundMessage& message) {
    if (!TrickContext::IsRunning()) return;
    // Both conditions are set together by the repair power-up. The first wheel message after it is
    // used up here, whatever its value, and _wheelState stays AllEnd.
    if (partFixCollected && _wheelState == Common::WheelOffGround::AllEnd) {
        partFixCollected = false;
        return;
    }
    const Common::WheelOffGround value = message.Content().messageType;
    if (value == Common::WheelOffGround::AllStart) {
        // The peak belongs to one flight; without this reset an earlier, higher jump would count
        // towards the next landing.
        maxHeight = 0.0f;
        // A take-off also cancels a "flying" cool-down left pending by the previous landing.
        StopCoolDown();
    } else if (_wheelState == Common::WheelOffGround::AllStart) {
        float y = 0.0f;
        try {
            engine::GameObject* car = CurrentCar();
            if (!car) throw std::runtime_error("HeightWatcher: no player car to read the landing height from");
            y = car->transform()->position().y;
        } catch (const std::exception& e) {
            CrashReport::LogException(e, "HeightWatcher.handleGameMessage");
        }
        // With the default trigger of 3, a peak of 7.5 and a landing at 4.0 drop 3.5 and fire; a
        // landing at 4.5 drops exactly 3.0 and does not.
        if (maxHeight - y > HeightTrigger) ShootParticle(message.Content().position);
    }
    // Once this holds something other than AllStart, the remaining wheels touching down are not
    // tested as further landings.
    _wheelState = value;
}

void HeightWatcher::handleGameMessage(const BodyPartMessageRemove&) {
    // Parts lost on the ground are ignored. In the air the state is left alone, so the same flight
    // can still fire again on landing.
    if (_wheelState != Common::WheelOffGround::AllStart) return;
    try {
        engine::GameObject* car = CurrentCar();
        if (!car) throw std::runtime_error("HeightWatcher: a part came off but there is no player car");
        ShootParticle(car->transform()->position());
    } catch (const std::exception& e) {
        CrashReport::LogException(e, "HeightWatcher.handleGameMessage");
    }
}

void HeightWatcher::handleGameMessage(const PowerUpMessage& message) {
    if (message.Content().Type != Common::PowerUpType::PartFix) return;
    // Ends the flight at once: Update stops sampling, and lost parts no longer count.
    _wheelState = Common::WheelOffGround::AllEnd;
    partFixCollected = true;
}

void HeightWatcher::ShootParticle(const glm::vec3& position) {
    // Stopping first means a part loss followed by a landing leaves one cool-down, counted from
    // the later event.
    StopCoolDown();
    StartCoolDown("flying", AddScore(TotalAmount));
    if (LandingParticle) engine::Instantiate(LandingParticle, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform());
}

engine::Routine HeightWatcher::AddScore(float value) {
    // The cast comes before the product, so fractions are dropped from the amount: 2.9 scores as 2
    // times Airtime.
    TrickContext::AddScore(Common::Score::Airtime * static_cast<int>(value), Common::Score::ScoreType::Airtime);
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}

}  // namespace Tarnwick::UI
