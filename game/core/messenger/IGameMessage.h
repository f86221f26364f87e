#pragma once
// What every message on the hub is: something published by a scene object. The hub
// only needs the message to be polymorphic so that subscriptions can test its run-time
// type; the sender is informational.

namespace engine {
class Object;
}

namespace GameMessenger::Interfaces {

class IGameMessage {
public:
    virtual ~IGameMessage() = default;

    // The object that published the message while it still exists; nullptr once it has
    // been destroyed (or when no sender is held).
    virtual const engine::Object* Sender() const = 0;

protected:
    IGameMessage() = default;
    IGameMessage(const IGameMessage&) = default;
    IGameMessage& operator=(const IGameMessage&) = default;
};

}  // namespace GameMessenger::Interfaces
