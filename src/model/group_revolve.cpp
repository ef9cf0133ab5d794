// Turning one profile line about an axis through a base point in equal steps, building the
// surface between successive positions with smooth normals; the inner positions stay as lines.
#include <cmath>
#include <vector>

#include "model/group.h"
#include "model/line_data.h"
#include "model/line_refs.h"
#include "model/point_ops.h"

namespace {

// The turning coordinates of each axis: 0 (y, z), 1 (z, x), 2 (x, y).
bool OnAxisTogether(const double a[3], const double b[3], int axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    return a[u] == b[u] && a[v] == b[v];
}

// normalise(a × b) in single precision, the flat normal of a face at the origin; the zero vector
// stays zero.
void UnitCross(const double a[3], const double b[3], float out[3]) {
    const double origin[3] = {0, 0, 0};
    point_ops::FlatNormal(origin, a, b, out);
}

void Minus(const double a[3], const double b[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

// One position of the profile: its two ends, and the records they are held in when the
// position takes part in the surface.
struct Copy {
    double p[2][3];
    Vertex* v[2] = {nullptr, nullptr};
};

}  // namespace

void Group::Revolve(Line& profile, const double base[3], double count, double sweep, int* counter, int axis) {
    // Counts are whole steps; fewer than one step, or an axis that is none of X, Y, Z, builds
    // nothing and touches nothing.
    const double n = std::trunc(count);
    if (!(n >= 1) || !std::isfinite(n) || axis < 0 || axis > 2) return;

    // Positions k = -1 .. last; -1 and last only lend their neighbours' normals a direction, and
    // 0 and last - 1 are the two ends of the sweep. The profile's own records are position 0.
    const long last = static_cast<long>(std::floor(n + 1));
    std::vector<Copy> copies(static_cast<size_t>(last + 2));
    auto at = [&](long k) -> Copy& { return copies[static_cast<size_t>(k + 1)]; };
    const LineRef ref(&profile);
    for (long k = -1; k <= last; ++k) {
        const double degrees = sweep * static_cast<double>(k) / n;
        double rot[3];
        if (degrees == 90.0) {
            rot[0] = 0; rot[1] = 1; rot[2] = 1;
        } else if (degrees == 180.0) {
            rot[0] = -1; rot[1] = 0; rot[2] = 1;
        } else if (degrees == 270.0) {
            rot[0] = 0; rot[1] = -1; rot[2] = 1;
        } else {
            const double rad = degrees * 3.141592653589793 / 180;
            rot[0] = std::cos(rad); rot[1] = std::sin(rad); rot[2] = 1.0;
        }
        Copy& c = at(k);
        if (k == 0) {
            c.p[0][0] = profile.v1->x; c.p[0][1] = profile.v1->y; c.p[0][2] = profile.v1->z;
            c.p[1][0] = profile.v2->x; c.p[1][1] = profile.v2->y; c.p[1][2] = profile.v2->z;
        } else {
            ref.RotateP1(c.p[0], rot, base, axis);
            ref.RotateP2(c.p[1], rot, base, axis);
        }
    }

    // The inner positions stay in the group as lines.
    const float col1[3] = {profile.c1->r, profile.c1->g, profile.c1->b};
    const float col2[3] = {profile.c2->r, profile.c2->g, profile.c2->b};
    Colour* colour1 = profile.c1;
    Colour* colour2 = profile.c2;
    at(0).v[0] = profile.v1;
    at(0).v[1] = profile.v2;
    for (long k = 1; k <= last - 2; ++k) {
        LineData d;
        d.SetP1(at(k).p[0]);
        d.SetP2(at(k).p[1]);
        d.SetColour1(col1);
        d.SetColour2(col2);
        AddLine(d);
        const Line& added = lines[lines.GetCount() - 1];
        at(k).v[0] = added.v1;
        at(k).v[1] = added.v2;
    }
    // The far end of the sweep: on a full turn the very records of the profile, so the surface
    // closes; otherwise pooled points of its own, with no line along them.
    Copy& endCopy = at(last - 1);
    if (sweep == 360.0) {
        endCopy = at(0);
    } else {
        endCopy.v[0] = AddVertex(endCopy.p[0]);
        endCopy.v[1] = AddVertex(endCopy.p[1]);
    }

    const float axisDir[3] = {axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
    const float axisBack[3] = {-axisDir[0], -axisDir[1], -axisDir[2]};
    int diagonal = *counter;
    auto emit = [&](Vertex* const v[3], Colour* const c[3], const float* const nrm[3], const float uv[3][2]) {
        Triangle* t = AddEmptyTriangle();
        for (int i = 0; i < 3; ++i) {
            t->v[i] = v[i];
            t->c[i] = c[i];
            t->n[i] = AddNormal(nrm[i]);
            t->t[i] = AddTexCoord(uv[i]);
        }
        t->texture = 0;
    };

    long step = 0;
    for (long k = 0; k <= last - 2; ++k, ++step) {
        const Copy& P = at(k - 1);
        const Copy& A = at(k);
        const Copy& B = at(k + 1);
        const Copy& C = at(k + 2);
        const float uk = static_cast<float>(static_cast<double>(step) / n);
        const float uk1 = static_cast<float>(static_cast<double>(step + 1) / n);
        double d1[3], d2[3];
        // Normal of a position's first end: the profile direction crossed with the chord
        // between its neighbours.
        float nA[3], nB[3];
        Minus(A.p[0], A.p[1], d1);
        Minus(P.p[0], B.p[0], d2);
        UnitCross(d1, d2, nA);
        Minus(B.p[0], B.p[1], d1);
        Minus(A.p[0], C.p[0], d2);
        UnitCross(d1, d2, nB);

        // Shapes are told apart by both turning coordinates, since a point off the axis can keep
        // one of them from one position to the next.
        const bool firstOnAxis = OnAxisTogether(A.p[0], B.p[0], axis);
        const bool secondOnAxis = OnAxisTogether(A.p[1], B.p[1], axis);
        if (firstOnAxis) {
            float nA2[3], nB2[3];
            Minus(P.p[1], B.p[1], d1);
            Minus(A.p[1], A.p[0], d2);
            UnitCross(d1, d2, nA2);
            Minus(A.p[1], C.p[1], d1);
            Minus(B.p[1], A.p[0], d2);
            UnitCross(d1, d2, nB2);
            Vertex* const v[3] = {A.v[0], A.v[1], B.v[1]};
            Colour* const c[3] = {colour1, colour2, colour2};
            const float* const nrm[3] = {axisDir, nA2, nB2};
            const float uv[3][2] = {{0.5f, 1.0f}, {1.0f - uk1, 0.0f}, {1.0f - uk, 0.0f}};
            emit(v, c, nrm, uv);
        }
        if (secondOnAxis) {
            Vertex* const v[3] = {A.v[1], B.v[0], A.v[0]};
            Colour* const c[3] = {colour2, colour1, colour1};
            const float* const nrm[3] = {axisBack, nB, nA};
            const float uv[3][2] = {{0.5f, 1.0f}, {uk, 0.0f}, {uk1, 0.0f}};
            emit(v, c, nrm, uv);
        }
        if (!firstOnAxis && !secondOnAxis) {
            if (diagonal % 2 == 0) {
                Vertex* const v1[3] = {A.v[0], A.v[1], B.v[0]};
                Colour* const c1[3] = {colour1, colour2, colour1};
                const float* const n1[3] = {nA, nA, nB};
                const float uv1[3][2] = {{uk, 1}, {uk, 0}, {uk1, 1}};
                emit(v1, c1, n1, uv1);
                Vertex* const v2[3] = {B.v[1], B.v[0], A.v[1]};
                Colour* const c2[3] = {colour2, colour1, colour2};
                const float* const n2[3] = {nB, nB, nA};
                const float uv2[3][2] = {{uk1, 0}, {uk1, 1}, {uk, 0}};
                emit(v2, c2, n2, uv2);
            } else {
                Vertex* const v1[3] = {A.v[0], A.v[1], B.v[1]};
                Colour* const c1[3] = {colour1, colour2, colour2};
                const float* const n1[3] = {nA, nA, nB};
                const float uv1[3][2] = {{uk, 1}, {uk, 0}, {uk1, 0}};
                emit(v1, c1, n1, uv1);
                Vertex* const v2[3] = {B.v[1], B.v[0], A.v[0]};
                Colour* const c2[3] = {colour2, colour1, colour1};
                const float* const n2[3] = {nB, nB, nA};
                const float uv2[3][2] = {{uk1, 0}, {uk1, 1}, {uk, 1}};
                emit(v2, c2, n2, uv2);
            }
            ++diagonal;
        }
    }
    *counter = diagonal;
}
