// Ear clipping of a polygon in the plane that fits it best (the plane of its Newell normal), with
// a grid of its reflex corners so that each ear is tested against the few corners near it.
#include "model/polygon_triangulate.h"

#include <algorithm>
#include <cmath>

#include "model/plane_axes.h"

namespace {

// A concave polygon may take this many steps per corner before the rest of it is fanned.
constexpr size_t kStepsPerCorner = 512;
// Cells on each side of the reflex-corner grid at most.
constexpr size_t kMaxGridSide = 1024;
constexpr double kPi = 3.14159265358979323846264338327950288;

void Fan(size_t n, std::vector<PolygonTriangulator::Cut>& out) {
    for (size_t k = 1; k + 1 < n; ++k) out.push_back({0, k, k + 1});
}

}  // namespace

void PolygonTriangulator::Triangulate(const std::vector<std::array<double, 3>>& corners, std::vector<Cut>& out) {
    out.clear();
    const size_t n = corners.size();
    if (n < 3) return;
    if (n == 3 || !Project(corners) || Convex()) {
        Fan(n, out);
        return;
    }

    prev_.resize(n);
    next_.resize(n);
    cut_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        prev_[i] = i == 0 ? n - 1 : i - 1;
        next_[i] = i + 1 == n ? 0 : i + 1;
    }
    size_t left = n;
    // A corner at the same place as the next one is cut first, as a triangle of no area, so that
    // every corner left has a turn of its own.
    for (size_t i = 0; i < n && left > 3; ++i) {
        if (at_[i] != at_[next_[i]]) continue;
        out.push_back({prev_[i], i, next_[i]});
        Unlink(i);
        --left;
    }
    BuildReflexGrid();
    budget_ = kStepsPerCorner * n;

    // Starting at corner 1 and moving on after each ear cuts a polygon whose fan is good into
    // that fan.
    size_t at = 1, misses = 0;
    while (cut_[at]) at = at + 1 == n ? 0 : at + 1;
    while (left > 3 && budget_ > 0 && misses < left) {
        --budget_;
        const size_t before = prev_[at], following = next_[at];
        if (!IsEar(at)) {
            ++misses;
            at = following;
            continue;
        }
        out.push_back({before, at, following});
        Unlink(at);
        --left;
        // Only the corners beside a cut turn; in a simple outline a reflex one may turn convex
        // and a convex one never turns reflex.
        for (size_t side : {before, following}) {
            if (reflex_[side] && !Blocks(side)) {
                reflex_[side] = 0;
                --reflexLeft_;
            }
        }
        misses = 0;
        at = following;
    }

    // The rest, a triangle when clipping finished, as a fan from its first corner.
    size_t first = 0;
    while (cut_[first]) ++first;
    for (size_t b = next_[first]; next_[b] != first; b = next_[b]) out.push_back({first, b, next_[b]});
}

bool PolygonTriangulator::Project(const std::vector<std::array<double, 3>>& corners) {
    // Scaled into [-1, 1] and taken relative to the first corner, so that no product overflows
    // and far-off polygons keep their precision.
    double scale = 0;
    for (const auto& p : corners)
        for (double c : p) scale = std::max(scale, std::fabs(c));
    if (!(scale > 0) || !std::isfinite(scale)) return false;
    const size_t n = corners.size();
    auto relative = [&](size_t i, int k) { return corners[i][k] / scale - corners[0][k] / scale; };
    double normal[3] = {0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        const size_t j = i + 1 == n ? 0 : i + 1;
        for (int k = 0; k < 3; ++k) {
            const int a = (k + 1) % 3, b = (k + 2) % 3;
            normal[k] += (relative(i, a) - relative(j, a)) * (relative(i, b) + relative(j, b));
        }
    }
    int w = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(normal[k]) > std::fabs(normal[w])) w = k;
    if (!(normal[w] != 0)) return false;

    // Seen along the normal's largest axis; v turned over where that axis points away, so that
    // the outline runs counter-clockwise.
    const PlaneAxes axes = AxesOfPlane(w);
    const double turn = normal[w] > 0 ? 1 : -1;
    at_.resize(n);
    for (size_t i = 0; i < n; ++i) at_[i] = {relative(i, axes.u), turn * relative(i, axes.v)};
    return true;
}

double PolygonTriangulator::Turn(size_t a, size_t b, size_t c) const {
    const auto &p = at_[a], &q = at_[b], &r = at_[c];
    return (q[0] - p[0]) * (r[1] - p[1]) - (r[0] - p[0]) * (q[1] - p[1]);
}

bool PolygonTriangulator::Blocks(size_t i) const {
    const double turn = Turn(prev_[i], i, next_[i]);
    if (turn != 0) return turn < 0;
    // In a line: a corner where the outline turns back is the tip of a slit.
    const auto &p = at_[prev_[i]], &q = at_[i], &r = at_[next_[i]];
    return (q[0] - p[0]) * (r[0] - q[0]) + (q[1] - p[1]) * (r[1] - q[1]) < 0;
}

