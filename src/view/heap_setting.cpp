// When the heap keeps the memory a paint frees: only while a model is painted, never during a read.
#include "view/heap_setting.h"

#include <malloc.h>

namespace {

// Enough for the scene of some millions of strokes.
constexpr int kKeptFreeBytes = 512 * 1024 * 1024;
// Fixing the trim stops the heap from raising its own threshold for blocks served by their own
// mapping, which it would otherwise do after the first large block is freed; this is the highest
// it would reach, so that growing arrays are not mapped and faulted in afresh each time.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
// glibc's own values for both, where it starts (once set, it no longer raises them itself).
constexpr int kGlibcThreshold = 128 * 1024;

bool Kept = false;      // the heap keeps freed memory for the next paint
bool TrimDue = false;   // free pages left since the model was emptied
int Reading = 0;        // reads under way

void SetBack() {
    mallopt(M_TRIM_THRESHOLD, kGlibcThreshold);
    mallopt(M_MMAP_THRESHOLD, kGlibcThreshold);
    Kept = false;
}

}  // namespace

void HeapForPaint(bool modelHoldsAnything) {
    if (TrimDue) {
        malloc_trim(0);
        TrimDue = false;
    }
    if (modelHoldsAnything && !Kept && Reading == 0) {
        mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
        Kept = true;
    } else if (!modelHoldsAnything && Kept) {
        SetBack();
        malloc_trim(0);
    }
}

void GiveHeapBack() {
    if (Kept) SetBack();
    malloc_trim(0);
    TrimDue = true;
}

HeapForReading::HeapForReading() {
    ++Reading;
    GiveHeapBack();
}

HeapForReading::~HeapForReading() { --Reading; }
