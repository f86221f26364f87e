#pragma once
// A message carrying one value. Every game message is a subclass with a fixed content
// type, declared as
//   class SpeedMessage : public GameMessenger::GenericGameMessage<int> {
//   public: using GenericGameMessage::GenericGameMessage; };

#include <utility>

#include "game/core/messenger/GameMessageBase.h"

namespace GameMessenger {

template <class TContent>
class GenericGameMessage : public GameMessageBase {
public:
    // Throws std::invalid_argument("sender") for a null sender.
    GenericGameMessage(const engine::Object* sender, TContent content)
        : GameMessageBase(sender), _Content(std::move(content)) {}

    const TContent& Content() const { return _Content; }
    void SetContent(TContent content) { _Content = std::move(content); }

private:
    TContent _Content;
};

}  // namespace GameMessenger