bool PolygonTriangulator::Convex() {
    // Corners at the same place are one corner; the turns at the others are all left (or
    // straight within rounding) and add up to one full turn, not two or more as in a star.
    const size_t n = at_.size();
    std::vector<size_t>& distinct = distinct_;
    distinct.clear();
    for (size_t i = 0; i < n; ++i)
        if (at_[i] != at_[i == 0 ? n - 1 : i - 1]) distinct.push_back(i);
    const size_t m = distinct.size();
    if (m < 3) return false;
    double total = 0;
    for (size_t k = 0; k < m; ++k) {
        const auto& a = at_[distinct[(k + m - 1) % m]];
        const auto& b = at_[distinct[k]];
        const auto& c = at_[distinct[(k + 1) % m]];
        const double e1[2] = {b[0] - a[0], b[1] - a[1]}, e2[2] = {c[0] - b[0], c[1] - b[1]};
        const double cross = e1[0] * e2[1] - e1[1] * e2[0];
        const double dot = e1[0] * e2[0] + e1[1] * e2[1];
        const double slack = 1e-12 * std::hypot(e1[0], e1[1]) * std::hypot(e2[0], e2[1]);
        if (cross < -slack || (cross <= slack && dot < 0)) return false;
        total += std::atan2(std::max(cross, 0.0), dot);
    }
    return total < 3 * kPi;
}

void PolygonTriangulator::Unlink(size_t i) {
    next_[prev_[i]] = next_[i];
    prev_[next_[i]] = prev_[i];
    cut_[i] = 1;
}

size_t PolygonTriangulator::Cell(double x, int axis) const {
    const double t = (x - lo_[axis]) * scale_[axis];
    if (!(t > 0)) return 0;
    return std::min(side_ - 1, static_cast<size_t>(std::min(t, static_cast<double>(side_))));
}

void PolygonTriangulator::BuildReflexGrid() {
    const size_t n = at_.size();
    reflex_.assign(n, 0);
    reflexLeft_ = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!cut_[i] && Blocks(i)) {
            reflex_[i] = 1;
            ++reflexLeft_;
        }
    }
    side_ = std::max<size_t>(1, std::min(kMaxGridSide, static_cast<size_t>(std::ceil(std::sqrt(reflexLeft_)))));
    for (int k = 0; k < 2; ++k) {
        double lo = 0, hi = 0;
        bool any = false;
        for (size_t i = 0; i < n; ++i) {
            if (!reflex_[i]) continue;
            lo = any ? std::min(lo, at_[i][k]) : at_[i][k];
            hi = any ? std::max(hi, at_[i][k]) : at_[i][k];
            any = true;
        }
        lo_[k] = lo;
        scale_[k] = hi > lo ? side_ / (hi - lo) : 0;
    }
    const size_t cells = side_ * side_;
    auto cellOf = [&](size_t i) { return Cell(at_[i][1], 1) * side_ + Cell(at_[i][0], 0); };
    cellStart_.assign(cells + 1, 0);
    for (size_t i = 0; i < n; ++i)
        if (reflex_[i]) ++cellStart_[cellOf(i) + 1];
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    cellCount_.assign(cells, 0);
    entries_.resize(reflexLeft_);
    for (size_t i = 0; i < n; ++i) {
        if (!reflex_[i]) continue;
        const size_t c = cellOf(i);
        entries_[cellStart_[c] + cellCount_[c]++] = i;
    }
}

bool PolygonTriangulator::IsEar(size_t i) {
    const size_t a = prev_[i], c = next_[i];
    if (!(Turn(a, i, c) > 0)) return false;
    if (reflexLeft_ == 0) return true;
    const auto &pa = at_[a], &pi = at_[i], &pc = at_[c];
    const size_t c0 = Cell(std::min({pa[0], pi[0], pc[0]}), 0), c1 = Cell(std::max({pa[0], pi[0], pc[0]}), 0);
    const size_t r0 = Cell(std::min({pa[1], pi[1], pc[1]}), 1), r1 = Cell(std::max({pa[1], pi[1], pc[1]}), 1);
    for (size_t r = r0; r <= r1; ++r) {
        for (size_t col = c0; col <= c1; ++col) {
            if (budget_ == 0) return false;
            --budget_;
            const size_t cell = r * side_ + col;
            size_t* entry = entries_.data() + cellStart_[cell];
            for (size_t k = 0; k < cellCount_[cell];) {
                if (budget_ == 0) return false;
                --budget_;
                const size_t p = entry[k];
                // Any ear that holds a convex corner of a simple outline holds a reflex one too.
                if (!reflex_[p] || cut_[p]) {
                    entry[k] = entry[--cellCount_[cell]];
                    continue;
                }
                ++k;
                // A corner listed again at one of the ear's corners does not block it.
                if (p == a || p == i || p == c || at_[p] == pa || at_[p] == pi || at_[p] == pc) continue;
                if (Turn(a, i, p) >= 0 && Turn(i, c, p) >= 0 && Turn(c, a, p) >= 0) return false;
            }
        }
    }
    return true;
}
