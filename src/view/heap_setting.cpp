// When the heap keeps freed memory and when it hands it back: kept from the view's first paint on,
// handed back when a model is closed and no model as large takes its place.
#include "view/heap_setting.h"

#include <malloc.h>

namespace {

// Enough for the scene of some millions of strokes.
constexpr int kKeptFreeBytes = 512 * 1024 * 1024;
// The highest threshold glibc would raise itself to for blocks served by their own mapping.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
// A model this many times smaller than the closed one leaves most of its pages unused.
constexpr std::size_t kMuchSmaller = 4;
// glibc's own trim threshold, for the time a model is freed outside a read.
constexpr int kGlibcTrimThreshold = 128 * 1024;

bool Kept = false;             // the heap keeps freed memory, for good
std::size_t PaintedSize = 0;   // the size of the model last painted that held anything
std::size_t ClosedSize = 0;    // the size of the closed model, while its pages wait
bool Closed = false;           // a model was closed since the last paint
int Reading = 0;               // reads under way
bool Lowered = false;          // freed memory goes back at once until a model is painted or read

void KeepFreedMemory() {
    if (!Lowered) return;
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    Lowered = false;
}

}  // namespace

void HeapForPaint(std::size_t modelSize) {
    if (Closed) {
        Closed = false;
        if (modelSize * kMuchSmaller <= ClosedSize || modelSize == 0) malloc_trim(0);
    }
    if (modelSize > 0) {
        PaintedSize = modelSize;
        KeepFreedMemory();
    }
    if (!Kept) {
        mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
        Kept = true;
    }
}

void GiveHeapBack() {
    if (!Closed) ClosedSize = PaintedSize;
    Closed = true;
    PaintedSize = 0;
    if (Reading == 0) malloc_trim(0);
}

void HeapForClosing() {
    if (Reading > 0 || !Kept) return;
    mallopt(M_TRIM_THRESHOLD, kGlibcTrimThreshold);
    Lowered = true;
}

HeapForReading::HeapForReading() {
    KeepFreedMemory();
    ++Reading;
}

HeapForReading::~HeapForReading() { --Reading; }
