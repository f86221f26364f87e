#pragma once
// The error handler a hub uses when given none: failures of receivers have already gone
// to the crash-report log, so it swallows them.

#include "game/core/messenger/ISubscriberErrorHandler.h"

namespace GameMessenger {

class DefaultSubscriberErrorHandler final : public Interfaces::ISubscriberErrorHandler {
public:
    void Handle(const Interfaces::IGameMessage& message, std::exception_ptr error) override;
};

}  // namespace GameMessenger
