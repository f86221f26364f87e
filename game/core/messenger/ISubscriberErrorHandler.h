#pragma once
// Told about every receiver that failed during a publication, after the failure has been
// sent to the crash-report log. Runs on the publishing thread; may be called from several
// threads at once when messages are published concurrently.

#include <exception>

#include "game/core/messenger/IGameMessage.h"

namespace GameMessenger::Interfaces {

class ISubscriberErrorHandler {
public:
    virtual ~ISubscriberErrorHandler() = default;

    // `error` is the exception the receiver (or its proxy) threw, never null.
    virtual void Handle(const IGameMessage& message, std::exception_ptr error) = 0;
};

}  // namespace GameMessenger::Interfaces
