// Arc geometry: angles, radius, placing and moving the defining vertices, and the tessellation
// into GetCircleSegments() segments whatever the sweep.
#include "model/arc.h"

#include <cmath>
#include <cstring>

#include "model/circle_segments.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

double& Coord(Vertex& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
double Coord(const Vertex& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void CopyCoords(const Vertex& v, double out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

bool SameBits(const Vertex& v, const double cached[3]) {
    const double now[3] = {v.x, v.y, v.z};
    return std::memcmp(now, cached, sizeof now) == 0;
}

void SetCoords(Vertex& to, const Vertex& from) {
    to.x = from.x;
    to.y = from.y;
    to.z = from.z;
}

}  // namespace

bool Arc::IsStale() const {
    if (!centre || !start || !end) return false;
    return !SameBits(*centre, cachedCentre) || !SameBits(*start, cachedStart) || !SameBits(*end, cachedEnd);
}

const VertexArray& Arc::Points() {
    if (IsStale()) Update();
    return points;
}

double Arc::GetRadius2() const {
    const PlaneAxes ax = AxesOfPlane(plane);
    const double du = Coord(*start, ax.u) - Coord(*centre, ax.u);
    const double dv = Coord(*start, ax.v) - Coord(*centre, ax.v);
    return du * du + dv * dv;
}

double Arc::GetRadius() const { return std::sqrt(GetRadius2()); }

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
    if (startAngle > endAngle) endAngle += kTwoPi;
}

void Arc::PointAtAngle(double out[3], double angle) const {
    const PlaneAxes ax = AxesOfPlane(plane);
    const double r = GetRadius();
    out[ax.u] = Coord(*centre, ax.u) + r * std::cos(angle);
    out[ax.v] = Coord(*centre, ax.v) + r * std::sin(angle);
    out[ax.w] = Coord(*centre, ax.w);
}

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
    if (end != start) add(*end);
}

void Arc::ChangePlane(int newPlane) {
    const PlaneAxes from = AxesOfPlane(plane);
    const PlaneAxes to = AxesOfPlane(newPlane);
    const Vertex c = *centre;
    auto carry = [&](Vertex& p) {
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
    Coord(*start, w) = Coord(*centre, w);
    Coord(*end, w) = Coord(*centre, w);
}

void Arc::Update() {
    if (!centre || !start || !end) return;
    const PlaneAxes ax = AxesOfPlane(plane);
    double a0 = 0, a1 = kTwoPi;
    if (!IsCircle()) {
        a0 = GetAngle(1);
        a1 = std::atan2(Coord(*end, ax.v) - Coord(*centre, ax.v), Coord(*end, ax.u) - Coord(*centre, ax.u));
        if (a0 > a1) a1 += kTwoPi;
    }
    // Negative counts are raised too: they would ask for a point table of negative size.
    if (GetCircleSegments() < 3) SetCircleSegments(3);
    const int n = GetCircleSegments();
    if (points.GetCount() != n + 1) {
        points.DoEmpty();
        points.Reserve(static_cast<size_t>(n) + 1);
        points.Add(Vertex(), n + 1);
    }
    const double step = (a1 - a0) / n;
    const double cs = std::cos(step), sn = std::sin(step);
    const double cu = Coord(*centre, ax.u), cv = Coord(*centre, ax.v), cw = Coord(*centre, ax.w);
    SetCoords(points[0], *start);
    for (int i = 1; i < n; ++i) {
        const Vertex& prev = points[i - 1];
        const double du = Coord(prev, ax.u) - cu;
        const double dv = Coord(prev, ax.v) - cv;
        Vertex& p = points[i];
        Coord(p, ax.u) = cu + (cs * du - sn * dv);
        Coord(p, ax.v) = cs * dv + sn * du + cv;
        Coord(p, ax.w) = cw;
    }
    SetCoords(points[n], *end);
    CopyCoords(*centre, cachedCentre);
    CopyCoords(*start, cachedStart);
    CopyCoords(*end, cachedEnd);
}
