// Whether the model stays within the range of numbers where it is seen: the one check that every
// change to the model and every file read ends at.
#pragma once

class Group;
class GroupStore;

// The local placement a group is drawn and saved with: its position and rotation as a matrix
// (standIn is scratch, so no group of the model changes).
void PlacementFromFields(const Group& g, Group& standIn, double out[16]);

// The one range check of the whole model: whether every point of drawing (as stored; may be null)
// and of every group of store, placed by the positions and rotations of its chain of groups, is a
// finite number there, every text lays out to finite numbers and is no longer than the readers
// take (TextLengthFits), and every placement is finite. The points of shifted (a group of the
// store or the drawing) are first moved by shift: group edit keeps the edited group's own
// coordinates less the origin offset set inside it. Every point is then seen with offset (may be
// null) added, the model's origin offset that the screen and every export add. Every arc's radius
// must be a number too. Every change to the model and every file read ends at this check.
bool ModelStaysFinite(const Group* drawing, const GroupStore& store, const Group* shifted = nullptr,
                      const double* shift = nullptr, const double* offset = nullptr);
