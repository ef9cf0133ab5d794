// The elements of the current group drawn transformed by the cursor while a move, rotate, scale,
// mirror or stretch waits for its last point.
#pragma once

#include "model/records.h"

class Group;

struct PreviewTransform {
    enum Kind { Move, Rotate, Scale, Mirror };
    Kind kind = Move;
    double vector[3] = {0, 0, 0};     // Move: the displacement
    double reference[3] = {1, 0, 1};  // Rotate: (x, y, len); Mirror: (x, y, x² + y²)
    double centre[3] = {0, 0, 0};     // Rotate and Mirror: the centre; Scale: the base
    int plane = 2;                    // Rotate and Mirror: the working plane's normal axis
    double factor = 1;                // Scale
    int axisMask = 7;                 // Scale: 1 x, 2 y, 4 z

    void Point(const double in[3], double out[3]) const;
    // Rotate and Mirror turn normals with the points; Move and Scale keep them.
    void Normal(const float in[3], float out[3]) const;
};

// Which vertices move: the grip-marked ones, or every vertex of the drawn elements.
enum class PreviewMoving { GripMarked, Every };

inline bool MovesInPreview(const Vertex& v, PreviewMoving moving) {
    return moving == PreviewMoving::Every || v.grip != 0;
}

// Visits the positions of a table: the listed ones in list order, or all of them.
template <typename Visit>
void ForEachListed(int count, const IndexArray* list, Visit visit) {
    if (list) {
        for (int i : *list)
            if (i >= 0 && i < count) visit(i);
    } else {
        for (int i = 0; i < count; ++i) visit(i);
    }
}

// Inside an open GL_LINES: the lines of the state mask (listed ones only when a list is given)
// with their end colours, the moving ends transformed, then the texts and the arcs. One routine
// for every line preview:
// - move (GripMarked): a text moves by D when its insertion point is marked; with lists, a
//   listed text whose insertion point is not marked is not drawn at all;
// - rotate (GripMarked, or Every with lists): a moving text follows its insertion point and
//   turns by the angle atan2(y, x) when it lies in the working plane;
// - scale (GripMarked, or Every with lists): a text whose insertion point is marked is scaled
//   uniformly about it; withSnapLines false leaves the snap lines out;
// - mirror (Every with lists): every listed text is reflected, its mirror flag toggled.
// Arcs draw through their own previews, which follow the grip marks. A rotation or mirror
// reference of length 0 draws nothing.
void DrawLinesPreview(Group& g, int mask, const IndexArray* lines, const IndexArray* texts, const IndexArray* arcs,
                      const PreviewTransform& t, PreviewMoving moving, bool withSnapLines = true);
