/*
 * Rejects a null sender at construction; afterwards a null from Sender() can only mean the sender
 * has been destroyed.
 */
#include "game/core/messenger/GameMessageBase.h"

#include <stdexcept>

namespace GameMessenger {

GameMessageBase::GameMessageBase(const engine::Object* sender) {
    if (sender == nullptr) throw std::invalid_argument("sender");
    _Sender = sender;
}

const engine::Object* GameMessageBase::Sender() const { return _Sender.Get(); }

}  // namespace GameMessenger
