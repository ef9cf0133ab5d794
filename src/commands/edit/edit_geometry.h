// Small geometry shared by the editing commands: in-plane coordinates, the tolerances at which a
// crossing counts as an end, and the filtering of selection lists before a kernel reads them.
#pragma once

#include <cmath>

#include "model/plane_axes.h"
#include "model/records.h"
#include "model/vertex_coords.h"

namespace edit_geometry {

// A crossing this close to an end (as a line parameter or in radians) is the end: points put on
// an edge by the nearest snap come out a rounding step off it.
constexpr double kEndTolerance = 1e-9;
constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kPi = 3.141592653589793;

inline double U(const Vertex& v, const PlaneAxes& ax) { return vertex_coords::Get(v, ax.u); }
inline double V(const Vertex& v, const PlaneAxes& ax) { return vertex_coords::Get(v, ax.v); }
inline double W(const Vertex& v, const PlaneAxes& ax) { return vertex_coords::Get(v, ax.w); }

inline bool IsFinite(const double p[3]) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

// A point from in-plane coordinates and a level along the normal.
inline void FromPlane(double out[3], const PlaneAxes& ax, double u, double v, double w) {
    out[ax.u] = u;
    out[ax.v] = v;
    out[ax.w] = w;
}

inline double Distance3(const double a[3], const double b[3]) {
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Two directions are parallel when their cross product is negligible beside their lengths; a
// line and its own offset copy give a determinant of a rounding step, not 0.
inline bool IsParallel(double det, double u1, double v1, double u2, double v2) {
    return std::fabs(det) <= 1e-12 * std::hypot(u1, v1) * std::hypot(u2, v2);
}

// Whether the angle (about an arc's centre) lies within the sweep a0..a1, ends included.
inline bool WithinSweep(double theta, double a0, double a1) {
    if (theta < a0 - kEndTolerance) theta += kTwoPi;
    return theta <= a1 + kEndTolerance;
}

// The entries of a list that are positions in a table of count elements, in list order.
inline IndexArray ValidEntries(const IndexArray& list, int count) {
    IndexArray out;
    out.reserve(list.size());
    for (int pos : list)
        if (pos >= 0 && pos < count) out.push_back(pos);
    return out;
}

}  // namespace edit_geometry
