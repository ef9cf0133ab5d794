// Where lines and other arcs cross an arc's circle, whether a direction lies within its sweep,
// and the object-snap candidates of a picked arc.
#include <cmath>
#include <utility>

#include "model/arc.h"
#include "model/arc_intersect.h"
#include "model/vertex_coords.h"
#include "model/viewport.h"

using vertex_coords::Get;

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// How far a point lies off a circle, as the difference of squared distances.
double Residual(double u, double v, double cu, double cv, double r2) {
    return std::fabs((u - cu) * (u - cu) + (v - cv) * (v - cv) - r2);
}

// Screen placement through the first two rows of a column-major projection, no perspective
// division; the cursor's y is counted from the top of the viewport.
class ScreenMeasure {
public:
    ScreenMeasure(int mx, int my, const Viewport& viewport, const double m[16])
        : m_(m), w_(viewport.RectWidth), h_(viewport.RectHeight), cx_(mx), cy_(viewport.RectHeight - my) {}

    double Distance2(double x, double y, double z) const {
        const double sx = (m_[0] * x + m_[4] * y + m_[8] * z + m_[12] + 1.0) * w_ / 2.0;
        const double sy = (m_[1] * x + m_[5] * y + m_[9] * z + m_[13] + 1.0) * h_ / 2.0;
        return (sx - cx_) * (sx - cx_) + (sy - cy_) * (sy - cy_);
    }
    double Distance2(const double p[3]) const { return Distance2(p[0], p[1], p[2]); }
    double Distance2(const Vertex& v) const { return Distance2(v.x, v.y, v.z); }

private:
    const double* m_;
    double w_, h_;
    double cx_, cy_;
};

// Keeps the candidate nearest the cursor; a later candidate wins a tie.
void Offer(SnapResult& result, const double p[3], const ScreenMeasure& screen) {
    if (result.found) {
        if (std::fabs(result.x - p[0]) <= 1e-10 && std::fabs(result.y - p[1]) <= 1e-10 &&
            std::fabs(result.z - p[2]) <= 1e-10)
            return;
        if (screen.Distance2(p) > screen.Distance2(result.x, result.y, result.z)) return;
    }
    result.x = p[0];
    result.y = p[1];
    result.z = p[2];
    result.found = 1;
}

// The nearer of the two ends on screen, the start on a tie.
void NearerEnd(const Arc& arc, const ScreenMeasure& screen, double out[3]) {
    const Vertex& pick = screen.Distance2(*arc.end) < screen.Distance2(*arc.start) ? *arc.end : *arc.start;
    vertex_coords::ToArray(pick, out);
}

// The sweep as the snap reads it: 0 to 2π for a full circle, else from the vertices.
void SweepOf(const Arc& arc, double& a0, double& a1) {
    if (arc.IsCircle()) {
        a0 = 0;
        a1 = kTwoPi;
    } else {
        a0 = arc.GetAngle(1);
        a1 = arc.GetAngle(2);
    }
}

bool WithinSweep(double theta, double a0, double a1) {
    const double t = theta < a0 ? theta + kTwoPi : theta;
    return a1 >= t;
}

}  // namespace

int Arc::IntersectLine(double out[2], const Line& line, int axis) const {
    const Vertex& a = *line.v1;
    const Vertex& b = *line.v2;
    if (axis != plane) return -1;
    const PlaneAxes ax = AxesOfPlane(axis);
    const double w = Get(a, ax.w);
    if (Get(b, ax.w) != w || Get(*centre, ax.w) != w) return -1;
    const double du = Get(b, ax.u) - Get(a, ax.u);
    const double dv = Get(b, ax.v) - Get(a, ax.v);
    const double eu = Get(a, ax.u) - Get(*centre, ax.u);
    const double ev = Get(a, ax.v) - Get(*centre, ax.v);
    const double qa = du * du + dv * dv;
    // A line whose ends coincide has no direction to cross along.
    if (qa == 0) return -1;
    const double qb = 2 * (du * eu + dv * ev);
    const double qc = eu * eu + ev * ev - GetRadius2();
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return -1;
    const double root = std::sqrt(disc);
    out[0] = (root - qb) / (2 * qa);
    out[1] = (-qb - root) / (2 * qa);
    return 0;
}

int Arc::IntersectArc(double out[4], const Arc& other) const {
    if (plane != other.plane) return -1;
    const PlaneAxes ax = AxesOfPlane(plane);
    const double f = Get(*centre, ax.u), a1 = Get(*centre, ax.v);
    const double g = Get(*other.centre, ax.u), b2 = Get(*other.centre, ax.v);
    const double r1 = GetRadius2(), r2 = other.GetRadius2();
    const double d = (b2 - a1) * (b2 - a1);
    const double m = (g - f) * (g - f);
    const double o = d + m;
    // Concentric circles either coincide or never meet: no two crossings to give.
    if (o == 0) return -1;

    const double h = r1 + d + g * g - f * f - r2;
    const double l = -2 * f * d - (g - f) * h;
    const double disc = l * l - 4 * o * (d * (f * f - r1) + h * h / 4);
    if (disc < 0) return -1;
    out[0] = (std::sqrt(disc) - l) / (2 * o);
    out[2] = (-l - std::sqrt(disc)) / (2 * o);

    const double h2 = r1 + m + b2 * b2 - a1 * a1 - r2;
    const double l2 = -2 * a1 * m - (b2 - a1) * h2;
    const double disc2 = l2 * l2 - 4 * o * (m * (a1 * a1 - r1) + h2 * h2 / 4);
    if (disc2 < 0) return -1;
    out[1] = (-l2 - std::sqrt(disc2)) / (2 * o);
    out[3] = (std::sqrt(disc2) - l2) / (2 * o);

    // The u and v values come out separately; pair them so that both points lie on both
    // circles. Testing one circle alone cannot tell the pairings apart when the crossings are
    // mirror images about a diagonal, so both are measured, and the order changes only when the
    // other pairing is strictly better.
    auto misfit = [&](double u, double v) {
        return Residual(u, v, f, a1, r1) + Residual(u, v, g, b2, r2);
    };
    const double kept = misfit(out[0], out[1]) + misfit(out[2], out[3]);
    const double swapped = misfit(out[0], out[3]) + misfit(out[2], out[1]);
    if (swapped < kept) std::swap(out[1], out[3]);
    return 0;
}

