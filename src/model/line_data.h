// The value record of one line segment: both ends and both end colours held by value. Commands,
// kernels and readers fill one, transform it and hand it to the group, which pools its values.
#pragma once

#include <cstdint>

struct LineData {
    double p1[3] = {0, 0, 0};
    double p2[3] = {0, 0, 0};
    float c1[3] = {1.0f, 1.0f, 1.0f};
    float c2[3] = {1.0f, 1.0f, 1.0f};
    int32_t snap = 0;   // nonzero makes the new line a snap line
    uint8_t state = 1;  // 1 normal, 2 selected

    // Both points; both colours white, snap 0, state 1.
    void Set(double x1, double y1, double z1, double x2, double y2, double z2);
    void SetP1(double x, double y, double z);
    void SetP1(const double p[3]);
    void SetP2(double x, double y, double z);
    void SetP2(const double p[3]);
    void SetColour1(float r, float g, float b);
    void SetColour1(const float c[3]);
    void SetColour2(float r, float g, float b);
    void SetColour2(const float c[3]);
    // Swaps the ends together with their colours.
    void Reverse();

    // Distance from end 2 (which == 2) or end 1 (any other value) to the point.
    void EndDistance(double& out, int which, const double point[3]) const;
    void P1Plus(double out[3], const double offset[3]) const;
    void P2Plus(double out[3], const double offset[3]) const;
    // Exact comparison, no tolerance.
    bool P1Equals(const double point[3]) const;
    bool P2Equals(const double point[3]) const;
    // a·x + b·y + c·z + d of the end, not divided by the normal's length.
    void P1PlaneDistance(double& out, const double plane[4]) const;
    void P2PlaneDistance(double& out, const double plane[4]) const;

    // Crossing of two lines lying in the plane normal to axis (exactly one shared coordinate):
    // 0 with the parameter on this line in out[0] and on the other in out[1], or -1 when the
    // ends are off one plane or the lines are parallel. An axis outside 0..2 counts as 2.
    int Intersect2D(double out[2], const LineData& other, int axis) const;

    // For each axis in mask (1 x, 2 y, 4 z) base + factor·(p − base); the others keep p.
    void ScaleP1(double out[3], const double base[3], double factor, int mask) const;
    void ScaleP2(double out[3], const double base[3], double factor, int mask) const;
    // base + the end reflected across the direction (e1, e2) in the work plane; e4 is the
    // squared length of the direction, e3 the normal-axis term.
    void MirrorP1(double out[3], const double line[4], const double base[3], int plane) const;
    void MirrorP2(double out[3], const double line[4], const double base[3], int plane) const;
    // Rotation (cos, sin, divisor) about X, Y, Z through centre (modes 0, 1, 2) or with the end
    // taken as already relative to it (10, 11, 12). Other modes leave out untouched.
    void RotateP1(double out[3], const double rotation[3], const double centre[3], int mode) const;
    void RotateP2(double out[3], const double rotation[3], const double centre[3], int mode) const;

    // Keeps the part on the negative side of the plane: -1 nothing there (unchanged), 1 or 2 the
    // end that was moved onto the plane (its new position in out[0..2]), 0 unchanged otherwise.
    int ClipByPlane(double out[3], const double plane[4]);
};
