#pragma once
// Requests to the interface.

namespace Tarnwick::Messages {

enum class UIMessageType : int {
    None = 0,
    RemoveOutstanding = 1,  // take down the outstanding banner
};

}  // namespace Tarnwick::Messages
