#pragma once
// Shows every announced text in turn: each DisplayTextMessage becomes a text panel
// (a copy of the InfoText template under this object's canvas), prepared inactive and
// queued; the panels play strictly one after another, first in first out, the next
// starting in the frame update after the previous one has finished. Nothing is dropped.
// Game state plays no part: a text that arrives after the car has died is still shown.

#include <cstddef>
#include <deque>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "game/core/messages/DisplayTextMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"
#include "game/tricks/IAnimationBase.h"
#include "game/tricks/TrickTextBase.h"

class TextDisplayer : public TrickTextBase,
                      public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::DisplayTextMessage>,
                      public Tarnwick::Interfaces::IAnimationBase {
public:
    // The text panel template; its root carries an InfoText component.
    engine::Template InfoText;

    void handleGameMessage(const Tarnwick::Messages::DisplayTextMessage& message) override;
    void OnAnimationFinished() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // For tests and tools.
    bool isFree() const { return canAddMessage; }
    std::size_t queuedCount() const { return messages.size(); }

private:
    bool canAddMessage = true;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
    std::deque<engine::Ref<engine::GameObject>> messages;  // prepared, inactive panels, oldest first
};
