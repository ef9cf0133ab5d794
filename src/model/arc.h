// Circles and circular arcs: three pooled vertices (centre, start, end; start and end the same
// record for a full circle) in one coordinate plane, and the polyline they are drawn from,
// worked out from those vertices whenever it is asked for.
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
class ArcPoints;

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

    void SetCentre(Vertex& v) { centre = &v; }
    void SetStart(Vertex& v) { start = &v; }
    void SetEnd(Vertex& v) { end = &v; }
    void SetColour(Colour& c) { colour = &c; }
    // Stores the plane only; nothing moves (see ChangePlane).
    void SetPlane(int p) { plane = p; }
    int GetPlane() const { return plane; }
    bool IsCircle() const { return start == end; }

    // The tessellation as the vertices stand now (see ArcPoints). No arc keeps its points: a
    // drawing of many circles would otherwise hold thousands of bytes for each.
    ArcPoints Points() const;
    // Calls visit(a, b) for each segment of the tessellation, from the start to the end.
    template <typename Visit>
    void ForEachSegment(Visit visit) const;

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
    void Draw() const;
    void DrawColoured() const;
    void DrawCircle(const double p[3]) const;
    // The open arc through new end points with the sweep the vertices give now, centred as a
    // grip edit would centre it. Nothing is drawn when no centre exists.
    void DrawFromPoints(const double newStart[3], const double newEnd[3]) const;
    // Previews of the grip edits; the arc itself is left as it is. A rotation is (cos, sin,
    // divisor); a mirror line is (du, dv, du² + dv²) in the arc's in-plane axes.
    void DrawMovePreview(const double offset[3]) const;
    void DrawScalePreview(double factor, const double base[3], int mask) const;
    void DrawRotatePreview(const double rotation[3], const double rotationCentre[3], int axis) const;
    void DrawMirrorPreview(const double mirror[3], const double base[3], int workPlane) const;
    // Draws the polyline on a page.
    using SegmentSink = std::function<void(int x1, int y1, int x2, int y2)>;
    void Print(const SegmentSink& drawLine, const double view[16], const double scale[2],
               const double offset[2]) const;
    void Print(wxDC& dc, const double view[16], const double scale[2], const double offset[2]) const;
    // End of the drawing declarations.

    int GripRotate(const double rotation[3], const double rotationCentre[3], int axis,
                   double outCentre[3], double outStart[3], double outEnd[3]) const;

    // Replaces the listed arcs by lines along their tessellation (arc_explode.cpp): adds the
    // segments, deletes every selected arc of the group, empties the list, purges the vertices.
    static void ExplodeToLines(Group& group, IndexArray& list);
};

// The tessellation of an arc as its vertices stand when it is made: CircleSegmentsInUse()
// segments whatever the sweep, the first point at the start, each following point turned from
// the one before by the step about the centre in the arc's plane (so the radius is the start's),
// the last point at the end; a full circle sweeps 2π from its start. The points are given one
// after another; an arc without its vertices has none. The previews of edits that have no arc
// yet turn their points the same way, so that they show what the edited arc will draw.
class ArcPoints {
public:
    explicit ArcPoints(const Arc& arc);
    // n segments about the centre in the plane of the axes: from `from`, each next point turned
    // by the step, the last point `to`; the turned points lie on the centre's plane coordinate.
    ArcPoints(const double centre[3], const double from[3], const double to[3], double step, int n,
              const PlaneAxes& axes);
    int GetCount() const { return count_; }
    // The next point: the first on the first call, and so on for GetCount() calls.
    const Vertex& Next();
    // Calls visit(a, b) for each segment, from the first point to the last.
    template <typename Visit>
    void ForEachSegment(Visit visit);

private:
    void Start(const double centre[3], const double from[3], const double to[3], double step, int n,
               const PlaneAxes& axes);

    Vertex point_;  // the point given last, the start before the first call
    Vertex end_;
    PlaneAxes axes_{0, 1, 2};
    double centre_[3] = {0, 0, 0};
    double cs_ = 1, sn_ = 0;
    int count_ = 0;
    int given_ = 0;
};

inline ArcPoints Arc::Points() const { return ArcPoints(*this); }

template <typename Visit>
void ArcPoints::ForEachSegment(Visit visit) {
    if (count_ - given_ < 2) return;
    Vertex previous = Next();
    while (given_ < count_) {
        const Vertex& p = Next();
        visit(previous, p);
        previous = p;
    }
}

template <typename Visit>
void Arc::ForEachSegment(Visit visit) const {
    Points().ForEachSegment(visit);
}

using ArcArray = ObjectArray<Arc>;
