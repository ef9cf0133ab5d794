// Circles and circular arcs: three pooled vertices (centre, start, end; start and end the same
// record for a full circle) in one coordinate plane, and the polyline they are drawn from.
#pragma once

#include <functional>
#include <optional>

#include "model/object_array.h"
#include "model/plane_axes.h"
#include "model/records.h"

// Intersections, snap candidates and grip edits (arc_intersect.cpp, arc_grip.cpp).
class wxDC;
struct SnapResult;
struct CrossingAccumulator;
struct Viewport;
class Group;

class Arc {
public:
    // Not owned: records of the group's pools, possibly shared with other elements.
    Vertex* centre = nullptr;
    Vertex* start = nullptr;
    Vertex* end = nullptr;
    Colour* colour = nullptr;
    int32_t plane = 2;  // normal axis: 0 Y-Z, 1 Z-X, 2 X-Y
    int32_t index = 0;
    double startAngle = 0;
    double endAngle = 0;
    VertexArray points;  // the tessellation, GetCircleSegments() + 1 points
    double cachedCentre[3] = {0, 0, 0};  // coordinates when points were last built
    double cachedStart[3] = {0, 0, 0};
    double cachedEnd[3] = {0, 0, 0};

    void SetCentre(Vertex& v) { centre = &v; }
    void SetStart(Vertex& v) { start = &v; }
    void SetEnd(Vertex& v) { end = &v; }
    void SetColour(Colour& c) { colour = &c; }
    // Stores the plane only; nothing moves (see ChangePlane).
    void SetPlane(int p) { plane = p; }
    int GetPlane() const { return plane; }
    bool IsCircle() const { return start == end; }

    // The tessellation, rebuilt first when a defining vertex moved since it was last built, so
    // that exploding or printing never uses an old shape.
    const VertexArray& Points();
    // True when a defining vertex differs bit for bit from the copy taken at the last build.
    bool IsStale() const;

    double GetRadius() const;
    double GetRadius2() const;
    // Angle of start (which == 1), else of end, plus 2π when below the start's; from the vertices.
    double GetAngle(int which) const;
    void UpdateAngles();
    // The point at that angle on the circle through start, on the centre's plane coordinate.
    void PointAtAngle(double out[3], double angle) const;
    // Moves start (and end) onto a circle of the radius; see the algorithm in arc.cpp.
    void SetByAngles(double radius, std::optional<double> startAt, std::optional<double> endAt);

    // These move the referenced vertex records themselves; callers re-sort them in the pool.
    void Translate(const double offset[3]);
    void ChangePlane(int newPlane);
    void FlattenToPlane();

    // Rebuilds the polyline and the cached coordinates.
    void Update();

    // Intersections and snap candidates (arc_intersect.cpp). Both intersections test the full
    // circles: 0 and the crossings, or -1 when there are none or the input is degenerate.
    int IntersectLine(double out[2], const Line& line, int axis) const;
    int IntersectArc(double out[4], const Arc& other) const;
    // Whether the point's direction from the centre lies within the sweep (ends included);
    // refreshes the stored angles.
    bool ContainsAngle(const double point[3]);
    // Offers this arc's snap candidates for the cursor (mx, my; y from the top) and keeps the
    // nearest on screen in result. self is this arc's position in arcs.
    void SnapPoint(int mx, int my, int snapFlags, SnapResult& result, int self,
                   CrossingAccumulator& crossings, const LineArray& lines,
                   const ObjectArray<Arc>& arcs, const Viewport& viewport,
                   const double projection[16]) const;

    // Grip edits (arc_grip.cpp): run after the kernels moved the grip-marked records. Each
    // writes new centre, start and end points and returns which are valid: 1 centre, 2 start,
    // 4 end; 0 for no further change.
    int ComputeGripPoints(double sweep, double outCentre[3], double outStart[3], double outEnd[3]) const;
    int GripMove(const double offset[3], double outCentre[3], double outStart[3], double outEnd[3]) const;
    int GripScale(double factor, const double base[3], int mask, double outCentre[3], double outStart[3],
                  double outEnd[3]) const;
    // Drawing, defined with the view (src/view/arc_draw.cpp); the model itself makes no GL call.
    void Draw();
    void DrawColoured();
    void DrawCircle(const double p[3]);
    // The open arc through new end points with the sweep the vertices give now, centred as a
    // grip edit would centre it. Nothing is drawn or changed when no centre exists.
    void DrawFromPoints(const double newStart[3], const double newEnd[3]);
    // Previews of the grip edits. Those that write the polyline leave the cached copies unlike
    // the vertices, so the next Draw rebuilds the true shape. A rotation is (cos, sin, divisor);
    // a mirror line is (du, dv, du² + dv²) in the arc's in-plane axes.
    void DrawMovePreview(const double offset[3]);
    void DrawScalePreview(double factor, const double base[3], int mask);
    void DrawRotatePreview(const double rotation[3], const double rotationCentre[3], int axis);
    void DrawMirrorPreview(const double mirror[3], const double base[3], int workPlane);
    // Draws the polyline on a page after bringing it up to date with the vertices.
    using SegmentSink = std::function<void(int x1, int y1, int x2, int y2)>;
    void Print(const SegmentSink& drawLine, const double view[16], const double scale[2], const double offset[2]);
    void Print(wxDC& dc, const double view[16], const double scale[2], const double offset[2]);
    // End of the drawing declarations.

    int GripRotate(const double rotation[3], const double rotationCentre[3], int axis,
                   double outCentre[3], double outStart[3], double outEnd[3]) const;

    // Replaces the listed arcs by lines along their tessellation (arc_explode.cpp): adds the
    // segments, deletes every selected arc of the group, empties the list, purges the vertices.
    static void ExplodeToLines(Group& group, IndexArray& list);
};

using ArcArray = ObjectArray<Arc>;
