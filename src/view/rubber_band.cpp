// Rubber bands, the arc band and the centre constructions behind them.
#include "view/rubber_band.h"

#include <cmath>

#include <GL/gl.h>

#include "document/document_state.h"
#include "model/arc.h"
#include "model/plane_axes.h"
#include "model/point_ops.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using point_ops::Copy;

}  // namespace

// The centre is the chord midpoint plus k·(dy, −dx), where k = cot(θ/2)/2 and (dx, dy) = A − B.
// For A = (1, 0), B = (−1, 0) and θ = π/2, k = 1/2, so the centre is (0, −1) and the radius √2.
std::optional<PlaneCentre> ArcCentreByAngle(double aa, double ab, double ba, double bb, double theta) {
    const double dx = aa - ba, dy = ab - bb;
    if (dx == 0 && dy == 0) return std::nullopt;
    const double half = theta / 2;
    const double s = std::sin(half);
    // At theta = 0 the chord would need an infinitely far centre.
    if (!std::isfinite(theta) || std::fabs(s) < 1e-12) return std::nullopt;
    const double k = std::cos(half) / s / 2;
    PlaneCentre c{(aa + ba) / 2 + k * dy, (ab + bb) / 2 - k * dx};
    if (!std::isfinite(c.a) || !std::isfinite(c.b)) return std::nullopt;
    return c;
}

// h2 is the squared distance from the chord midpoint to the centre, and f scales the perpendicular
// (dy, −dx) to that length. For A = (0, 0), B = (2, 0) and r2 = 2: l2 = 4, h2 = 1, f = 0.5, and
// the centre is (1, 1).
std::optional<PlaneCentre> ArcCentreByRadius(double aa, double ab, double ba, double bb, double r2) {
    const double dx = aa - ba, dy = ab - bb;
    const double l2 = dx * dx + dy * dy;
    if (!(l2 > 0) || !std::isfinite(r2)) return std::nullopt;
    PlaneCentre c{(aa + ba) / 2, (ab + bb) / 2};
    const double h2 = r2 - l2 / 4;
    // Within rounding of half the chord, or shorter: the half circle about the midpoint.
    if (h2 * l2 <= 1e-9) return c;
    const double f = std::sqrt(h2 / l2);
    c.a += f * dy;
    c.b -= f * dx;
    return c;
}

// Solves relative to A. d is the cross product of AB and AC, twice the signed area, so collinear
// points give 0. For A = (0, 0), B = (2, 0), C = (0, 2): d = 4 and the centre is (1, 1).
std::optional<PlaneCentre> Circumcentre(double aa, double ab, double ba, double bb, double ca, double cb) {
    const double ux = ba - aa, uy = bb - ab, vx = ca - aa, vy = cb - ab;
    const double d = ux * vy - uy * vx;
    if (d == 0) return std::nullopt;
    const double u2 = ux * ux + uy * uy, v2 = vx * vx + vy * vy;
    PlaneCentre c{aa + (vy * u2 - uy * v2) / (2 * d), ab + (ux * v2 - vx * u2) / (2 * d)};
    if (!std::isfinite(c.a) || !std::isfinite(c.b)) return std::nullopt;
    return c;
}

std::optional<ArcBandShape> ArcThroughThreePoints(const double a[3], const double b[3], const double c[3],
                                                  int plane) {
    const PlaneAxes ax = AxesOfPlane(plane);
    const int u = ax.u, v = ax.v;
    const auto pc = Circumcentre(a[u], a[v], b[u], b[v], c[u], c[v]);
    if (!pc) return std::nullopt;
    ArcBandShape s;
    s.centre[u] = pc->a;
    s.centre[v] = pc->b;
    // The off-plane coordinate is C's.
    s.centre[ax.w] = c[ax.w];
    // On a circle, B lies on the counter-clockwise arc from A to C exactly when A, B, C turn
    // counter-clockwise; the circumcentre above found this turn finite and not 0.
    const bool forward = (b[u] - a[u]) * (c[v] - a[v]) - (b[v] - a[v]) * (c[u] - a[u]) > 0;
    Copy(forward ? a : c, s.start);
    Copy(forward ? c : a, s.end);
    return s;
}

