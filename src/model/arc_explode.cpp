// Exploding arcs and circles into the line segments of their tessellation.
#include "model/arc.h"
#include "model/group.h"
#include "model/line_data.h"

void Arc::ExplodeToLines(Group& group, IndexArray& list) {
    for (int pos : list) {
        if (pos < 0 || pos >= group.arcs.GetCount()) continue;
        const Arc& arc = group.arcs[pos];
        LineData data;
        if (arc.colour) {
            data.SetColour1(arc.colour->r, arc.colour->g, arc.colour->b);
            data.SetColour2(arc.colour->r, arc.colour->g, arc.colour->b);
        }
        // The segments are added before any arc goes, so its vertices stay valid while we walk.
        arc.ForEachSegment([&](const Vertex& a, const Vertex& b) {
            data.SetP1(a.x, a.y, a.z);
            data.SetP2(b.x, b.y, b.z);
            group.AddLine(data);
        });
    }
    for (int i = group.arcs.GetCount() - 1; i >= 0; --i)
        if (group.arcAttrs[i].state == 2) group.DeleteArc(i, 0);
    list.clear();
    group.PurgeVertices();
}
