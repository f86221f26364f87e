#pragma once
// The enabled components of one kind (cameras, lights, renderers, particle systems) in
// the order they were enabled, so the render system finds them without walking the
// scene. Components add themselves in OnEnable and leave in OnDisable and their
// destructor, so the list never holds a dead pointer.

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class ComponentList {
public:
    void Add(T* item) {
        if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end()) _items.erase(it);
    }
    const std::vector<T*>& items() const { return _items; }

private:
    std::vector<T*> _items;
};

}  // namespace engine
