// The test program's global operator new and delete: plain malloc and free, plus the
// per-thread hooks behind AllocationCounter and AllocationFailure.

#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "AllocationFailure.h"

namespace {

thread_local bool t_counting = false;
thread_local std::size_t t_allocations = 0;
thread_local bool t_failNext = false;
thread_local bool t_failed = false;

void CountOrFail() {
    if (t_failNext) {
        t_failNext = false;
        t_failed = true;
        throw std::bad_alloc();
    }
    if (t_counting) ++t_allocations;
}

void* Allocate(std::size_t size) {
    CountOrFail();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    CountOrFail();
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace HubTests {

AllocationCounter::AllocationCounter() {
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

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
