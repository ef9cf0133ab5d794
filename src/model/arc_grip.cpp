// What an arc needs after a grip edit moved some of its records: a new centre when one end
// moved alone (the sweep is kept), the centre carried along when both ends moved, and the ends
// brought back onto the centre's plane coordinate.
#include <algorithm>
#include <cmath>

#include "model/arc.h"
#include "model/vertex_coords.h"

using vertex_coords::Get;

namespace {

constexpr double kPi = 3.14159265358979323846264338327950288;

// The two in-plane axes of an arc's plane as an axis mask (1 x, 2 y, 4 z).
int PlaneMask(int plane) {
    switch (plane) {
    case 0: return 6;
    case 1: return 5;
    default: return 3;
    }
}

// With both ends moved: the ends are put on the new centre's plane coordinate where they left it.
int EndsOntoCentre(const Arc& arc, const double newCentre[3], double outStart[3], double outEnd[3]) {
    const PlaneAxes ax = AxesOfPlane(arc.plane);
    const double w = newCentre[ax.w];
    int result = 0;
    if (w != Get(*arc.start, ax.w)) {
        vertex_coords::ToArray(*arc.start, outStart);
        outStart[ax.w] = w;
        result += 2;
    }
    if (w != Get(*arc.end, ax.w)) {
        vertex_coords::ToArray(*arc.end, outEnd);
        outEnd[ax.w] = w;
        result += 4;
    }
    return result;
}

// A full circle whose centre stays: only its point goes back onto the centre's plane.
int CircleOntoCentre(const Arc& arc, double outStart[3]) {
    const PlaneAxes ax = AxesOfPlane(arc.plane);
    if (Get(*arc.centre, ax.w) == Get(*arc.start, ax.w)) return 0;
    vertex_coords::ToArray(*arc.start, outStart);
    outStart[ax.w] = Get(*arc.centre, ax.w);
    return 2;
}

}  // namespace

int Arc::ComputeGripPoints(double sweep, double outCentre[3], double outStart[3], double outEnd[3]) const {
    const PlaneAxes ax = AxesOfPlane(plane);
    const double F = std::cos(sweep);
    const double G = 4 * (F - 1);
    // A sweep of 0 (ends in one direction from the centre) has no centre to find.
    if (G == 0) return 0;

    const double cw = Get(*centre, ax.w);
    outCentre[ax.w] = cw;
    vertex_coords::ToArray(*start, outStart);
    outStart[ax.w] = cw;
    vertex_coords::ToArray(*end, outEnd);
    outEnd[ax.w] = cw;
    int result = Get(*start, ax.w) != cw ? 3 : 1;

    const double du = Get(*start, ax.u) - Get(*end, ax.u);
    const double dv = Get(*start, ax.v) - Get(*end, ax.v);
    int k;
    if (du <= 0 && dv >= 0)
        k = 1;
    else if (du >= 0 && dv >= 0)
        k = 2;
    else if (du <= 0 && dv <= 0)
        k = 3;
    else
        k = 4;
    if (sweep > kPi) k = 5 - k;

    const double H = G * dv;
    const double J = G * du;
    const double K = (F - 1) * (du * du + dv * dv);
    // L = 16·sin²θ·du² and M = 16·sin²θ·dv² in exact arithmetic: a negative value is rounding
    // and stands for 0, so the moved end stays on the new circle.
    const double L = std::max(0.0, H * H - 4 * G * (K + 2 * du * du));
    const double M = std::max(0.0, J * J - 4 * G * (K + 2 * dv * dv));

    const double O = (k == 1 || k == 3) ? (std::sqrt(L) - H) / (2 * G) : (-H - std::sqrt(L)) / (2 * G);
    outCentre[ax.v] = Get(*end, ax.v) - O;
    const double P = (k == 3 || k == 4) ? (-J - std::sqrt(M)) / (2 * G) : (std::sqrt(M) - J) / (2 * G);
    outCentre[ax.u] = Get(*end, ax.u) - P;

    if (Get(*end, ax.w) != cw) result += 4;
    return result;
}

int Arc::GripMove(const double offset[3], double outCentre[3], double outStart[3], double outEnd[3]) const {
    const bool s = start->grip != 0, e = end->grip != 0;
    if (!s && !e) return 0;
    if (s != e) return ComputeGripPoints(endAngle - startAngle, outCentre, outStart, outEnd);
    if (IsCircle()) return CircleOntoCentre(*this, outStart);
    int result = 0;
    vertex_coords::ToArray(*centre, outCentre);
    if (!centre->grip) {
        for (int i = 0; i < 3; ++i) outCentre[i] += offset[i];
        result = 1;
    }
    return result + EndsOntoCentre(*this, outCentre, outStart, outEnd);
}

int Arc::GripScale(double factor, const double base[3], int mask, double outCentre[3], double outStart[3],
                   double outEnd[3]) const {
    const bool s = start->grip != 0, e = end->grip != 0;
    if (!s && !e) return 0;
    // Only a scale that keeps a circle a circle in its own plane is followed.
    if (mask != 7 && mask != PlaneMask(plane)) return 0;
    if (IsCircle() && !centre->grip) return CircleOntoCentre(*this, outStart);
    if (s != e) return ComputeGripPoints(endAngle - startAngle, outCentre, outStart, outEnd);
    int result = 0;
    vertex_coords::ToArray(*centre, outCentre);
    if (!centre->grip) {
        for (int a = 0; a < 3; ++a)
            if (mask & (1 << a)) outCentre[a] = base[a] + factor * (outCentre[a] - base[a]);
        result = 1;
    }
    return result + EndsOntoCentre(*this, outCentre, outStart, outEnd);
}

int Arc::GripRotate(const double rotation[3], const double rotationCentre[3], int axis, double outCentre[3],
                    double outStart[3], double outEnd[3]) const {
    const bool s = start->grip != 0, e = end->grip != 0;
    // A rotation about another axis would tilt the arc out of its plane; it is not followed.
    if ((!s && !e) || axis != plane) return 0;
    if (IsCircle() && !centre->grip) return CircleOntoCentre(*this, outStart);
    if (s != e) return ComputeGripPoints(endAngle - startAngle, outCentre, outStart, outEnd);
    int result = 0;
    vertex_coords::ToArray(*centre, outCentre);
    if (!centre->grip) {
        const PlaneAxes ax = AxesOfPlane(plane);
        const double du = outCentre[ax.u] - rotationCentre[ax.u];
        const double dv = outCentre[ax.v] - rotationCentre[ax.v];
        outCentre[ax.u] = rotationCentre[ax.u] + (du * rotation[0] - dv * rotation[1]) / rotation[2];
        outCentre[ax.v] = (dv * rotation[0] + du * rotation[1]) / rotation[2] + rotationCentre[ax.v];
        result = 1;
    }
    return result + EndsOntoCentre(*this, outCentre, outStart, outEnd);
}
