#pragma once
// State shared by the animated properties of one clip bound to one object. Properties
// that are parts of one value (the three Euler angles of a rotation) keep that value
// here, so each axis can be keyed alone without reading the others back from the
// object (a rotation read back as Euler angles may come out as another, equal triple).

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class BindingContext {
public:
    // The value stored under `key`, made with `make()` on first use.
    template <class T, class Make>
    std::shared_ptr<T> Shared(const std::string& key, Make&& make) {
        auto it = _shared.find(key);
        if (it != _shared.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> value = make();
        _shared.emplace(key, value);
        return value;
    }

private:
    std::unordered_map<std::string, std::shared_ptr<void>> _shared;
};

}  // namespace engine