std::optional<ArcBandShape> ArcBandGeometry(int kind, const double a[3], const double b[3], const double c[3],
                                            int plane) {
    const PlaneAxes ax = AxesOfPlane(plane);
    const int u = ax.u, v = ax.v, n = ax.w;
    ArcBandShape s;
    auto setCentre = [&](const PlaneCentre& pc, double level) {
        s.centre[u] = pc.a;
        s.centre[v] = pc.b;
        s.centre[n] = level;
    };
    // Kinds: 1 is centred on B through C; 2 is centred on B with half the B–C distance as radius;
    // 3 has diameter B–C; 4 is the circle through A, B and C; 5 is the arc through all three; 6 is
    // centred on B from A to the ray towards C; 7 and 8 run from A to B by the angle or radius C
    // gives about B.
    switch (kind) {
    case 1:
        Copy(b, s.centre);
        Copy(c, s.start);
        s.fullCircle = true;
        break;
    case 2:
        Copy(b, s.centre);
        for (int i = 0; i < 3; ++i) s.start[i] = (b[i] + c[i]) / 2;
        s.fullCircle = true;
        break;
    case 3:
        for (int i = 0; i < 3; ++i) s.centre[i] = (b[i] + c[i]) / 2;
        Copy(c, s.start);
        s.fullCircle = true;
        break;
    case 4: {
        const auto pc = Circumcentre(a[u], a[v], b[u], b[v], c[u], c[v]);
        if (!pc) return std::nullopt;
        setCentre(*pc, c[n]);
        Copy(c, s.start);
        s.fullCircle = true;
        break;
    }
    case 5:
        return ArcThroughThreePoints(a, b, c, plane);
    case 6: {
        Copy(b, s.centre);
        Copy(a, s.start);
        // The end keeps A's distance from B but takes C's direction, at B's off-plane level.
        const double r = std::hypot(a[u] - b[u], a[v] - b[v]);
        const double angle = std::atan2(c[v] - b[v], c[u] - b[u]);
        s.end[u] = b[u] + r * std::cos(angle);
        s.end[v] = b[v] + r * std::sin(angle);
        s.end[n] = b[n];
        break;
    }
    case 7:
    case 8: {
        std::optional<PlaneCentre> pc;
        if (kind == 7) {
            // The angle of C about B, lifted into [0, 2π), is the arc's span.
            double theta = std::atan2(c[v] - b[v], c[u] - b[u]);
            if (theta < 0) theta += 2 * kPi;
            pc = ArcCentreByAngle(a[u], a[v], b[u], b[v], theta);
        } else {
            // The squared distance from B to C is the radius squared.
            const double r2 = (c[u] - b[u]) * (c[u] - b[u]) + (c[v] - b[v]) * (c[v] - b[v]);
            pc = ArcCentreByRadius(a[u], a[v], b[u], b[v], r2);
        }
        if (!pc) return std::nullopt;
        setCentre(*pc, b[n]);
        Copy(a, s.start);
        Copy(b, s.end);
        break;
    }
    default:
        return std::nullopt;
    }
    // A full circle has its end equal to its start.
    if (s.fullCircle) Copy(s.start, s.end);
    return s;
}

namespace {

void EmitPoint(const double p[3]) { glVertex3dv(p); }

void SetColour(const ColourRecord& c) { glColor3f(c.r, c.g, c.b); }

// Wraps the shape in a temporary Arc and draws it in the given colour.
void DrawArcShape(const ArcBandShape& shape, const ColourRecord& colour, int plane) {
    Vertex centre, start, end;
    centre.x = shape.centre[0], centre.y = shape.centre[1], centre.z = shape.centre[2];
    start.x = shape.start[0], start.y = shape.start[1], start.z = shape.start[2];
    end.x = shape.end[0], end.y = shape.end[1], end.z = shape.end[2];
    Colour c;
    c.r = colour.r, c.g = colour.g, c.b = colour.b;
    Arc band;
    band.SetCentre(centre);
    band.SetStart(start);
    band.SetEnd(shape.fullCircle ? start : end);
    band.SetColour(c);
    band.SetPlane(plane);
    SetColour(colour);
    band.Draw();
}

}  // namespace

// The arc band takes A as the second point, B as the base and C as the clamped cursor.
void DrawRubberBands(const DocumentState& doc, const double clamped[3], int plane) {
    const RubberBandRecord& band = doc.RubberBand;
    const double base[3] = {band.x, band.y, band.z};
    const double second[3] = {band.x2, band.y2, band.z2};
    const PlaneAxes ax = AxesOfPlane(plane);
    if (band.Shown != 0) {
        // The print-window pick replaces the band with the dashed rectangle, which itself ends and
        // reopens the GL_LINES primitive.
        if (doc.PrintWindowPick) {
            DrawBaseRectangle(doc);
        } else if (band.Shown == 2) {
            // Shown 2 is an in-plane rectangle from the base to the unclamped cursor. k1 and k2
            // are the corners that each take one plane coordinate from the cursor, and the
            // rectangle is emitted as four vertex pairs.
            const double cursor[3] = {doc.CursorPoint.x, doc.CursorPoint.y, doc.CursorPoint.z};
            double k1[3], k2[3];
            Copy(base, k1);
            k1[ax.u] = cursor[ax.u];
            Copy(base, k2);
            k2[ax.v] = cursor[ax.v];
            SetColour(doc.CurrentColour);
            const double* order[] = {base, k1, k1, cursor, base, k2, k2, cursor};
            for (const double* p : order) EmitPoint(p);
        } else {
            // Colour is set per vertex, so the line shades from the base colour to the current
            // colour.
            SetColour(doc.BandBaseColour);
            EmitPoint(base);
            SetColour(doc.CurrentColour);
            EmitPoint(clamped);
        }
    }
    if (band.SecondShown != 0) {
        SetColour(doc.BandSecondColour);
        EmitPoint(second);
        SetColour(doc.BandBaseColour);
        EmitPoint(base);
    }
    if (const auto shape = ArcBandGeometry(doc.ArcBand.ArcBandKind, second, base, clamped, plane))
        DrawArcShape(*shape, doc.CurrentColour, plane);
}

void DrawBaseRectangle(const DocumentState& doc) {
    // Line stipple may not change inside glBegin/glEnd, and the outline needs its own strip. So
    // the caller's batch is closed first, and a fresh GL_LINES is opened at the end for the caller
    // to continue.
    glEnd();
    glLineStipple(1, 0x3333);
    glEnable(GL_LINE_STIPPLE);
    glColor3f(0.5f, 0.4f, 0.4f);
    const double bx = doc.RubberBand.x, by = doc.RubberBand.y;
    const double cx = doc.CursorPoint.x, cy = doc.CursorPoint.y;
    // Five vertices close the strip back at the base corner.
    glBegin(GL_LINE_STRIP);
    glVertex3d(bx, by, 0);
    glVertex3d(cx, by, 0);
    glVertex3d(cx, cy, 0);
    glVertex3d(bx, cy, 0);
    glVertex3d(bx, by, 0);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
}
