#pragma once
// Shows the live drift counter while the wheels slide: the first Start opens a counter
// (a copy of the DriftTimeText template under this object's canvas); End, a speed of
// 5 km/h or less, or a repair power-up start a 0.5 s removal cool-down that a new Start
// cancels. Removing the counter makes it add its points. The car's death removes it at
// once; after that drift values are ignored. Several wheels report independently: a
// run of equal values counts once.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "game/core/Common.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/DriftMessageSimple.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messages/SpeedMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/TrickTextBase.h"

namespace Tarnwick::UI::Tricks {

class DriftTimeTextViewer
    : public TrickTextBase,
      public GameMessenger::Interfaces::IGameMessageHandler<Messages::DriftMessageSimple>,
      public GameMessenger::Interfaces::IGameMessageHandler<Messages::SpeedMessage>,
      public GameMessenger::Interfaces::IGameMessageHandler<Messages::PowerUpMessage>,
      public GameMessenger::Interfaces::IGameMessageHandler<Messages::BodyPartKillMessage> {
public:
    // Speed at or below which a slide counts as over, km/h.
    static constexpr int StopSpeed = 5;

    // The counter template; a DriftTimeText sits on a grandchild of its root.
    engine::Template DriftTimeText;

    void handleGameMessage(const Messages::DriftMessageSimple& message) override;
    void handleGameMessage(const Messages::SpeedMessage& message) override;
    void handleGameMessage(const Messages::PowerUpMessage& message) override;
    void handleGameMessage(const Messages::BodyPartKillMessage& message) override;

    using TrickTextBase::Remove;
    // Makes the counter on screen add its points and play its removal; waits one frame.
    engine::Routine Remove() override;

    void Start() override;
    void OnDestroy() override;

    // The counter on screen, or nullptr.
    engine::GameObject* counter() const { return textInstance.Get(); }

private:
    void HandleDrift(Common::Drift value);

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token, _tokenSpeed, _tokenPowerUp, _killToken;
    engine::Ref<engine::GameObject> textInstance;
    Common::Drift lastMessage = Common::Drift::None;
};

}  // namespace Tarnwick::UI::Tricks
