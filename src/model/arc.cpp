// Arc geometry: angles, radius, placing and moving the defining vertices, and the tessellation
// into CircleSegmentsInUse() segments whatever the sweep.
#include "model/arc.h"

#include <cmath>

#include "model/circle_segments.h"
#include "model/vertex_coords.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// Axis 0 is x, 1 is y, and any other value is z.
double& Coord(Vertex& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
double Coord(const Vertex& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void SetCoords(Vertex& to, const Vertex& from) {
    to.x = from.x;
    to.y = from.y;
    to.z = from.z;
}

}  // namespace

// The squared distance from the centre to start in the plane's two axes. The plane coordinate and
// the end vertex play no part.
double Arc::GetRadius2() const {
    const PlaneAxes ax = AxesOfPlane(plane);
    const double du = Coord(*start, ax.u) - Coord(*centre, ax.u);
    const double dv = Coord(*start, ax.v) - Coord(*centre, ax.v);
    return du * du + dv * dv;
}

double Arc::GetRadius() const { return std::sqrt(GetRadius2()); }

// atan2 gives values in (-π, π]. An end below the start is lifted by 2π, so the end's angle lies
// in [a0, a0 + 2π). For example, a start at about 2.97 and an end at about -2.97 give an end of
// about 3.32, a sweep of about 20°.
double Arc::GetAngle(int which) const {
    const PlaneAxes ax = AxesOfPlane(plane);
    auto angleOf = [&](const Vertex& p) {
        return std::atan2(Coord(p, ax.v) - Coord(*centre, ax.v), Coord(p, ax.u) - Coord(*centre, ax.u));
    };
    const double a0 = angleOf(*start);
    if (which == 1) return a0;
    const double a1 = angleOf(*end);
    return a1 < a0 ? a1 + kTwoPi : a1;
}

void Arc::UpdateAngles() {
    const PlaneAxes ax = AxesOfPlane(plane);
    startAngle = std::atan2(Coord(*start, ax.v) - Coord(*centre, ax.v), Coord(*start, ax.u) - Coord(*centre, ax.u));
    endAngle = std::atan2(Coord(*end, ax.v) - Coord(*centre, ax.v), Coord(*end, ax.u) - Coord(*centre, ax.u));
    // The end angle is never below the start's. Equal angles give a sweep of 0, not 2π.
    if (startAngle > endAngle) endAngle += kTwoPi;
}

void Arc::PointAtAngle(double out[3], double angle) const {
    const PlaneAxes ax = AxesOfPlane(plane);
    const double r = GetRadius();
    out[ax.u] = Coord(*centre, ax.u) + r * std::cos(angle);
    out[ax.v] = Coord(*centre, ax.v) + r * std::sin(angle);
    // The radius is the start's distance, so the point lies on the circle through start.
    out[ax.w] = Coord(*centre, ax.w);
}

// With both angles, both ends are placed. With only startAt, the start is placed and endAt is not
// looked at. With neither, the start is moved to the new radius at its current angle. In both of
// the last two cases, a separate end is then copied onto the start.
void Arc::SetByAngles(double radius, std::optional<double> startAt, std::optional<double> endAt) {
    const PlaneAxes ax = AxesOfPlane(plane);
    auto place = [&](Vertex& p, double a) {
        Coord(p, ax.u) = radius * std::cos(a) + Coord(*centre, ax.u);
        Coord(p, ax.v) = radius * std::sin(a) + Coord(*centre, ax.v);
        Coord(p, ax.w) = Coord(*centre, ax.w);
    };
    if (startAt) {
        place(*start, *startAt);
        if (endAt) {
            place(*end, *endAt);
            return;
        }
    } else {
        place(*start, GetAngle(1));
    }
    if (end != start) SetCoords(*end, *start);
}

void Arc::Translate(const double offset[3]) {
    auto add = [&](Vertex& v) {
        v.x += offset[0];
        v.y += offset[1];
        v.z += offset[2];
    };
    add(*centre);
    add(*start);
    // A circle's shared record is moved only once.
    if (end != start) add(*end);
}

void Arc::ChangePlane(int newPlane) {
    const PlaneAxes from = AxesOfPlane(plane);
    const PlaneAxes to = AxesOfPlane(newPlane);
    const Vertex c = *centre;
    auto carry = [&](Vertex& p) {
        // Each point is read from a copy, because a target axis of the new plane may be a source
        // axis still to be read.
        const Vertex s = p;
        Coord(p, to.u) = Coord(s, from.u) - Coord(c, from.u) + Coord(c, to.u);
        Coord(p, to.v) = Coord(s, from.v) - Coord(c, from.v) + Coord(c, to.v);
        Coord(p, to.w) = Coord(c, to.w);
    };
    carry(*start);
    if (end != start) carry(*end);
    plane = newPlane;
}

void Arc::FlattenToPlane() {
    const int w = AxesOfPlane(plane).w;
    // For a circle, start and end are one record, so this second write repeats the first.
    Coord(*start, w) = Coord(*centre, w);
    Coord(*end, w) = Coord(*centre, w);
}

ArcPoints::ArcPoints(const Arc& arc) {
    // With a missing vertex, count_ stays 0 and no points are given.
    if (!arc.centre || !arc.start || !arc.end) return;
    const PlaneAxes ax = AxesOfPlane(arc.plane);
    const Vertex& c = *arc.centre;
    double a0 = 0, a1 = kTwoPi;
    if (!arc.IsCircle()) {
        a0 = arc.GetAngle(1);
        a1 = std::atan2(Coord(*arc.end, ax.v) - Coord(c, ax.v), Coord(*arc.end, ax.u) - Coord(c, ax.u));
        // The same 2π lift as in GetAngle, applied to the end's atan2.
        if (a0 > a1) a1 += kTwoPi;
    }
    const int n = CircleSegmentsInUse();
    double centre[3], from[3], to[3];
    vertex_coords::ToArray(c, centre);
    vertex_coords::ToArray(*arc.start, from);
    vertex_coords::ToArray(*arc.end, to);
    // The step is the sweep divided by n: with n = 36, a full circle turns by 2π/36, which is 10°,
    // per point.
    Start(centre, from, to, (a1 - a0) / n, n, ax);
}

ArcPoints::ArcPoints(const double centre[3], const double from[3], const double to[3], double step, int n,
                     const PlaneAxes& axes) {
    Start(centre, from, to, step, n, axes);
}

void ArcPoints::Start(const double centre[3], const double from[3], const double to[3], double step, int n,
                      const PlaneAxes& axes) {
    cs_ = std::cos(step);
    sn_ = std::sin(step);
    axes_ = axes;
    for (int k = 0; k < 3; ++k) centre_[k] = centre[k];
    vertex_coords::FromArray(point_, from);
    vertex_coords::FromArray(end_, to);
    // n segments need n + 1 points; a negative n gives none.
    count_ = n < 0 ? 0 : n + 1;
}

const Vertex& ArcPoints::Next() {
    // The first call returns the start unchanged. The last call returns end_ exactly, so
    // accumulated rounding in the turns never leaves a gap at the end.
    if (given_ > 0 && given_ + 1 >= count_) {
        SetCoords(point_, end_);
    } else if (given_ > 0) {
        const double cu = centre_[axes_.u], cv = centre_[axes_.v];
        const double du = Coord(point_, axes_.u) - cu;
        const double dv = Coord(point_, axes_.v) - cv;
        // Turns the offset (du, dv) by the step about the centre, counter-clockwise from u toward
        // v.
        Coord(point_, axes_.u) = cu + (cs_ * du - sn_ * dv);
        Coord(point_, axes_.v) = cs_ * dv + sn_ * du + cv;
        Coord(point_, axes_.w) = centre_[axes_.w];
    }
    ++given_;
    return point_;
}
