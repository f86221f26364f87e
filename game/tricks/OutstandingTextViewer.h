#pragma once
// Raises the outstanding banner for roll and loop announcements (texts of type
// DisplayTextMessageRight): one banner at a time; while it is on screen further such
// texts do nothing. Any UIMessage takes the banner down (the banner sends one when its
// animation ends).

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "game/core/MonoBase.h"
#include "game/core/messages/DisplayTextMessage.h"
#include "game/core/messages/UIMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"

namespace Tarnwick::UI::Tricks {

class OutstandingTextViewer : public MonoBase,
                              public GameMessenger::Interfaces::IGameMessageHandler<Messages::DisplayTextMessage>,
                              public GameMessenger::Interfaces::IGameMessageHandler<Messages::UIMessage> {
public:
    // The banner template.
    engine::Template OutstandingText;

    void handleGameMessage(const Messages::DisplayTextMessage& message) override;
    void handleGameMessage(const Messages::UIMessage& message) override;
    void ShowText();

    void Start() override;
    void OnDestroy() override;

    // The banner on screen, or nullptr.
    engine::GameObject* banner() const { return textInstance.Get(); }

private:
    engine::Ref<engine::GameObject> textInstance;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token, uitoken;
};

}  // namespace Tarnwick::UI::Tricks
