#pragma once
// The library's error for a subscription that cannot be added. The hub itself never
// raises it; it is there for proxies and hubs built on this library.

#include <exception>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace GameMessenger {

class GameMessengerSubscriptionException : public std::runtime_error {
public:
    // {0} is replaced by the message type's name, {1} by the reason.
    static constexpr const char ErrorText[] = "Unable to add subscription for {0} : {1}";

    GameMessengerSubscriptionException(std::type_index messageType, const std::string& reason);
    GameMessengerSubscriptionException(std::type_index messageType, const std::string& reason,
                                       std::exception_ptr innerException);

    std::type_index MessageType() const { return _messageType; }
    // The error that caused this one, or null.
    std::exception_ptr InnerException() const { return _innerException; }

    // ErrorText with the (demangled) type name and the reason filled in.
    static std::string Format(std::type_index messageType, const std::string& reason);

private:
    std::type_index _messageType;
    std::exception_ptr _innerException;
};

}  // namespace GameMessenger
