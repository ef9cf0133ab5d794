#include "view/paint_heap.h"

#include <malloc.h>

namespace {

// Enough for the scene of some millions of strokes.
constexpr int kKeptFreeBytes = 512 * 1024 * 1024;
// Fixing the trim stops the heap from raising its own threshold for blocks served by their own
// mapping, which it would otherwise do after the first large block is freed; this is the highest
// it would reach, so that growing arrays are not mapped and faulted in afresh each time.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;

}  // namespace

void KeepHeapBetweenPaints() {
    static const bool kept = mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes) != 0 && mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) != 0;
    (void)kept;
}
