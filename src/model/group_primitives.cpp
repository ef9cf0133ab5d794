// Whole primitives from a few parameters: a regular polygon of lines in an axis plane, a unit
// icosphere of triangles and an axis-aligned box of twelve triangles.
#include <cmath>

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

void Group::AddCircleSegments(const double centre[3], const double start[3], const float colour[3], int count,
                              int plane) {
    // A count below 1, or a plane outside 0 to 2, adds nothing.
    if (count < 1 || plane < 0 || plane > 2) return;
    // Turning coordinates (u, w) and the normal coordinate n of the plane.
    const int u = (plane + 1) % 3, w = (plane + 2) % 3, n = plane;
    // Each step turns the previous point by theta about the centre; for a count of 4, theta is a
    // quarter turn, c is 0 and s is 1, up to rounding.
    const double theta = 2 * 3.141592653589793 / count;
    const double c = std::cos(theta), s = std::sin(theta);
    LineData line;
    line.SetColour1(colour);
    line.SetColour2(colour);
    double prev[3] = {start[0], start[1], start[2]};
    for (int k = 1; k < count; ++k) {
        double p[3];
        p[u] = centre[u] + (prev[u] - centre[u]) * c - (prev[w] - centre[w]) * s;
        p[w] = centre[w] + (prev[w] - centre[w]) * c + (prev[u] - centre[u]) * s;
        // Every new point takes the centre's normal coordinate, so the polygon lies in the plane
        // through the centre.
        p[n] = centre[n];
        line.SetP1(prev);
        line.SetP2(p);
        AddLine(line);
        for (int i = 0; i < 3; ++i) prev[i] = p[i];
    }
    // The loop adds count - 1 lines, and this closing one ends exactly at start, making count
    // lines in all; a count of 1 gives one line from start to start.
    line.SetP1(prev);
    line.SetP2(start);
    AddLine(line);
}

void Group::SubdivideSphere(Vertex* p, Vertex* q, Vertex* r, int level) {
    // Each level splits a triangle into four, so one base face yields 4^level triangles.
    if (level <= 0) {
        Triangle* t = AddEmptyTriangle();
        t->v[0] = p;
        t->v[1] = q;
        t->v[2] = r;
        // Colour entry 0 and texture entries 0 to 2 only fill the corners until AddSphere replaces
        // them.
        for (int k = 0; k < 3; ++k) {
            t->c[k] = &colours[0];
            t->t[k] = &texCoords[k];
        }
        return;
    }
    auto midpoint = [this](const Vertex* a, const Vertex* b) {
        // The edge midpoint is pushed out onto the unit sphere, and each coordinate is rounded up
        // to a multiple of 0.0001; for example, 0.5257311 becomes 0.5258.
        double m[3] = {(a->x + b->x) / 2, (a->y + b->y) / 2, (a->z + b->z) / 2};
        const double len = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        for (double& c : m) c = std::ceil(c / len * 10000) / 10000;
        return AddVertex(m[0], m[1], m[2]);
    };
    Vertex* pq = midpoint(p, q);
    Vertex* qr = midpoint(q, r);
    Vertex* rp = midpoint(r, p);
    // The three corner triangles keep the winding of p, q and r, and the middle one joins the
    // three midpoints.
    SubdivideSphere(p, pq, rp, level - 1);
    SubdivideSphere(pq, q, qr, level - 1);
    SubdivideSphere(pq, qr, rp, level - 1);
    SubdivideSphere(rp, qr, r, level - 1);
}

void Group::AddSphere(const float colour[3], int detail) {
    Colour* col = AddColour(colour[0], colour[1], colour[2]);
    TexCoord* uv[3] = {AddTexCoord(0, 0), AddTexCoord(1, 0), AddTexCoord(0, 1)};
    // A detail of 1 or below gives level 0, the bare 20 faces; a detail of 3 gives level 2 and 320
    // triangles.
    const int level = detail < 1 ? 0 : detail - 1;
    // X² + Z² is 1, so each of the twelve base points lies on the unit sphere.
    const double X = 0.5257311121191336, Z = 0.8506508083520399;
    const double base[12][3] = {
        {0, Z, X},  {-X, 0, Z}, {X, 0, Z},   {-Z, X, 0},  {0, Z, -X},  {Z, X, 0},
        {Z, -X, 0}, {X, 0, -Z}, {-X, 0, -Z}, {0, -Z, -X}, {0, -Z, X},  {-Z, -X, 0},
    };
    enum { A, B, C, D, E, F, G, H, I, J, K, M };
    Vertex* v[12];
    for (int i = 0; i < 12; ++i) v[i] = AddVertex(base[i][0], base[i][1], base[i][2]);
    static const int faces[20][3] = {
        {A, B, C}, {D, B, A}, {E, D, A}, {E, A, F}, {F, A, C}, {G, F, C}, {H, F, G},
        {H, E, F}, {I, E, H}, {J, I, H}, {G, J, H}, {K, J, G}, {M, J, K}, {B, M, K},
        {C, B, K}, {C, K, G}, {B, D, M}, {M, D, I}, {I, D, E}, {I, J, M},
    };
    // Only triangles from this position on are given normals, colour and texture coordinates
    // below.
    const int first = triangles.GetCount();
    // In a new group the colour and the three texture coordinates are entries 0, 1, 2 and 3,
    // which the faces take; a group that already held records is given the right ones below.
    for (const auto& f : faces) SubdivideSphere(v[f[0]], v[f[1]], v[f[2]], level);
    // Frees every vertex record of the group that no line, triangle, arc or text references,
    // including any that were already unreferenced before this call.
    PurgeVertices();
    // A point of the unit sphere is its own normal.
    for (int i = first; i < triangles.GetCount(); ++i) {
        Triangle& t = triangles[i];
        for (int k = 0; k < 3; ++k) {
            const Vertex* p = t.v[k];
            // One new normal record is added for each corner, three per triangle; the rounded
            // coordinates make it only nearly unit length.
            t.n[k] = AddNormal(static_cast<float>(p->x), static_cast<float>(p->y), static_cast<float>(p->z));
            // Every triangle gets the one colour and the texture corners (0,0), (1,0) and (0,1),
            // in that order.
            t.c[k] = col;
            t.t[k] = uv[k];
        }
    }
}

