#pragma once
// A weak handle to a scene object or component. It never owns what it points to and
// reads as empty once that object has been destroyed, so it is the only safe way to
// keep hold of an object across frames.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Raw()), _life(other.LifeRecord()) {}

    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }

    // The object, or nullptr once it has been destroyed (or was never set).
    T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when the handle was set to an object that has since been destroyed.
    bool Expired() const { return _life && !_life->alive; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // For conversions between handle types; not for dereferencing.
    T* Raw() const { return _ptr; }
    const std::shared_ptr<ObjectLife>& LifeRecord() const { return _life; }

private:
    void Reset(T* object) {
        _ptr = object;
        if (object) {
            _life = static_cast<const Object*>(object)->Life();
        } else {
            _life.reset();
        }
    }

    T* _ptr = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
