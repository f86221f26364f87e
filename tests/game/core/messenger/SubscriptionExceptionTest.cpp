/*
 * Checks that the exception builds its message from a fixed pattern, a readable type name and a
 * reason, and that it keeps the type and an optional inner error for the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/core/messenger/GameMessengerSubscriptionException.h"

namespace {

using GameMessenger::GameMessengerSubscriptionException;

TEST(GameMessengerSubscriptionException, FillsTheFixedTextWithTypeAndReason) {
    EXPECT_STREQ(GameMessengerSubscriptionException::ErrorText, "Unable to add subscription for {0} : {1}");
    // The reason contains a placeholder itself. It must come out unchanged, so text already filled
    // in may not be searched for placeholders again.
    const GameMessengerSubscriptionException error(typeid(std::string), "reason with {0} in it");
    EXPECT_EQ(std::string(error.what()),
              "Unable to add subscription for std::__cxx11::basic_string<char, std::char_traits<char>, "
              "std::allocator<char> > : reason with {0} in it");
    EXPECT_EQ(error.MessageType(), typeid(std::string));
    EXPECT_EQ(error.InnerException(), nullptr);
}

TEST(GameMessengerSubscriptionException, KeepsTheInnerError) {
    const GameMessengerSubscriptionException error(typeid(int), "no room",
                                                   std::make_exception_ptr(std::length_error("full")));
    EXPECT_STREQ(error.what(), "Unable to add subscription for int : no room");
    try {
        // An exception_ptr cannot be inspected directly; rethrowing it is how its type and text
        // are reached.
        std::rethrow_exception(error.InnerException());
    } catch (const std::length_error& inner) {
        EXPECT_STREQ(inner.what(), "full");
    }
}

}  // namespace
