#pragma once
// A number an object is given when it is made, rising in the order objects are made (a
// copy is a new object and gets a new number). Sorting by it repeats from run to run,
// where sorting by address does not: the draw order of equal-depth surfaces, and so the
// picture, must not depend on where the heap put them.

#include <atomic>
#include <cstdint>

namespace engine {

class CreationSerial {
public:
    CreationSerial() : _value(Next()) {}
    CreationSerial(const CreationSerial&) : _value(Next()) {}
    CreationSerial& operator=(const CreationSerial&) { return *this; }  // keeps its own number

    std::uint64_t value() const { return _value; }

private:
    static std::uint64_t Next() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    std::uint64_t _value;
};

}  // namespace engine
