// What a reader of an exchange format will build of what a writer wrote, held to the model's
// range rule: a text file keeps six decimals and a DXF text stands at its baseline, so an element
// the range check takes may read back past the range. Each writer hands the elements it writes
// here as they are written, and refuses to write a file whose reading would be refused.
#pragma once

#include <wx/string.h>

#include "model/placement_range.h"

// A point on a circle in the X-Y plane, as the DXF reader places the ends of an ARC or CIRCLE:
// degrees from the x axis, the centre's z kept.
void CirclePointAtDegrees(const double centre[3], double radius, double degrees, double out[3]);

// The number as the fixed six-decimal text of v reads back.
double SixDecimals(double v);

class ReadBackRange {
public:
    // An arc as a reader builds it from its centre, start and end as read: in the X-Y plane,
    // its radius measured from the centre to the start, as both exchange readers set it.
    void Arc(const double centre[3], const double start[3], const double end[3]);
    // A text as a reader lays it out at the point read, with the style it will have.
    void Text(const wxString& text, const double at[3], double height, double angle, const wxString& style);

    // The first thing the reader's range check would refuse; kNone when it takes all.
    RangeFault Fault() const { return fault_; }

private:
    void Note(RangeFault fault) {
        if (fault_ == RangeFault::kNone) fault_ = fault;
    }

    RangeFault fault_ = RangeFault::kNone;
};
