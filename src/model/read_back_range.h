// What a reader of an exchange format will build of what a writer wrote, held to the model's
// range rule: a text file keeps six decimals, a DXF text stands at its baseline, and the reader
// takes the document's origin offset off every point, so an element the range check takes may
// read back past the range. Each writer hands the elements it writes here as they are written,
// and refuses to write a file whose reading would be refused.
#pragma once

#include <wx/string.h>

#include "model/placement_range.h"
#include "model/six_decimals.h"

// A point on a circle in the X-Y plane, as the DXF reader places the ends of an ARC or CIRCLE:
// degrees from the x axis, the centre's z kept.
void CirclePointAtDegrees(const double centre[3], double radius, double degrees, double out[3]);

// Whether a point a reader stores so, seen with the origin offset added, is one the range check
// takes: the rule for a point of a drawing that no group places.
bool SeenInModelRange(const double stored[3], const double offset[3]);

class DxfOcs;

class ReadBackRange {
public:
    // The file is judged as Open reads it in this session, under offset, the document's origin
    // offset that only New resets, and as it reads after New, under none. zero is how the writer
    // writes a value that rounds to zero.
    explicit ReadBackRange(const double offset[3], ZeroSign zero = ZeroSign::kKept);

    // A point of a line or face as written.
    void Point(const double written[3]);
    // An arc as written by its centre, start and end, which the reader builds in the X-Y plane.
    void Arc(const double centre[3], const double start[3], const double end[3]);
    // An arc as DXF writes it: its centre, radius and the angles of its ends in degrees, from
    // which the reader places the ends (CirclePointAtDegrees). A circle has both at 0.
    void ArcAtDegrees(const double centre[3], double radius, double startAt, double endAt);
    // A DXF ARC or CIRCLE written in an object coordinate system other than the world: its centre
    // there, radius and the angles of its ends in degrees about the OCS Z axis. The reader places
    // the ends there and turns all into the world; along an axis the arc is built in that axis
    // plane, along none as the segments the view draws of it.
    void OcsArc(const DxfOcs& ocs, const double centre[3], double radius, double startAt, double endAt,
                bool circle);
    // A text as written, which a reader lays out at the point read with the style it will have;
    // ocs, when given, is the object coordinate system the point is written in.
    void Text(const wxString& text, const double at[3], double height, double angle, const wxString& style,
              const DxfOcs* ocs = nullptr);

    // The first thing the reader's range check would refuse; kNone when it takes all.
    RangeFault Fault() const { return fault_; }

private:
    void Note(RangeFault fault) {
        if (fault_ == RangeFault::kNone) fault_ = fault;
    }
    void Read(const double written[3], double out[3]) const;
    // Whether the range check takes a point stored so and seen with o added; notes it if not.
    bool Takes(const double stored[3], const double o[3]);
    // The point read under offset o as the reader stores it, less o, and whether it is taken.
    bool Stored(const double read[3], const double o[3], double out[3]);
    // An arc from its points as the reader stores them, in the plane of that normal axis.
    void StoredArc(const double centre[3], const double start[3], const double end[3], int plane = 2);

    double offsets_[2][3];
    int offsetCount_ = 1;
    bool quiet_ = true;
    ZeroSign zero_;
    RangeFault fault_ = RangeFault::kNone;
};
