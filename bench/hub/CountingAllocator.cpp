/*
 * Each OnAllocation call adds one to a shared running total, which callers read twice and
 * subtract.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/support/ReplacedOperatorNew.h"

namespace {

// Constant-initialized, so no later dynamic initialization resets counts made by static
// constructors.
std::atomic<std::size_t> g_allocations{0};

}  // namespace

void testsupport::OnAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

namespace HubBench {

std::size_t AllocationsSoFar() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace HubBench
