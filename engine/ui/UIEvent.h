#pragma once
// A list of listeners called in the order they were added (a button's onClick, a
// slider's onValueChanged). A listener that throws is reported to the crash-report
// log and the others still run. Listeners added or removed while the event is being
// raised take effect from the next raise.

#include <cstddef>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

namespace engine::ui {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a handle for RemoveListener.
    int AddListener(Listener listener) {
        if (!listener) return 0;
        const int id = ++_nextId;
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = _listeners;
        for (const Entry& entry : snapshot) {
            try {
                entry.listener(args...);
            } catch (...) {
                ReportException(std::current_exception(), "UI event listener");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

}  // namespace engine::ui
