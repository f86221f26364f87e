// The per-thread hooks behind AllocationCounter and AllocationFailure, fed by the
// program's replaced operator new (tests/support/ReplacedOperatorNew.cpp).

#include <cstdlib>
#include <new>

#include "tests/support/ReplacedOperatorNew.h"

#include "AllocationCounter.h"
#include "AllocationFailure.h"

namespace {

thread_local bool t_counting = false;
thread_local std::size_t t_allocations = 0;
thread_local bool t_failNext = false;
thread_local bool t_failed = false;

}  // namespace

// The flag is cleared before the throw, so one armed failure hits one allocation and allocations
// made while handling it succeed. The failed request leaves before the counter and is not counted.
void testsupport::OnAllocation() {
    if (t_failNext) {
        t_failNext = false;
        t_failed = true;
        throw std::bad_alloc();
    }
    if (t_counting) ++t_allocations;
}

namespace HubTests {

AllocationCounter::AllocationCounter() {
    // The total belongs to the thread, not the object: a second counter on the same thread
    // restarts it, and the first one destroyed stops counting for both.
    t_allocations = 0;
    t_counting = true;
}

AllocationCounter::~AllocationCounter() { t_counting = false; }

std::size_t AllocationCounter::Count() const { return t_allocations; }

AllocationFailure::AllocationFailure() {
    t_failed = false;
    t_failNext = true;
}

AllocationFailure::~AllocationFailure() { t_failNext = false; }

bool AllocationFailure::Happened() const { return t_failed; }

}  // namespace HubTests
