#pragma once
// One event of the advertising SDK: listeners called with the sender and the event's
// arguments, added and removed by receiver and method, as the SDK's events are. Events
// may be raised on any thread. One lock serves every advert event, held while the
// listeners run, so removing a listener (when its receiver goes) waits for a call in
// progress to finish and never meets a half-destroyed receiver; listeners may add or
// remove listeners themselves, and must not wait for the main thread.

#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

namespace engine::ads {

// The lock shared by every AdEvent.
std::recursive_mutex& AdEventLock();

template <class TArgs>
class AdEvent {
public:
    using Listener = std::function<void(const void* sender, const TArgs& args)>;

    // Adds `method` of `receiver`; adding the same pair twice calls it twice.
    template <class R>
    void Add(R* receiver, void (R::*method)(const void*, const TArgs&)) {
        std::lock_guard lock(AdEventLock());
        _entries.push_back({KeyOf(receiver, method), _nextId++, [receiver, method](const void* sender, const TArgs& args) {
                                (receiver->*method)(sender, args);
                            }});
    }
    // Removes one registration of `method` of `receiver`; nothing if there is none.
    template <class R>
    void Remove(R* receiver, void (R::*method)(const void*, const TArgs&)) {
        std::lock_guard lock(AdEventLock());
        const Key key = KeyOf(receiver, method);
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->key == key) {
                _entries.erase(it);
                return;
            }
        }
    }
    void Clear() {
        std::lock_guard lock(AdEventLock());
        _entries.clear();
    }
    int ListenerCount() const {
        std::lock_guard lock(AdEventLock());
        return static_cast<int>(_entries.size());
    }

    // Calls the listeners registered now, in the order added; one removed by an earlier
    // listener of the same call is skipped. Listeners' exceptions propagate to the raiser.
    void Raise(const void* sender, const TArgs& args) {
        std::lock_guard lock(AdEventLock());
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot) {
            if (!Registered(entry.id)) continue;
            entry.call(sender, args);
        }
    }

private:
    struct Key {
        const void* receiver = nullptr;
        std::type_index type = typeid(void);
        std::string method;  // the bytes of the member pointer
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        int id = 0;
        Listener call;
    };

    template <class R, class M>
    static Key KeyOf(R* receiver, M method) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &method, sizeof(M));
        return {receiver, typeid(R), std::move(bytes)};
    }
    bool Registered(int id) const {
        for (const Entry& entry : _entries)
            if (entry.id == id) return true;
        return false;
    }

    std::vector<Entry> _entries;
    int _nextId = 1;
};

// What an ad request asks for; the local provider needs no options.
struct AdRequest {};

// Arguments of the events that carry nothing.
struct AdEventArgs {};

// Why an advert failed to load or to show.
struct AdErrorEventArgs {
    std::string Message;
};

}  // namespace engine::ads
