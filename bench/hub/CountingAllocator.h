#pragma once
// Heap allocations made through operator new since start-up, on every thread. The
// benchmark program replaces the global operator new to count them.

#include <cstddef>

namespace HubBench {

std::size_t AllocationsSoFar();

}  // namespace HubBench
