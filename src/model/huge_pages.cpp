#include "model/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

void AdviseHugePages(const void* p, size_t bytes) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    // Only advice: where the system has no such pages, the buffer keeps ordinary ones.
    if (p != nullptr && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void PopulateLarge(const void* p, size_t bytes) {
    // Small buffers fault in a page or two anyway; systems without the request ignore it.
    if (p != nullptr && bytes >= kHugePage) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(p) & ~uintptr_t{4095};
        const uintptr_t end = reinterpret_cast<uintptr_t>(p) + bytes;
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
    }
}

void* AllocateLarge(size_t bytes) {
    void* p = nullptr;
    if (bytes < kHugePage) {
        p = std::malloc(bytes == 0 ? 1 : bytes);
    } else {
        const size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        p = std::aligned_alloc(kHugePage, rounded);
        AdviseHugePages(p, rounded);
    }
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
