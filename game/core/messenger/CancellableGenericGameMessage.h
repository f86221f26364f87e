#pragma once
// A message carrying one value and a way for a receiver to call the operation off
// (the publisher decides what cancelling means).

#include <functional>
#include <stdexcept>
#include <utility>

#include "game/core/messenger/GameMessageBase.h"

namespace GameMessenger {

template <class TContent>
class CancellableGenericGameMessage : public GameMessageBase {
public:
    // Throws std::invalid_argument("sender") for a null sender, then
    // std::invalid_argument("cancelAction") for an empty cancel action.
    CancellableGenericGameMessage(const engine::Object* sender, TContent content, std::function<void()> cancelAction)
        : GameMessageBase(sender), _Cancel(Required(std::move(cancelAction))), _Content(std::move(content)) {}

    const TContent& Content() const { return _Content; }
    // The cancel action; never empty.
    const std::function<void()>& Cancel() const { return _Cancel; }

private:
    static std::function<void()> Required(std::function<void()> cancelAction) {
        if (!cancelAction) throw std::invalid_argument("cancelAction");
        return cancelAction;
    }

    // Declared before the content so the action is checked before the content is taken.
    std::function<void()> _Cancel;
    TContent _Content;
};

}  // namespace GameMessenger
