#pragma once
// Base of every message class: remembers who published the message without keeping the
// sender alive, so a message can outlive its sender safely.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/messenger/IGameMessage.h"

namespace GameMessenger {

class GameMessageBase : public Interfaces::IGameMessage {
public:
    // The sender while it still exists; nullptr once it has been destroyed.
    const engine::Object* Sender() const override;

protected:
    // Throws std::invalid_argument("sender") for nullptr.
    explicit GameMessageBase(const engine::Object* sender);
    GameMessageBase(const GameMessageBase&) = default;
    GameMessageBase& operator=(const GameMessageBase&) = default;

private:
    engine::Ref<const engine::Object> _Sender;
};

}  // namespace GameMessenger
