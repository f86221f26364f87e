#pragma once
// Watches the car's height during a flight. Landing more than HeightTrigger metres below
// the flight's highest point, or losing a part in mid-air, spawns the landing effect
// there and runs the "flying" cool-down (its score call adds 0 points: the watcher never
// measures an amount; air time itself is AirTime's). A repair power-up puts the car back
// on the ground: the flight is abandoned and the next wheel value skipped.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/Common.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/TrickTextBase.h"

namespace Tarnwick::UI {

class HeightWatcher : public TrickTextBase,
                      public GameMessenger::Interfaces::IGameMessageHandler<Messages::WheelsOffGroundMessage>,
                      public GameMessenger::Interfaces::IGameMessageHandler<Messages::BodyPartMessageRemove>,
                      public GameMessenger::Interfaces::IGameMessageHandler<Messages::PowerUpMessage> {
public:
    float HeightTrigger = 3.0f;       // metres of drop below the highest point that count
    engine::Template LandingParticle;  // the landing effect, spawned as a child of this object
    float startHeight = 0.0f;          // metres; scene data that nothing reads

    void handleGameMessage(const Messages::WheelsOffGroundMessage& message) override;
    void handleGameMessage(const Messages::BodyPartMessageRemove& message) override;
    void handleGameMessage(const Messages::PowerUpMessage& message) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // For tests and tools.
    float highestPoint() const { return maxHeight; }  // metres, world y

protected:
    using TrickTextBase::AddScore;
    engine::Routine AddScore(float value) override;

private:
    engine::GameObject* CurrentCar();
    void ShootParticle(const glm::vec3& position);

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _airToken, _powerToken, _partToken;
    Common::WheelOffGround _wheelState = Common::WheelOffGround::None;
    float maxHeight = 0.0f;    // metres, world y
    bool partFixCollected = false;
    engine::Ref<engine::GameObject> _currentCar;
};

}  // namespace Tarnwick::UI