bool Arc::ContainsAngle(const double point[3]) {
    UpdateAngles();
    const PlaneAxes ax = AxesOfPlane(plane);
    double theta = std::atan2(point[ax.v] - Get(*centre, ax.v), point[ax.u] - Get(*centre, ax.u));
    if (theta < startAngle) theta += kTwoPi;
    return theta <= endAngle;
}

void Arc::SnapPoint(int mx, int my, int snapFlags, SnapResult& result, int self,
                    CrossingAccumulator& crossings, const LineArray& lines, const ObjectArray<Arc>& arcs,
                    const Viewport& viewport, const double projection[16]) const {
    const ScreenMeasure screen(mx, my, viewport, projection);
    const PlaneAxes ax = AxesOfPlane(plane);
    const double cu = Get(*centre, ax.u), cv = Get(*centre, ax.v), cw = Get(*centre, ax.w);
    double a0, a1;
    SweepOf(*this, a0, a1);
    auto angleAbout = [&](const Arc& arc, double u, double v) {
        return std::atan2(v - Get(*arc.centre, ax.v), u - Get(*arc.centre, ax.u));
    };

    if (snapFlags & 2) {
        double p[3];
        NearerEnd(*this, screen, p);
        Offer(result, p, screen);
    }
    if (snapFlags & 32) {
        double p[3];
        vertex_coords::ToArray(*centre, p);
        Offer(result, p, screen);
    }
    if (snapFlags & 16) {
        double best[3] = {0, 0, 0};
        bool haveBest = false;
        auto tryCrossing = [&](const double measured[3], const double recorded[3]) {
            crossings.last = screen.Distance2(measured);
            if (crossings.found && crossings.last >= crossings.best) return;
            crossings.best = crossings.last;
            crossings.found = 1;
            for (int i = 0; i < 3; ++i) best[i] = recorded[i];
            haveBest = true;
        };
        for (const Line& line : lines) {
            double t[2];
            if (IntersectLine(t, line, plane) != 0) continue;
            for (double ti : t) {
                const float tf = static_cast<float>(ti);
                if (tf < 0.0f || tf > 1.0f) continue;
                const double u = Get(*line.v1, ax.u) + ti * (Get(*line.v2, ax.u) - Get(*line.v1, ax.u));
                const double v = Get(*line.v1, ax.v) + ti * (Get(*line.v2, ax.v) - Get(*line.v1, ax.v));
                if (!WithinSweep(angleAbout(*this, u, v), a0, a1)) continue;
                double measured[3], recorded[3];
                measured[ax.u] = recorded[ax.u] = u;
                measured[ax.v] = recorded[ax.v] = v;
                measured[ax.w] = Get(*line.v1, ax.w);
                recorded[ax.w] = cw;
                tryCrossing(measured, recorded);
            }
        }
        for (int i = 0; i < arcs.GetCount(); ++i) {
            if (i == self) continue;
            const Arc& other = arcs[i];
            double out[4];
            if (IntersectArc(out, other) != 0) continue;
            double b0, b1;
            SweepOf(other, b0, b1);
            for (int k = 0; k < 2; ++k) {
                const double u = out[2 * k], v = out[2 * k + 1];
                if (!WithinSweep(angleAbout(*this, u, v), a0, a1)) continue;
                if (!WithinSweep(angleAbout(other, u, v), b0, b1)) continue;
                double p[3];
                p[ax.u] = u;
                p[ax.v] = v;
                p[ax.w] = cw;
                tryCrossing(p, p);
            }
        }
        if (haveBest) Offer(result, best, screen);
    }
    if (snapFlags & 8) {
        const double* m = projection;
        const double det = m[4 * ax.u] * m[4 * ax.v + 1] - m[4 * ax.u + 1] * m[4 * ax.v];
        // Seen edge-on, the plane has no point under the cursor.
        if (det == 0) return;
        const double width = viewport.RectWidth, height = viewport.RectHeight;
        const double nx = 2.0 * mx / width - 1 - m[12] - m[4 * ax.w] * cw;
        const double ny = 2.0 * (height - my) / height - 1 - m[13] - m[4 * ax.w + 1] * cw;
        const double pu = (m[4 * ax.v + 1] * nx - m[4 * ax.v] * ny) / det;
        const double pv = (m[4 * ax.u] * ny - m[4 * ax.u + 1] * nx) / det;
        const double theta = std::atan2(pv - cv, pu - cu);
        const double r = GetRadius();
        double p[3];
        p[ax.u] = cu + r * std::cos(theta);
        p[ax.v] = cv + r * std::sin(theta);
        p[ax.w] = cw;
        if (!IsCircle()) {
            const double s = GetAngle(1);
            const double t = s > theta ? theta + kTwoPi : theta;
            if (t > GetAngle(2)) NearerEnd(*this, screen, p);
        }
        Offer(result, p, screen);
    }
}
