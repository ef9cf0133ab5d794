// Cutting a polygon, given by its corners in outline order, into triangles that lie inside its
// outline, as the faces of other programs' meshes need when they have more than three corners.
#pragma once

#include <array>
#include <cstddef>
#include <set>
#include <vector>

class PolygonTriangulator {
public:
    using Cut = std::array<size_t, 3>;

    // The sweep's order of edges points back at its triangulator.
    PolygonTriangulator() = default;
    PolygonTriangulator(const PolygonTriangulator&) = delete;
    PolygonTriangulator& operator=(const PolygonTriangulator&) = delete;

    // Replaces out with the n - 2 triangles of a polygon of n corners (none under three), as
    // positions in corners, each wound as the outline runs. A convex polygon gives the fan from
    // its first corner, (0, k, k + 1); any other is cut in the plane that fits it best by a sweep
    // that splits it into pieces monotone across the sweep, in time n log n. A corner at the same
    // place as the one before it gives a triangle of no area. An outline that touches itself is
    // cut inside too: one joined to a hole by a cut, rooms or petals meeting at one corner, slits
    // from one point, a needle, and one that runs back over itself along one line (overlapping
    // needles or slits); where it comes back to a place, some triangles have no area.
    // False when the outline crosses itself: it is then fanned from its first corner. An outline
    // without area whose corners lie in one line also gives the fan, and true.
    bool Triangulate(const std::vector<std::array<double, 3>>& corners, std::vector<Cut>& out);

private:
    // The sweep's order of edges from left to right, and of an edge against the corner being
    // swept (Point).
    struct Point {
        size_t at;
    };
    struct EdgeOrder {
        using is_transparent = void;
        const PolygonTriangulator* owner;
        bool operator()(size_t a, size_t b) const { return owner->EdgeLeftOf(a, b); }
        bool operator()(size_t a, Point p) const { return owner->EdgeLeftOfPoint(a, p.at); }
        bool operator()(Point p, size_t a) const { return !owner->EdgeLeftOfPoint(a, p.at); }
    };
    using Status = std::set<size_t, EdgeOrder>;
    enum class Kind : char { kStart, kEnd, kSplit, kMerge, kRegular };

    bool Project(const std::vector<std::array<double, 3>>& corners);
    bool Convex();
    bool InLine(const std::vector<std::array<double, 3>>& corners) const;
    void DropRepeats(std::vector<Cut>& out);
    int SideOfLine(size_t a, size_t b, size_t c) const;
    bool Between(size_t a, size_t b, size_t x) const;
    bool Spike(size_t p, size_t t, size_t q) const;
    enum class SpikeSeen : char { kAlone, kOverlaid, kAtPlace, kCrossed };
    SpikeSeen SeeSpike(size_t t, size_t near, bool pastNear, size_t start) const;
    bool CutSpikes(std::vector<Cut>& out);
    bool Separate(std::vector<Cut>& out);
    enum class Join : char { kJoined, kLater, kCrossing };
    Join Rejoin(size_t first, size_t end, bool mayWalk);
    int Winding(size_t c, double angle) const;
    void Order();
    bool Sweep();
    bool Cross(size_t a, size_t b) const;
    bool SweepCorner(size_t v);
    bool CutPieces();
    void CutMonotone(std::vector<size_t>& piece);
    bool Check() const;

    double Turn(size_t a, size_t b, size_t c) const;
    bool Above(size_t a, size_t b) const;
    double Side(size_t edge, size_t p) const;
    bool EdgeLeftOf(size_t a, size_t b) const;
    bool EdgeLeftOfPoint(size_t edge, size_t p) const;
    // The edge of the status straight left of corner v; false where there is none or it is not an
    // edge with the inside on its right.
    bool LeftEdge(size_t v, size_t& edge);
    bool Insert(size_t edge, size_t helper);
    bool Remove(size_t edge);
    bool GapClear() const;
    bool SweepNeedle(size_t v);
    bool MergeHelper(size_t edge) const;
    size_t AddDiagonal(size_t a, size_t b);
    size_t JoinMergeHelper(size_t node, size_t edge);
    bool EndEdgeIn(size_t v, size_t& node);
    bool HelpLeftEdge(size_t v, size_t node);

    // The corners in the plane, wound counter-clockwise.
    std::vector<std::array<double, 2>> at_;
    std::vector<size_t> distinct_;

    // The outline without repeated corners: its corners' positions in corners (corner_), placed
    // in a unit square (pt_), corners that meet another moved a little into their own angle.
    std::vector<size_t> corner_;
    std::vector<std::array<double, 2>> pt_;
    std::vector<size_t> order_;
    // Where the outline comes to a place more than once, each way in is joined to the way out
    // that bounds the inside with it, which may split the outline into loops: succ_ and pred_
    // are the corners' neighbours along them. Loops of two corners (needles) have no inside and
    // are left out of the sweep (kept_).
    std::vector<size_t> succ_, pred_;
    std::vector<char> kept_;
    size_t keptCorners_ = 0, keptLoops_ = 0;
    std::vector<std::array<size_t, 2>> places_;
    std::vector<size_t> loop_, joined_;
    // Whether the ways in (2c) and out (2c + 1) of corner c lie along a needle or a cut, as the
    // place at their other end found; places whose every way is taken both ways wait for it.
    enum class Strip : char { kUnknown, kCut, kNeedle };
    std::vector<Strip> strip_;
    std::vector<size_t> placeOf_, waiting_, queue_;
    std::vector<char> joinedPlace_;
    int windingsLeft_ = 0;
    std::vector<Kind> kind_;
    // Edge e runs from corner e to succ_[e]; upper_ and lower_ are its ends in the sweep's order.
    std::vector<size_t> upper_, lower_;
    // The edges the sweep line crosses, from left to right; those with the inside on their right
    // (those that run down) each with the node of the lowest corner seen in the inside right of
    // it (its helper).
    Status status_{EdgeOrder{this}};
    std::vector<Status::iterator> where_;
    // Where the last edge of the corner being swept left the status or went in.
    Status::iterator freed_;
    bool removed_ = false, inserted_ = false;
    std::vector<char> inStatus_;
    std::vector<size_t> helper_;
    // Nodes of the outline split by diagonals into monotone pieces: each is a copy of a corner
    // (node_) with its neighbours in its piece.
    std::vector<size_t> node_, prev_, next_;
    std::vector<char> seen_;
    std::vector<size_t> piece_, stack_;
    std::vector<char> leftChain_;
    std::vector<Cut> cuts_;
};
