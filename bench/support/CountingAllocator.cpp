/*
 * Replaces global operator new and delete to keep running totals of the heap in use. The forms of
 * new defined here go through counted and the deletes through uncounted, which adjust the same
 * atomic totals. The peak rises during allocation and falls only when resetPeak sets it to the
 * current total.
 */
#include "bench/support/CountingAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> bytes{0};
std::atomic<long long> blocks{0};
std::atomic<long long> peak{0};

void* counted(std::size_t n) {
    // Asks for at least one byte, since malloc(0) may return null, which would be taken for a
    // failure.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    // Counts the usable size, which can exceed n; uncounted subtracts the same figure, so the
    // total balances.
    const long long now = bytes += static_cast<long long>(malloc_usable_size(p));
    ++blocks;
    long long seen = peak.load();
    // A failed exchange reloads seen, so the loop ends once this peak is stored or another
    // thread's is as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return p;
}

void uncounted(void* p) noexcept {
    if (!p) return;
    // The size must be read before the block is freed.
    bytes -= static_cast<long long>(malloc_usable_size(p));
    --blocks;
    std::free(p);
}

}  // namespace

namespace bench_alloc {

long long liveBytes() {
    return bytes.load();
}
long long liveBlocks() {
    return blocks.load();
}
long long peakBytes() {
    return peak.load();
}
void resetPeak() {
    peak.store(bytes.load());
}

}  // namespace bench_alloc

void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}
