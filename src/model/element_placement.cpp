// A rigid placement applied to points, normals and the frames of arcs and texts.
#include "model/element_placement.h"

#include <algorithm>
#include <cmath>

#include "model/arc.h"
#include "model/plane_axes.h"
#include "model/read_back_range.h"

namespace {

// A turned normal whose other components stay within this of 0 lies along its axis: turns made
// of exact quarter turns leave no more than rounding there.
constexpr double kAxisTolerance = 1e-9;

// The sign of the axis a text frame's normal (u x v) points along: the Z-X frame is the one
// turned the other way.
int FrameSign(int plane) { return plane == 1 ? -1 : 1; }

}  // namespace

double DegreesOf(double a, double b) {
    if (b == 0) return a < 0 ? 180 : 0;
    if (a == 0) return b > 0 ? 90 : 270;
    const double d = std::atan2(b, a) * 180 / M_PI;
    return d < 0 ? d + 360 : d;
}

ElementPlacement::ElementPlacement(const double m[16]) { std::copy(m, m + 16, m_); }

void ElementPlacement::Point(const double in[3], double out[3]) const {
    const double x = in[0], y = in[1], z = in[2];
    for (int r = 0; r < 3; ++r) out[r] = m_[r] * x + m_[4 + r] * y + m_[8 + r] * z + m_[12 + r];
}

void ElementPlacement::Direction(const float in[3], float out[3]) const {
    const double x = in[0], y = in[1], z = in[2];
    for (int r = 0; r < 3; ++r) out[r] = static_cast<float>(m_[r] * x + m_[4 + r] * y + m_[8 + r] * z);
}

int ElementPlacement::NormalAxis(int plane, int& sign, bool& aligned) const {
    const double* n = m_ + 4 * AxesOfPlane(plane).w;  // the column the normal axis turns to
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(n[i]) > std::fabs(n[k])) k = i;
    sign = n[k] < 0 ? -1 : 1;
    aligned = true;
    for (int i = 0; i < 3; ++i)
        if (i != k && !(std::fabs(n[i]) <= kAxisTolerance)) aligned = false;
    return k;
}

bool ElementPlacement::ArcPlane(int plane, int& placedPlane, bool& reversed) const {
    int sign = 1;
    bool aligned = false;
    placedPlane = NormalAxis(plane, sign, aligned);
    // An arc runs counter-clockwise about its plane's axis; about the opposite axis it runs the
    // other way.
    reversed = sign < 0;
    return aligned;
}

void ElementPlacement::TextFrame(int& plane, double& angle, int& flip) const {
    // A plane code out of range is drawn as X-Y.
    const int from = plane >= 0 && plane <= 2 ? plane : 2;
    int sign = 1;
    bool aligned = false;
    const int to = NormalAxis(from, sign, aligned);
    // The angle counts about the plane's axis from its first in-plane axis. Where that axis
    // turns to, seen in the new plane, is where angle 0 now points; about the opposite axis the
    // angle counts the other way.
    const double* zero = m_ + 4 * AxesOfPlane(from).u;
    const PlaneAxes placed = AxesOfPlane(to);
    const double turn = DegreesOf(zero[placed.u], zero[placed.v]);
    // A frame whose normal ends against the new plane's frame reads mirrored.
    const bool mirrored = FrameSign(from) * sign != FrameSign(to);
    plane = to;
    if (turn == 0 && sign > 0 && !mirrored) return;
    double a = std::fmod(turn + sign * angle + (mirrored ? 180 : 0), 360.0);
    if (a < 0) a += 360;
    angle = a;
    if (mirrored) flip = flip ? 0 : 1;
}

void ElementPlacement::PlaceArc(const Arc& source, const ArcSink& asArc, const SegmentSink& asSegment) const {
    auto at = [this](const Vertex& v, double out[3]) {
        const double in[3] = {v.x, v.y, v.z};
        Point(in, out);
    };
    double centre[3], start[3], end[3];
    at(*source.centre, centre);
    at(*source.start, start);
    at(*source.end, end);
    int plane = 2;
    bool reversed = false;
    if (ArcPlane(source.plane, plane, reversed)) {
        if (source.IsCircle())
            asArc(centre, start, start, plane);
        else if (reversed)
            asArc(centre, end, start, plane);
        else
            asArc(centre, start, end, plane);
        return;
    }
    // Tilted off every axis plane: the segments it is drawn with, placed, as an exploded arc
    // gives them.
    source.ForEachSegment([&](const Vertex& a, const Vertex& b) {
        double p[3], q[3];
        at(a, p);
        at(b, q);
        asSegment(p, q);
    });
}

void ElementPlacement::PlaceArcAtDegrees(const double centre[3], double radius, double startAt, double endAt,
                                         bool circle, const ArcSink& asArc, const SegmentSink& asSegment) const {
    double s[3], e[3];
    CirclePointAtDegrees(centre, radius, circle ? 0 : startAt, s);
    if (!circle) CirclePointAtDegrees(centre, radius, endAt, e);
    Vertex cv{centre[0], centre[1], centre[2]}, sv{s[0], s[1], s[2]}, ev{e[0], e[1], e[2]};
    Arc arc;
    arc.SetPlane(2);
    arc.SetCentre(cv);
    arc.SetStart(sv);
    arc.SetEnd(circle || std::equal(s, s + 3, e) ? sv : ev);
    PlaceArc(arc, asArc, asSegment);
}
