#pragma once
// Implemented by a component for each message type it reacts to; the component subscribes
// this method (bound to itself) and keeps the returned token to unsubscribe when destroyed.

namespace GameMessenger::Interfaces {

template <class TMessage>
class IGameMessageHandler {
public:
    virtual ~IGameMessageHandler() = default;

    virtual void handleGameMessage(const TMessage& message) = 0;
};

}  // namespace GameMessenger::Interfaces
