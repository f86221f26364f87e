#pragma once
// The HUD's boost bar, which is also the boost's timer: a boost pick-up fills it to the
// car's boost time, it runs down with game time, and when it is (nearly) empty it
// publishes BoostEnd, on which the car stops boosting. A repair of a damaged car or the
// car's death stops it early.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Slider;
}
namespace Tarnwick::Vehicle {
class VehicleController;
}

class BoostSlider : public engine::Behaviour {
public:
    static constexpr const char* InStateName = "BoostSlider";
    static constexpr const char* OutStateName = "BoostSliderFade";

    engine::Ref<engine::ui::Slider> slider;  // the slider on this object
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _powerUpToken, _partKillToken;
    bool sliderEnabled = false;  // the bar is running
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Animator> boostAnimator;  // the state machine on this object
    engine::Ref<Tarnwick::Vehicle::VehicleController> vehicleController;

    // Finds the player's car and fills the bar to its boost time; false without a car.
    bool FindPlayer();
    void handleGameMessage(const Tarnwick::Messages::PowerUpMessage& message);
    void handlePartKillGameMessage(const Tarnwick::Messages::BodyPartKillMessage& message);
    void AnimateIn();
    void AnimateOut();
    engine::Routine hideSlider();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
