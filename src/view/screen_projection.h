// Where a model point lands in a viewport's pixels under the orthographic projection: the measure
// shared by picking, object snap, grips and window selection.
#pragma once

#include "model/matrix.h"
#include "model/records.h"
#include "model/viewport.h"

struct ScreenPoint {
    double x = 0;      // pixels from the viewport's left edge
    double y = 0;      // pixels from the viewport's bottom edge
    double depth = 0;  // window depth, 0 near to 1 far
};

// No perspective division: the projection is always orthographic.
inline ScreenPoint ProjectToScreen(const double a[16], const Viewport& vp, double px, double py,
                                   double pz) {
    ScreenPoint s;
    s.x = vp.RectWidth * (a[0] * px + a[4] * py + a[8] * pz + a[12] + 1) / 2;
    s.y = vp.RectHeight * (a[1] * px + a[5] * py + a[9] * pz + a[13] + 1) / 2;
    s.depth = (a[2] * px + a[6] * py + a[10] * pz + a[14] + 1) / 2;
    return s;
}

inline ScreenPoint ProjectToScreen(const double a[16], const Viewport& vp, const double p[3]) {
    return ProjectToScreen(a, vp, p[0], p[1], p[2]);
}

inline ScreenPoint ProjectToScreen(const double a[16], const Viewport& vp, const Vertex& v) {
    return ProjectToScreen(a, vp, v.x, v.y, v.z);
}

// The viewport's projection times its view matrix.
inline void ViewProjection(const Viewport& vp, double out[16]) {
    Mat4Multiply(vp.ProjectionMatrix, vp.ViewMatrix, out);
}
