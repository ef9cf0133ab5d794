// A non-owning reference to one line of a group, with the segment geometry that kernels and
// commands need on existing lines without copying them.
#pragma once

#include "model/records.h"

class LineRef {
public:
    LineRef() = default;
    explicit LineRef(Line* line) : line_(line) {}
    ~LineRef() = default;

    Line* Set(Line* line) {
        line_ = line;
        return line_;
    }
    void Clear() { line_ = nullptr; }
    Line* Get() const { return line_; }

    // Distance in 3-D from the second end (end 2) or the first end (any other value) to point.
    double EndDistance(double& out, int end, const double point[3]) const;

    // Crossing with another line when both lie in one plane normal to the axis: 0 with the
    // parameters on this line and on the other in out, -1 otherwise (also for a bad axis).
    int Intersect2D(double out[2], const Line& other, int axis) const;

    // Crossing with the plane a x + b y + c z + d = 0: -1 no end below 0, 0 no crossing to report,
    // 1 end 1 on the positive side, 2 end 2 on the positive side (then point and colour are set).
    int PlaneCrossing(double point[3], float colour[3], const double plane[4]) const;

    // An end turned by (c, s, len) about the axis of mode 0, 1, 2 through the centre, or taken
    // as an offset and placed at the centre for modes 10, 11, 12; other modes leave out alone.
    double* RotateP1(double out[3], const double rotation[3], const double centre[3], int mode) const;
    double* RotateP2(double out[3], const double rotation[3], const double centre[3], int mode) const;

private:
    Line* line_ = nullptr;
};

