// The element lists the editing kernels take: table positions, one list per kind.
#pragma once

#include "model/records.h"

// Calls visit with each listed position that lies within a table of count elements.
template <typename Visit>
void ForEachListed(const IndexArray& list, int count, Visit visit) {
    for (int pos : list)
        if (pos >= 0 && pos < count) visit(pos);
}

// True when every list is absent, or when each holds as many entries as the group has elements
// of its kind (compared by count only): the kernels then work on the whole group.
inline bool CoversWholeGroup(const IndexArray* lines, const IndexArray* triangles, const IndexArray* texts,
                             const IndexArray* arcs, int lineCount, int triangleCount, int textCount,
                             int arcCount) {
    if (!lines && !triangles && !texts && !arcs) return true;
    if (!lines || !triangles || !texts || !arcs) return false;
    return static_cast<int>(lines->size()) == lineCount && static_cast<int>(triangles->size()) == triangleCount &&
           static_cast<int>(texts->size()) == textCount && static_cast<int>(arcs->size()) == arcCount;
}
