/*
 * Ends a receiver's failure here, so the publication moves on to the next receiver.
 */
#include "game/core/messenger/DefaultSubscriberErrorHandler.h"

namespace GameMessenger {

void DefaultSubscriberErrorHandler::Handle(const Interfaces::IGameMessage&, std::exception_ptr) {}

}  // namespace GameMessenger
