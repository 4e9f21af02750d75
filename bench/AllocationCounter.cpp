// Counting allocation functions for the benchmark program. The C library's own allocator does
// the work underneath (its __libc_ entry points), so memory from either side may be freed by
// the other. malloc, calloc and realloc are interposed for the shared libraries too.
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <new>

extern "C" {
// Declared by hand so that the replacements below can reach the real allocator without calling
// themselves.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

// Both counters start from constants, so they are ready for allocations made before main runs.
// This one belongs to its thread and needs no atomic.
thread_local std::uint64_t threadCount = 0;
std::atomic<std::uint64_t> processCount{0};

// Counts requests, not bytes or frees, and a request that fails is counted too. Relaxed order is
// enough because the total guards no other data.
inline void Count()
{
    ++threadCount;
    processCount.fetch_add(1, std::memory_order_relaxed);
}

// Shared by the operator new forms. It calls the __libc_ functions directly, since going through
// malloc below would count each request twice.
void* NewBlock(std::size_t size, std::size_t alignment)
{
    Count();
    // operator new must not return null for size 0, and a null from the allocator would be taken
    // for failure here.
    if (size == 0) size = 1;
    for (;;) {
        // Plain new passes 0 and so takes the malloc path. Where max_align_t is aligned to 16, a
        // request for 64 goes to memalign.
        void* p = alignment > alignof(std::max_align_t) ? __libc_memalign(alignment, size) : __libc_malloc(size);
        if (p) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // A handler that returns may have freed memory, so the loop tries again, without a second
        // count; it may also throw.
        handler();
    }
}

void* NewBlockNoThrow(std::size_t size, std::size_t alignment) noexcept
{
    // Also stops exceptions thrown by the new handler, which would otherwise end the program at
    // the noexcept boundary.
    try {
        return NewBlock(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

namespace alloc_count {

std::uint64_t ThisThread() { return threadCount; }

std::uint64_t Process() { return processCount.load(std::memory_order_relaxed); }

}  // namespace alloc_count

extern "C" {

void* malloc(std::size_t size)
{
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    Count();
    return __libc_calloc(count, size);
}

// One count per call, whether the block grows in place, moves or shrinks.
void* realloc(void* p, std::size_t size)
{
    Count();
    return __libc_realloc(p, size);
}

}  // extern "C"

void* operator new(std::size_t size) { return NewBlock(size, 0); }
void* operator new[](std::size_t size) { return NewBlock(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return NewBlockNoThrow(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return NewBlockNoThrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return NewBlock(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return NewBlock(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return NewBlockNoThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return NewBlockNoThrow(size, static_cast<std::size_t>(a));
}

// Every form of delete can ignore size and alignment, because __libc_free takes blocks from both
// malloc and memalign and does nothing for null.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { __libc_free(p); }
