#pragma once
// Lends the calling thread a reusable list for one publication. Publications nest (a
// receiver or a filter may publish again), so each nesting depth has its own list; the
// lists keep their capacity, which is what lets Publish run without allocating once a
// thread has published at that depth before.

#include <cstddef>
#include <memory>
#include <vector>

namespace GameMessenger::Detail {

template <class T>
class DeliveryBuffer {
public:
    DeliveryBuffer() : _pool(Pool()) {
        if (_pool.lists.size() == _pool.depth) _pool.lists.push_back(std::make_unique<std::vector<T>>());
        _items = _pool.lists[_pool.depth].get();
        ++_pool.depth;
    }
    ~DeliveryBuffer() {
        _items->clear();
        --_pool.depth;
    }
    DeliveryBuffer(const DeliveryBuffer&) = delete;
    DeliveryBuffer& operator=(const DeliveryBuffer&) = delete;

    std::vector<T>& Items() { return *_items; }

private:
    struct ThreadPool {
        std::vector<std::unique_ptr<std::vector<T>>> lists;  // one per depth; stable addresses
        std::size_t depth = 0;                               // lists in use on this thread
    };
    static ThreadPool& Pool() {
        thread_local ThreadPool pool;
        return pool;
    }

    ThreadPool& _pool;
    std::vector<T>* _items = nullptr;
};

}  // namespace GameMessenger::Detail