// The box spans from corner to corner plus the three sizes, built as two triangles on each of its
// six faces.
void Group::AddBox(const double corner[3], const float colour[3], double sizeX, double sizeY, double sizeZ) {
    const double x0 = corner[0], y0 = corner[1], z0 = corner[2];
    const double x1 = x0 + sizeX, y1 = y0 + sizeY, z1 = z0 + sizeZ;
    struct Corner {
        double p[3];
        float uv[2];
    };
    struct Face {
        float n[3];
        Corner k[3];
    };
    // Both triangles of a face share one fixed axis normal, and each corner carries texture
    // coordinates of 0 or 1.
    const Face faces[12] = {
        {{0, 0, -1}, {{{x0, y1, z0}, {0, 0}}, {{x1, y1, z0}, {1, 0}}, {{x1, y0, z0}, {1, 1}}}},
        {{0, 0, 1}, {{{x0, y0, z1}, {0, 0}}, {{x1, y0, z1}, {1, 0}}, {{x1, y1, z1}, {1, 1}}}},
        {{0, 0, 1}, {{{x0, y0, z1}, {0, 0}}, {{x1, y1, z1}, {1, 1}}, {{x0, y1, z1}, {0, 1}}}},
        {{0, 0, -1}, {{{x0, y1, z0}, {0, 0}}, {{x1, y0, z0}, {1, 1}}, {{x0, y0, z0}, {0, 1}}}},
        {{0, 1, 0}, {{{x1, y1, z1}, {0, 1}}, {{x1, y1, z0}, {0, 0}}, {{x0, y1, z0}, {1, 0}}}},
        {{0, 1, 0}, {{{x0, y1, z0}, {1, 0}}, {{x0, y1, z1}, {1, 1}}, {{x1, y1, z1}, {0, 1}}}},
        {{1, 0, 0}, {{{x1, y0, z0}, {0, 0}}, {{x1, y1, z0}, {1, 0}}, {{x1, y1, z1}, {1, 1}}}},
        {{1, 0, 0}, {{{x1, y0, z0}, {0, 0}}, {{x1, y1, z1}, {1, 1}}, {{x1, y0, z1}, {0, 1}}}},
        {{0, -1, 0}, {{{x0, y0, z0}, {0, 0}}, {{x1, y0, z0}, {1, 0}}, {{x0, y0, z1}, {0, 1}}}},
        {{0, -1, 0}, {{{x1, y0, z0}, {1, 0}}, {{x1, y0, z1}, {1, 1}}, {{x0, y0, z1}, {0, 1}}}},
        {{-1, 0, 0}, {{{x0, y1, z0}, {0, 0}}, {{x0, y0, z0}, {1, 0}}, {{x0, y0, z1}, {1, 1}}}},
        {{-1, 0, 0}, {{{x0, y1, z0}, {0, 0}}, {{x0, y0, z1}, {1, 1}}, {{x0, y1, z1}, {0, 1}}}},
    };
    for (const Face& f : faces) {
        TriangleData d;
        d.SetVertex1(f.k[0].p);
        d.SetVertex2(f.k[1].p);
        d.SetVertex3(f.k[2].p);
        d.SetColour1(colour);
        d.SetColour2(colour);
        d.SetColour3(colour);
        d.SetNormal1(f.n);
        d.SetNormal2(f.n);
        d.SetNormal3(f.n);
        d.SetTexCoord1(f.k[0].uv);
        d.SetTexCoord2(f.k[1].uv);
        d.SetTexCoord3(f.k[2].uv);
        AddTriangle(d);
    }
}
