// How much freed memory the heap keeps for the next paint.
#pragma once

// A software renderer builds each frame's scene in many small blocks and frees them all when the
// frame is done. By default the heap hands those pages back to the kernel after every paint and
// has them faulted in and zeroed again on the next, which on a dense model costs more than the
// drawing. The heap keeps that much free memory at its top instead. Called by every view; the
// first call sets it for the process.
void KeepHeapBetweenPaints();
