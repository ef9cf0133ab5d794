// Whether elements stay within the range of numbers where a command would put them: the one
// check that every command placing, moving, turning, scaling or copying elements or groups makes
// before it changes anything.
#pragma once

#include <functional>

#include "model/records.h"

class Group;
class GroupStore;

// Where a command puts a point of a group's own frame, still in that frame.
using PointMap = std::function<void(const double in[3], double out[3])>;

// Whether every point of the listed lines, triangles, texts and arcs of g (every element when all
// four lists are null), carried by map (none: left where it is) and then by world (a rigid
// placement, column-major; none: unplaced), is a finite number, and whether every such text, its
// height multiplied by heightFactor, lays out to finite numbers there. Positions outside their
// table are passed over.
bool ElementsStayFinite(const Group& g, const IndexArray* lines, const IndexArray* triangles,
                        const IndexArray* texts, const IndexArray* arcs, const PointMap& map, double heightFactor,
                        const double* world);

// The world placement of g from the local matrices of its chain of parents, touching no group:
// the stored world matrices may still hold a preview.
void WorldPlacementOf(const Group& g, double out[16]);

// The one range check of the whole model: whether every point of drawing (as stored; may be null)
// and of every group of store, placed by its chain of local matrices, is a finite number there,
// every text lays out to finite numbers, and every placement matrix is finite. Every change to the
// model and every file read ends at this check.
bool ModelStaysFinite(const Group* drawing, const GroupStore& store);
