// Whether the model stays within the range of numbers where it is seen: the one check that every
// change to the model and every file read ends at.
#pragma once

#include <wx/string.h>

class Arc;
class Group;
class GroupStore;

// What the range check found first: the kind of number that left the model's range.
enum class RangeFault {
    kNone,
    kPoint,       // a point, as stored or where it is seen
    kPlacement,   // a group's position, rotation or placement along its chain, or the origin offset
    kArcRadius,   // an arc's radius past kMaxArcRadius
    kText,        // a text whose layout leaves the range
    kTextLength,  // a text longer than the readers take
    kNormal,      // a normal, colour, texture coordinate or alpha that is no number
    kCamera,      // a camera's lens values (field of view, near, far, separation)
};

// What the fault is, translated, as a reason a refusal gives: "a point out of the range of
// numbers".
wxString RangeFaultReason(RangeFault fault);

// Whether an arc's radius, as the arc measures it from its centre to its start (Arc::GetRadius2),
// is within kMaxArcRadius: the rule the range check and the writers' look at what a reader
// builds both hold arcs to.
bool ArcRadiusInRange(const Arc& arc);
// The same rule for the square of a radius measured in an arc's plane.
bool ArcRadius2InRange(double radius2);

// The one range check of the whole model (model_range.h): whether every point of drawing (as
// stored; may be null) and of every group of store lies within the range where it is stored,
// placed as every writer and the view place it (WorldPlacement), and seen there with the origin
// offset added, every text lays
// out within the range and is no longer than the readers take (TextLengthFits), every arc's
// radius is within kMaxArcRadius, every placement is in range and every normal, colour, texture
// coordinate, alpha and camera lens value is a number. The points of shifted (a group of the
// store or the drawing) are first moved by shift: group edit keeps the edited group's own
// coordinates less the origin offset set inside it. Every point is then seen with offset (may be
// null) added, the model's origin offset that the screen and every export add. Every change to
// the model and every file read ends at this check; a reader passes the origin offset the model
// will have once it is read.
RangeFault ModelRangeFault(const Group* drawing, const GroupStore& store, const Group* shifted = nullptr,
                           const double* shift = nullptr, const double* offset = nullptr);

// Whether ModelRangeFault finds nothing.
bool ModelStaysFinite(const Group* drawing, const GroupStore& store, const Group* shifted = nullptr,
                      const double* shift = nullptr, const double* offset = nullptr);
