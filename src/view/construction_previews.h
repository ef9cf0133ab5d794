// The rectangle, regular polygon and box drawn from the band's base point to the cursor while a
// drawing command waits for the point that completes the shape.
#pragma once

#include <functional>
#include <vector>

struct Segment3 {
    double p[3];
    double q[3];
};

// The four sides of the rectangle spanned in the working plane through r by r and the cursor k
// (the cursor's own normal coordinate is ignored).
std::vector<Segment3> RectPreviewSegments(const double r[3], const double k[3], int plane);

// The closed regular N-gon centred on r with one vertex at p, in the plane through r; empty for
// N below 1. Callers cap N where it is typed.
std::vector<Segment3> PolygonPreviewSegments(int segments, const double r[3], const double p[3], int plane);

// The box from r with signed sizes s: twelve outward triangles, each with its face normal.
struct BoxTriangle {
    double normal[3];
    double corner[3][3];
};
std::vector<BoxTriangle> BoxPreviewTriangles(const double r[3], const double s[3]);

// GL forms: colour := colour, then the shape into the caller's open primitive (GL_LINES for the
// rectangle and polygon, GL_TRIANGLES for the box).
void DrawRectPreview(const double r[3], const double k[3], int plane, const float colour[3]);
void DrawCirclePreview(int segments, const double r[3], const double p[3], int plane, const float colour[3]);
void DrawBoxPreview(const double r[3], const double s[3], const float colour[3]);
