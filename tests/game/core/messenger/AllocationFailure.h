#pragma once
// Makes the next heap allocation through operator new on the current thread throw
// std::bad_alloc, once, while an instance is alive. Fed by the test program's
// replacement of the global operator new.

namespace HubTests {

class AllocationFailure {
public:
    AllocationFailure();
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

    // True once the armed allocation has failed.
    bool Happened() const;
};

}  // namespace HubTests
