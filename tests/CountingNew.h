#pragma once
// Replaces the global operator new/delete of the test program that includes this header, so a
// test can count heap allocations while `countNews` is on. Include it from exactly one file per
// test program. Under ASan the program's own operator new still takes precedence over the
// runtime's, and malloc/free stay checked, so the counts hold there too.
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> countNews{false};
std::atomic<long> newCount{0};
}  // namespace

// Out of line so a debugger can stop on a counted allocation.
__attribute__((noinline)) static void CountNew() {
    newCount.fetch_add(1, std::memory_order_relaxed);
}
// GCC cannot see that these replace the global pair and warns about free() on new'd memory.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (countNews.load(std::memory_order_relaxed)) CountNew();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countNews.load(std::memory_order_relaxed)) CountNew();
    return std::malloc(size ? size : 1);
}
// Every form that a replaced delete can receive is replaced too: under ASan a form left to the
// runtime (say nothrow new, used by Mesa's compiler) would be freed here with free() and reported
// as a mismatch.
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
