#pragma once
// A stunt or warning text to show, and how to show it. Built empty; the publisher fills
// in both fields.

#include <string>

#include "game/core/messages/DisplayTextMessageType.h"

namespace Tarnwick::Messages {

class DisplayTextMessageContent {
public:
    DisplayTextMessageType type = DisplayTextMessageType::DisplayTextMessage;
    std::string message;  // the text to show
};

}  // namespace Tarnwick::Messages
