#pragma once
// The hub's shared vocabulary: what counts as a message type, the callables subscribers
// hand in, the filter that accepts everything, and the run-time type test used to decide
// whether a message is for a subscription ("its type is TMessage or derived from it").

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "game/core/messenger/IGameMessage.h"

namespace GameMessenger {

// A class that implements IGameMessage through a public, unambiguous base.
template <class T>
concept GameMessageType = std::is_class_v<T> && std::derived_from<T, Interfaces::IGameMessage>;

template <class TMessage>
using GameMessageAction = std::function<void(const TMessage&)>;
template <class TMessage>
using GameMessageFilter = std::function<bool(const TMessage&)>;

// What weak subscriptions are given: the subscriber owns the callable, the hub only
// observes it.
template <class TMessage>
using SharedGameMessageAction = std::shared_ptr<GameMessageAction<TMessage>>;
template <class TMessage>
using SharedGameMessageFilter = std::shared_ptr<GameMessageFilter<TMessage>>;

// A function object (typically a lambda) that can be called with a TMessage, other than
// the std::function and shared_ptr forms the Subscribe overloads name.
template <class TAction, class TMessage>
concept DirectlyCallableAction =
    std::is_class_v<TAction> && !std::is_same_v<TAction, GameMessageAction<TMessage>> &&
    !std::is_same_v<TAction, SharedGameMessageAction<TMessage>> && std::is_copy_constructible_v<TAction> &&
    std::is_invocable_v<TAction&, const TMessage&>;

// The filter used when a subscriber gives none. One instance per message type, alive for
// the whole program, so a weak subscription never sees it disappear; records recognise it
// by identity and skip calling it.
template <GameMessageType TMessage>
const SharedGameMessageFilter<TMessage>& AcceptAllFilter() {
    static const SharedGameMessageFilter<TMessage> filter =
        std::make_shared<GameMessageFilter<TMessage>>([](const TMessage&) { return true; });
    return filter;
}

// True when a static downcast from IGameMessage to TMessage is allowed (IGameMessage is
// not reached through a virtual base).
template <class TMessage>
inline constexpr bool IsStaticallyDowncastable =
    requires(const Interfaces::IGameMessage* m) { static_cast<const TMessage*>(m); };

// The message as a TMessage when its run-time type is TMessage or derived from it,
// otherwise nullptr.
template <GameMessageType TMessage>
const TMessage* AsGameMessage(const Interfaces::IGameMessage& message) {
    if constexpr (IsStaticallyDowncastable<TMessage>) {
        // Game messages are leaf classes: an exact match avoids walking the class graph.
        if (typeid(message) == typeid(TMessage)) return static_cast<const TMessage*>(&message);
    }
    return dynamic_cast<const TMessage*>(&message);
}

// The message as a TMessage, for a message already known to be one (or derived).
template <GameMessageType TMessage>
const TMessage& KnownGameMessage(const Interfaces::IGameMessage& message) {
    if constexpr (IsStaticallyDowncastable<TMessage>) {
        return static_cast<const TMessage&>(message);
    } else {
        return dynamic_cast<const TMessage&>(message);
    }
}

}  // namespace GameMessenger
