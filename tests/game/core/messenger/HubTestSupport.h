#pragma once
// Message types, a sender and small helpers shared by the hub's tests.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace HubTests {

class TestSender : public engine::Object {};

class SpeedMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

class TextMessage : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

class BaseMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

class DerivedMessage : public BaseMessage {
public:
    using BaseMessage::BaseMessage;
};

// A flag one thread raises and another waits for, with a bounded wait so a broken test
// fails instead of hanging.
class Signal {
public:
    // Notifies while holding the mutex: the waiter may destroy the signal as soon as it
    // sees the flag, so nothing may touch it after the mutex is released.
    void Raise() {
        std::lock_guard lock(_mutex);
        _raised = true;
        _changed.notify_all();
    }
    bool WaitFor(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [this] { return _raised; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _raised = false;
};

}  // namespace HubTests
