// The cursor taken onto a viewport's working plane, and the ortho constraint of clicked points.
#pragma once

#include "model/viewport.h"

struct PlanePoint {
    double p[3] = {0, 0, 0};
    bool valid = false;  // false when the plane is seen edge-on: there is no point
};

// (cx, cy) in pixels from the viewport's left and top edges; the plane passes through level
// along its normal axis. A plane seen edge-on, judged relative to the size of the matrix
// entries so that rounding residue counts as edge-on too, or any non-finite result gives none.
PlanePoint PointOnWorkingPlane(const Viewport& vp, double cx, double cy, double level);

// Keeps the coordinate along the axis (a or b) of the larger difference from ref and sets the
// other to ref's; equal differences keep axis b.
void ClampOrtho(double p[3], const double ref[3], int a, int b);
