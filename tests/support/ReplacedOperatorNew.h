#pragma once
// A program that links tests/support/ReplacedOperatorNew.cpp gets a global operator new
// and delete on malloc and free that call OnAllocation() before every allocation. The
// program defines OnAllocation: count allocations, or throw std::bad_alloc to make one
// fail.

namespace testsupport {

void OnAllocation();

}  // namespace testsupport
