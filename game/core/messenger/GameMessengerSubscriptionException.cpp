/*
 * Builds the exception's what() text once, at construction, by filling the ErrorText pattern, and
 * keeps the type and any inner error beside it for callers.
 */
#include "game/core/messenger/GameMessengerSubscriptionException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace GameMessenger {

namespace {

std::string ReadableTypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter; on failure
    // the pointer is null and nothing is freed.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
}

// Edits text in place; without the placeholder it stays unchanged.
void ReplaceFirst(std::string& text, std::string_view placeholder, const std::string& value) {
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string GameMessengerSubscriptionException::Format(std::type_index messageType, const std::string& reason) {
    std::string text = ErrorText;
    // Reason first: the pattern's {0} comes before it, so a reason that itself contains
    // "{0}" is left as written.
    ReplaceFirst(text, "{1}", reason);
    // For int and the reason "no {0}", text is now "Unable to add subscription for {0} : no {0}";
    // only the first {0} becomes "int".
    ReplaceFirst(text, "{0}", ReadableTypeName(messageType));
    return text;
}

GameMessengerSubscriptionException::GameMessengerSubscriptionException(std::type_index messageType,
                                                                       const std::string& reason)
    : GameMessengerSubscriptionException(messageType, reason, nullptr) {}

// The base is initialised before the members, so Format is static and reads the parameter, not
// _messageType.
GameMessengerSubscriptionException::GameMessengerSubscriptionException(std::type_index messageType,
                                                                       const std::string& reason,
                                                                       std::exception_ptr innerException)
    : std::runtime_error(Format(messageType, reason)), _messageType(messageType), _innerException(innerException) {}

}  // namespace GameMessenger
