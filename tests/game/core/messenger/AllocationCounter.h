#pragma once
// Counts heap allocations made through operator new on the current thread while an
// instance is alive. The test program replaces the global operator new to feed it.

#include <cstddef>

namespace HubTests {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;
};

}  // namespace HubTests
