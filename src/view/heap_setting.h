// How much freed memory the heap keeps: enough for the next paint once a model is painted, and
// when a model is closed, its pages handed back unless the next model's paints will use them.
#pragma once

#include <cstddef>

// A software renderer builds each frame's scene in many small blocks and frees them all when the
// frame is done. By glibc's own setting the heap hands those pages back to the kernel after every
// paint and has them faulted in and zeroed again on the next, which on a dense model costs more
// than the drawing. From the view's first paint on, the heap keeps that much free memory and
// serves blocks up to glibc's own largest threshold itself, for good: set back, glibc would no
// longer raise its threshold for large blocks by itself, and every large array a read or a paint
// grows would be mapped and faulted in afresh. Reads run under it too: under glibc's own setting
// a large read hands pages back and faults them in again as its arrays grow, and is slower.
//
// Called by the view before every paint, with the size of the model it paints (elements and
// groups; 0 for an empty model). The first paint after a model was closed hands the heap's free
// pages back when the model it paints is much smaller than the closed one; a model as large
// reuses them, and handing them back would only have its paint fault them in again. Once that
// paint is done (through the application's queue, or at once for an empty model), the heaps of
// the threads that read the closed model hand back what lies freed at their top: no paint uses
// them, and nothing else would, until the next read.
void HeapForPaint(std::size_t modelSize);

// For a model just emptied: outside a read its free pages are handed back now, and what is freed
// after (the view's and the undo levels' copies) at the next paint. During a read nothing is
// handed back yet: the model read reuses those pages, and its first paint decides as above.
void GiveHeapBack();

// For a model about to be emptied outside a read (New). A read fills the tables of its larger
// models on threads of their own, whose heaps keep what lies freed at their top: glibc hands it
// back only as it is freed, and only below its trim threshold, and a later trim leaves it alone.
// So the threshold is glibc's own until the next model is painted or read.
void HeapForClosing();

// For the time of a file read, so that emptying the model within it leaves its pages to the model
// read.
class HeapForReading {
public:
    HeapForReading();
    ~HeapForReading();
    HeapForReading(const HeapForReading&) = delete;
    HeapForReading& operator=(const HeapForReading&) = delete;
};
