// Grips: the characteristic points of the selection, found under the cursor and drawn as points.
#pragma once

#include <functional>

#include "model/arc_intersect.h"
#include "model/records.h"
#include "model/viewport.h"

class Group;
class GroupStore;

struct GripScene {
    Group* current = nullptr;
    GroupStore* store = nullptr;
    int groupEdit = 0;
    int visibilityMask = 15;
    int printPageShown = 0;               // 2: the print window's corners are grips
    double printWindow[4] = {0, 0, 0, 0};  // x0, y0, x1, y1
    const IndexArray* lines = nullptr;
    const IndexArray* triangles = nullptr;
    const IndexArray* texts = nullptr;
    const IndexArray* arcs = nullptr;
    const IndexArray* groups = nullptr;
};

// The grip within the box of half sizes (hw, hh) around the cursor (x, y from the viewport's
// left and top edges) nearest to the viewer; found 0 when there is none. m is the viewport's
// projection times its view matrix.
SnapResult FindGripPoint(const GripScene& scene, int x, int y, int hw, int hh, const Viewport& vp,
                         const double m[16]);

// Every grip point of the listed elements of a group, in drawing order: per line its ends and
// middle; per triangle its corners and the middles of edges 1-2, 2-3 and 1-3 (single
// precision); per text its insertion point and box corners; per arc its centre, start and end.
using GripSink = std::function<void(double x, double y, double z)>;
void EmitSelectionGrips(const Group& g, const IndexArray* lines, const IndexArray* triangles,
                        const IndexArray* texts, const IndexArray* arcs, const GripSink& emit);

// The GL form, inside the caller's GL_POINTS primitive.
void DrawSelection(const Group& g, const IndexArray* lines, const IndexArray* triangles, const IndexArray* texts,
                   const IndexArray* arcs);
