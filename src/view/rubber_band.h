// The rubber bands and the circle and arc construction previews drawn from the last accepted
// points to the cursor, and the centre constructions the arc command shares with them.
#pragma once

#include <optional>

struct DocumentState;
struct Viewport;

struct PlaneCentre {
    double a = 0, b = 0;  // in-plane coordinates of the centre
};

// The centre of the counter-clockwise arc from A to B that spans theta (radians, in (0, 2π)).
// None when theta leaves no centre (0 or a multiple of 2π) or A and B coincide.
std::optional<PlaneCentre> ArcCentreByAngle(double aa, double ab, double ba, double bb, double theta);

// The centre at radius √r2 on the left of the direction from A to B, so that the counter-clockwise
// arc from A to B is the shorter one; the chord's midpoint when the radius is shorter than half
// the chord. None when A and B coincide.
std::optional<PlaneCentre> ArcCentreByRadius(double aa, double ab, double ba, double bb, double r2);

// The in-plane circumcentre of three points; none when they lie on one line.
std::optional<PlaneCentre> Circumcentre(double aa, double ab, double ba, double bb, double ca, double cb);

// An arc band to draw: start == end (fullCircle) makes a circle.
struct ArcBandShape {
    double centre[3] = {0, 0, 0};
    double start[3] = {0, 0, 0};
    double end[3] = {0, 0, 0};
    bool fullCircle = false;
};

// The arc through three points A, B, C in the plane with normal axis `plane`, centred on C's plane
// coordinate. The arc runs counter-clockwise from its start to its end: from A to C when B lies on
// that side, else from C to A, so that it passes through all three. None when the points lie on one
// line or the centre overflows.
std::optional<ArcBandShape> ArcThroughThreePoints(const double a[3], const double b[3], const double c[3],
                                                  int plane);

// The arc band of a kind (1 to 8) for the second point A, the base point B and the cursor C, in
// the plane with normal axis `plane`. None for kind 0, unknown kinds and degenerate input.
std::optional<ArcBandShape> ArcBandGeometry(int kind, const double a[3], const double b[3], const double c[3],
                                            int plane);

// Draws the line and rectangle bands, the second band and the arc band inside an open
// GL_LINES primitive. clamped is the cursor after the ortho clamp; plane is the working plane
// of the viewport under the mouse.
void DrawRubberBands(const DocumentState& doc, const double clamped[3], int plane);

// The dashed print-window rectangle from the band's base point to the cursor, in the x-y plane at
// z = 0; ends the caller's GL_LINES primitive and begins a new one.
void DrawBaseRectangle(const DocumentState& doc);
