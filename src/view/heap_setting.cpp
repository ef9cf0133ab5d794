// When the heap keeps freed memory and when it hands it back: kept from the view's first paint on,
// handed back when a model is closed and no model as large takes its place, and in the heaps of
// the threads that read a closed model once the next one is painted.
#include "view/heap_setting.h"

#include <malloc.h>
#include <wx/app.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Enough for the scene of some millions of strokes.
constexpr int kKeptFreeBytes = 512 * 1024 * 1024;
// The highest threshold glibc would raise itself to for blocks served by their own mapping.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
// A model this many times smaller than the closed one leaves most of its pages unused.
constexpr std::size_t kMuchSmaller = 4;
// glibc's own trim threshold, for the time a model is freed outside a read.
constexpr int kGlibcTrimThreshold = 128 * 1024;
// More heaps than a read fills on threads of its own at once.
constexpr int kThreadHeaps = 8;
// A freed block this large makes glibc look at the top of its heap.
constexpr std::size_t kTrimmingBlock = 256 * 1024;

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

// The heaps of threads that ended keep what lies freed at their top, which a trim leaves alone:
// glibc hands it back only when a block of that heap is freed under the trim threshold. Threads
// started now take those heaps, one each, and each frees a block of its own under glibc's
// threshold. The paints allocate on the window's thread, whose heap this leaves as it is.
void TrimThreadHeaps() {
    // A read under way reuses those heaps; they go back after the paint of what it read.
    if (!Kept || Reading > 0) return;
    mallopt(M_TRIM_THRESHOLD, kGlibcTrimThreshold);
    std::mutex mutex;
    std::condition_variable changed;
    int taken = 0;
    int releasedFrom = kThreadHeaps;
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreadHeaps; ++i) {
        try {
            threads.emplace_back([&, i] {
                // Held in a volatile, or the compiler drops the block freed unused.
                void* volatile block = std::malloc(kTrimmingBlock);
                std::unique_lock<std::mutex> lock(mutex);
                ++taken;
                changed.notify_all();
                changed.wait(lock, [&] { return releasedFrom <= i; });
                lock.unlock();
                std::free(block);
            });
        } catch (const std::system_error&) {
            break;
        }
        // One at a time, each holding its heap until all have taken theirs: the first takes the
        // heap a new thread would take first, and so on.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return taken == static_cast<int>(threads.size()); });
    }
    // Ended in the reverse order, each heap goes back to where it was in the list of free heaps,
    // so that the next read's threads take the ones the last read left, and reuse their pages.
    for (int i = static_cast<int>(threads.size()) - 1; i >= 0; --i) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            releasedFrom = i;
        }
        changed.notify_all();
        threads[i].join();
    }
    if (!Lowered) mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}

}  // namespace

void HeapForPaint(std::size_t modelSize) {
    if (Closed) {
        Closed = false;
        if (modelSize * kMuchSmaller <= ClosedSize || modelSize == 0) malloc_trim(0);
        // With nothing to paint this costs no paint; otherwise it waits until this one is done.
        if (modelSize == 0 || !wxTheApp) TrimThreadHeaps();
        else wxTheApp->CallAfter([] { TrimThreadHeaps(); });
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
