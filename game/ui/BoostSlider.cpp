/*
 * Turns power-up messages into a countdown shown on a slider. A Boost message looks up the car,
 * fills the bar and plays the entry state; Update then drains it, and AnimateOut plays the fade
 * and publishes BoostEnd. Each way of ending a running boost goes through AnimateOut, so listeners
 * get the same message from all of them. The flag sliderEnabled, not the slider's own enabled
 * state, decides whether time is counted.
 */
#include "game/ui/BoostSlider.h"

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/CrashReport.h"
#include "engine/ui/Slider.h"
#include "game/tricks/TrickContext.h"
#include "game/vehicle/VehicleController.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;
using engine::services::CrashReport;

namespace {
// An exception from the animator is reported and goes no further, so a failed animation cannot
// keep AnimateOut from publishing BoostEnd.
void PlayState(engine::Animator* animator, const char* state, const char* where) {
    if (!animator) return;
    try {
        animator->Play(state, 0, 0.0f);
    } catch (const std::exception& e) {
        CrashReport::LogException(e, where);
    }
}
}  // namespace

void BoostSlider::Start() {
    _powerUpToken = TrickContext::Subscribe<PowerUpMessage>(this, &BoostSlider::handleGameMessage);
    _partKillToken = TrickContext::Subscribe<BodyPartKillMessage>(this, &BoostSlider::handlePartKillGameMessage);
    boostAnimator = GetComponent<engine::Animator>();
    slider = GetComponent<engine::ui::Slider>();
}

void BoostSlider::OnDestroy() {
    TrickContext::Unsubscribe(_powerUpToken);
    TrickContext::Unsubscribe(_partKillToken);
}

// The tag search runs only while no player is held, and takes the first tagged object that has a
// VehicleController. The bar is refilled on every successful call, including calls that reuse the
// known car.
bool BoostSlider::FindPlayer() {
    if (!player) {
        for (engine::GameObject* candidate : engine::GameObject::FindGameObjectsWithTag(Common::TAG_PLAYER)) {
            if (auto* controller = candidate->GetComponent<Tarnwick::Vehicle::VehicleController>()) {
                vehicleController = controller;
                player = candidate;
                break;
            }
        }
    }
    Tarnwick::Vehicle::VehicleController* controller = vehicleController.Get();
    if (!controller) return false;
    try {
        engine::ui::Slider* bar = slider.Get();
        if (!bar) throw std::runtime_error("the boost bar has no slider");
        // The maximum goes in first because the next line reads it back as the starting value.
        bar->SetMaxValue(controller->BoostSpeedTime());
        bar->SetValue(bar->maxValue());
        return true;
    } catch (const std::exception& e) {
        CrashReport::LogException(e, "BoostSlider.FindPlayer");
        return false;
    }
}

void BoostSlider::handleGameMessage(const PowerUpMessage& message) {
    if (!TrickContext::IsRunning()) return;
    switch (message.Content().Type) {
        case Common::PowerUpType::Boost:
            // Counting stops before the lookup, so without a car the bar stays idle. A second
            // boost during a running one refills the bar and plays the entry again.
            sliderEnabled = false;
            if (FindPlayer()) AnimateIn();
            break;
        case Common::PowerUpType::PartFix: {
            FindPlayer();
            Tarnwick::Vehicle::VehicleController* controller = vehicleController.Get();
            try {
                // The boost ends here only if the bar is running and the car reports damage at the
                // moment the message is handled.
                if (sliderEnabled && controller && controller->IsDamaged()) {
                    sliderEnabled = false;
                    if (engine::ui::Slider* bar = slider.Get()) bar->SetEnabled(false);
                    AnimateOut();
                }
            } catch (const std::exception& e) {
                CrashReport::LogException(e, "BoostSlider.PartFix");
            }
            break;
        }
        default: break;
    }
}

void BoostSlider::AnimateIn() {
    sliderEnabled = true;
    if (engine::ui::Slider* bar = slider.Get()) bar->SetEnabled(true);
    PlayState(boostAnimator.Get(), InStateName, "BoostSlider.AnimateIn");
}

void BoostSlider::Update() {
    engine::ui::Slider* bar = slider.Get();
    if (!bar || !player || !sliderEnabled) return;
    bar->SetValue(bar->value() - engine::Time::deltaTime());
    // The bar's value is the number of seconds left, and the boost ends at 0.1 rather than at
    // zero: a boost time of 3 runs for about 2.9 s of game time.
    if (bar->value() <= 0.1f) {
        sliderEnabled = false;
        AnimateOut();
    }
}

void BoostSlider::AnimateOut() {
    sliderEnabled = false;
    PlayState(boostAnimator.Get(), OutStateName, "BoostSlider.AnimateOut");
    TrickContext::Publish(PowerUpMessage(this, PowerUpMessageBody(Common::PowerUpType::BoostEnd)));
}

void BoostSlider::handlePartKillGameMessage(const BodyPartKillMessage& message) {
    if (message.Content() != Common::BodyPartKillType::PlayerDead) return;
    // Dropping the power-up subscription first means that a pick-up after the death cannot start
    // the bar again.
    TrickContext::Unsubscribe(_powerUpToken);
    if (sliderEnabled) AnimateOut();
    StartCoroutine(hideSlider());
}

// The 0.2 s delay leaves the slider enabled while the fade starts.
engine::Routine BoostSlider::hideSlider() {
    engine::WaitForSeconds wait{0.2f};
    co_await wait;
    if (engine::ui::Slider* bar = slider.Get()) bar->SetEnabled(false);
}
