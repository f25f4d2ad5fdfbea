#pragma once
// Replaces the global allocation functions of a test program with ones that count the allocations made while
// counting is on, so a test can show that a stretch of code stays off the heap.
// Include from exactly one source file of a test executable (the replacements are program-wide definitions).
// Every plain and nothrow form is replaced so that all of them pair with the same malloc/free: AddressSanitizer
// checks that allocation and release functions match.
#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_allocator
{
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

inline void* Alloc(std::size_t size) noexcept
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

// Counts from zero while alive.
struct Scope
{
    Scope()
    {
        allocations = 0;
        counting = true;
    }
    ~Scope() { counting = false; }
    long count() const { return allocations.load(); }
};
} // namespace counting_allocator

// GCC cannot see that the deletes only ever get memory from Alloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (void* p = counting_allocator::Alloc(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = counting_allocator::Alloc(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return counting_allocator::Alloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return counting_allocator::Alloc(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop
