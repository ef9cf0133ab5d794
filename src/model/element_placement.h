// A rigid placement (a rotation and a translation) applied to elements: points, normals, and the
// axis plane, sweep direction, angle and mirror flag that keep an arc or a text as it was seen.
#pragma once

#include <functional>

class Arc;

// The angle in degrees of the direction (a, b), from 0 up to 360; exact at the right angles.
double DegreesOf(double a, double b);

class ElementPlacement {
public:
    // m is column-major with translation in 12..14, its rotation part orthonormal.
    explicit ElementPlacement(const double m[16]);

    void Point(const double in[3], double out[3]) const;
    void Direction(const float in[3], float out[3]) const;

    // The axis plane that the plane of an arc lands in, and whether the arc then runs the other
    // way round its centre; false when it lands in no axis plane.
    bool ArcPlane(int plane, int& placedPlane, bool& reversed) const;
    // A text's plane, angle in degrees and mirror flag after the placement. A text turned off
    // every axis plane lands in the nearest one.
    void TextFrame(int& plane, double& angle, int& flip) const;

    // An arc after the placement. One that lands in an axis plane goes to asArc(centre, start,
    // end, plane) with its ends in its direction of travel there (end the same pointer as start
    // for a circle); one that lands in none goes to asSegment(a, b) once for each segment that the
    // view draws of it, placed, also one whose ends the placement rounds to one point: a caller
    // that keeps no such segment still has its point to judge.
    using ArcSink = std::function<void(const double* centre, const double* start, const double* end, int plane)>;
    using SegmentSink = std::function<void(const double* a, const double* b)>;
    void PlaceArc(const Arc& source, const ArcSink& asArc, const SegmentSink& asSegment) const;
    // PlaceArc of an arc in the X-Y plane, as DXF stores one: its centre, radius and the angles of
    // its ends in degrees (none for a circle). Ends that meet make a circle, as a group makes one.
    void PlaceArcAtDegrees(const double centre[3], double radius, double startAt, double endAt, bool circle,
                           const ArcSink& asArc, const SegmentSink& asSegment) const;

private:
    // The axis the plane's normal turns to, with its sign; aligned is false when it is off
    // every axis.
    int NormalAxis(int plane, int& sign, bool& aligned) const;

    double m_[16];
};
