// Counts heap allocations so benchmarks can report allocations per iteration: operator new and
// the C allocator (libraries such as the number formatter call malloc directly).
#include "alloc_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gAllocs{0};
}

// glibc lets a program replace malloc; the replacements forward to its own allocator, so memory
// from either side may be freed by the other. Sanitizer builds keep their own interceptors.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(align, n);
}
void free(void* p) {
    __libc_free(p);
}
}
#define PV_COUNTS_MALLOC 1
#endif

long long bench::AllocationCount() {
    return gAllocs.load(std::memory_order_relaxed);
}

void* operator new(std::size_t n) {
#ifndef PV_COUNTS_MALLOC
    gAllocs.fetch_add(1, std::memory_order_relaxed);
#endif
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
