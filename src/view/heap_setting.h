// How much freed memory the heap keeps: enough for the next paint while a model is painted,
// otherwise what glibc keeps by its own setting.
#pragma once

// A software renderer builds each frame's scene in many small blocks and frees them all when the
// frame is done. By default the heap hands those pages back to the kernel after every paint and
// has them faulted in and zeroed again on the next, which on a dense model costs more than the
// drawing. While a model is painted the heap keeps that much free memory instead; kept for good,
// it would hold whatever a closed model freed, and would raise the peak of reading a file.
//
// Called by the view at every paint, once it has let go of what it kept of the last model, told
// whether the model holds anything. A model keeps freed memory from its first paint on; the paint
// of an empty model sets the heap back and hands its free pages back. Free pages left by a
// GiveHeapBack are handed back here too.
void HeapForPaint(bool modelHoldsAnything);

// The heap set back as glibc sets it and its free pages handed back now, for a model just
// emptied; what the view still holds of it goes at the view's next paint.
void GiveHeapBack();

// For the time of a file read: the heap as glibc sets it, even should something paint meanwhile,
// so that a read peaks no higher than it would with glibc's own setting.
class HeapForReading {
public:
    HeapForReading();
    ~HeapForReading();
    HeapForReading(const HeapForReading&) = delete;
    HeapForReading& operator=(const HeapForReading&) = delete;
};
