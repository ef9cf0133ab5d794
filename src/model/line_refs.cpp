// Segment geometry on lines held by a group.
#include "model/line_refs.h"

#include <cmath>

#include "model/point_ops.h"

namespace {

// Any index other than 0 or 1 yields z; Intersect2D passes only 0, 1 or 2, as it rejects other
// axes first.
double Coord(const Vertex& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

double LineRef::EndDistance(double& out, int end, const double point[3]) const {
    // Any end other than 2 picks v1. The distance is both stored in out and returned.
    const Vertex& e = end == 2 ? *line_->v2 : *line_->v1;
    const double dx = point[0] - e.x, dy = point[1] - e.y, dz = point[2] - e.z;
    out = std::sqrt(dx * dx + dy * dy + dz * dz);
    return out;
}

int LineRef::Intersect2D(double out[2], const Line& other, int axis) const {
    if (axis < 0 || axis > 2) return -1;
    // In-plane coordinates (u, v) of each axis: 0 (y, z), 1 (z, x), 2 (x, y).
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const Vertex& p1 = *line_->v1;
    const Vertex& p2 = *line_->v2;
    const Vertex& q1 = *other.v1;
    const Vertex& q2 = *other.v2;
    // All four ends must share the axis coordinate exactly, with no tolerance, or there is no
    // crossing.
    const double pn = Coord(p1, axis);
    if (Coord(p2, axis) != pn) return -1;
    if (Coord(q1, axis) != pn || Coord(q2, axis) != pn) return -1;
    const double p1u = Coord(p1, u), p1v = Coord(p1, v), p2u = Coord(p2, u), p2v = Coord(p2, v);
    const double q1u = Coord(q1, u), q1v = Coord(q1, v), q2u = Coord(q2, u), q2v = Coord(q2, v);
    // h is the determinant of p1 + t (p2 - p1) = q1 + s (q2 - q1), solved by Cramer's rule; zero
    // means parallel or degenerate lines.
    const double h = (q1v - q2v) * (p2u - p1u) - (q1u - q2u) * (p2v - p1v);
    if (h == 0) return -1;
    // out[0] is t from v1 (1 at v2), out[1] is s from q1 toward q2, both unclamped, so crossings
    // beyond the segments count. Example: this line (0,0)-(2,0), other (1,-1)-(1,1): h = -4, t =
    // 0.5, s = 0.5.
    out[0] = ((q1u - p1u) * (q1v - q2v) - (q1u - q2u) * (q1v - p1v)) / h;
    out[1] = ((q1v - p1v) * (p2u - p1u) - (q1u - p1u) * (p2v - p1v)) / h;
    return 0;
}

int LineRef::PlaneCrossing(double point[3], float colour[3], const double plane[4]) const {
    const Vertex& e1 = *line_->v1;
    const Vertex& e2 = *line_->v2;
    const double a = plane[0] * e1.x + plane[1] * e1.y + plane[2] * e1.z + plane[3];
    const double b = plane[0] * e2.x + plane[1] * e2.y + plane[2] * e2.z + plane[3];
    // On the -1 and 0 returns point[0] and point[1] keep these signed values of the ends.
    point[0] = a;
    point[1] = b;
    if (a >= 0 && b >= 0) return -1;
    int result;
    // Only strictly opposite signs cross; one end exactly on the plane with the other below falls
    // to 0.
    if (a > 0 && b < 0)
        result = 1;
    else if (a < 0 && b > 0)
        result = 2;
    else
        return 0;
    // e is nonzero because the signs differ, and a / e is the fraction from v1. Example: a = 2, b
    // = -1 gives e = 3 and the point two thirds of the way to v2; the colour uses the same
    // fraction.
    const double e = a - b;
    point[0] = e1.x + a * (e2.x - e1.x) / e;
    point[1] = e1.y + a * (e2.y - e1.y) / e;
    point[2] = e1.z + a * (e2.z - e1.z) / e;
    const Colour& c1 = *line_->c1;
    const Colour& c2 = *line_->c2;
    colour[0] = static_cast<float>(c1.r + a * (c2.r - c1.r) / e);
    colour[1] = static_cast<float>(c1.g + a * (c2.g - c1.g) / e);
    colour[2] = static_cast<float>(c1.b + a * (c2.b - c1.b) / e);
    return result;
}

double* LineRef::RotateP1(double out[3], const double rotation[3], const double centre[3],
                          int mode) const {
    // The end is copied into a local array for point_ops::Rotate; out is returned for chaining.
    const double p[3] = {line_->v1->x, line_->v1->y, line_->v1->z};
    point_ops::Rotate(p, rotation, centre, mode, out);
    return out;
}

double* LineRef::RotateP2(double out[3], const double rotation[3], const double centre[3],
                          int mode) const {
    const double p[3] = {line_->v2->x, line_->v2->y, line_->v2->z};
    point_ops::Rotate(p, rotation, centre, mode, out);
    return out;
}
