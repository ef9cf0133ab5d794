// Cutting a polygon, given by its corners in outline order, into triangles that lie inside its
// outline, as the faces of other programs' meshes need when they have more than three corners.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

class PolygonTriangulator {
public:
    using Cut = std::array<size_t, 3>;

    // Replaces out with the n - 2 triangles of a polygon of n corners (none under three), as
    // positions in corners, each wound as the outline runs. A convex polygon gives the fan from
    // its first corner, (0, k, k + 1); any other is cut by ear clipping in the plane that fits it
    // best. What ear clipping cannot finish (corners in a line or repeated, an outline that
    // crosses itself, a search that would cost too much) is fanned from its first corner left.
    void Triangulate(const std::vector<std::array<double, 3>>& corners, std::vector<Cut>& out);

private:
    bool Project(const std::vector<std::array<double, 3>>& corners);
    bool Convex();
    double Turn(size_t a, size_t b, size_t c) const;
    // Whether the corner may lie inside an ear: it is reflex, or the tip of a slit.
    bool Blocks(size_t i) const;
    void Unlink(size_t i);
    void BuildReflexGrid();
    size_t Cell(double x, int axis) const;
    bool IsEar(size_t i);

    // The corners in the plane, wound counter-clockwise, and the outline not yet cut away.
    std::vector<std::array<double, 2>> at_;
    std::vector<size_t> prev_, next_;
    std::vector<char> cut_;
    std::vector<size_t> distinct_;
    // The corners that may lie inside an ear, flagged and counted, and a grid of those that did
    // when clipping started: cell c holds entries_[cellStart_[c]] up to its live count, and a
    // corner no longer flagged drops out when met.
    std::vector<char> reflex_;
    size_t reflexLeft_ = 0;
    size_t side_ = 1;
    double lo_[2] = {0, 0}, scale_[2] = {0, 0};
    std::vector<size_t> cellStart_, cellCount_, entries_;
    // Steps left for the ears of this polygon, so that a hostile face costs time in proportion
    // to its corners.
    size_t budget_ = 0;
};
