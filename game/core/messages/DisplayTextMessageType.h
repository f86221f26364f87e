#pragma once
// How a stunt or warning text is shown.

namespace Tarnwick::Messages {

enum class DisplayTextMessageType : int {
    DisplayTextMessage = 0,       // an ordinary text
    DisplayTextMessageRight = 1,  // also raises the outstanding banner
};

}  // namespace Tarnwick::Messages
