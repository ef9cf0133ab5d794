// Cutting polygons into triangles in the plane that fits them best (the plane of their Newell
// normal): a convex one as a fan, any other by a sweep from top to bottom that adds diagonals
// until every piece is monotone across the sweep, each piece then cut along its two chains. The
// sweep also finds any two edges that cross. Spikes that overlap the outline are cut off first.
#include "model/polygon_triangulate.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/plane_axes.h"

namespace {

constexpr double kPi = 3.14159265358979323846264338327950288;
// How far a corner that meets another corner is moved into its own angle, as a part of its
// shorter edge: far above rounding, far below any feature of a face.
constexpr double kSeparation = 1e-7;
// In the unit square: a triangle wound against the outline by more than rounding, and the part
// of the outline's area by which its triangles may miss it.
constexpr double kFlipped = 1e-12;
constexpr double kAreaSlack = 1e-9;
// How many spikes a face may have cut off: each check for edges across one walks the whole
// outline.
constexpr size_t kSpikes = 64;
// Below this part of the product of their lengths, the cross product of two edges is taken for
// rounding: the edges lie in one line.
constexpr double kInLine = 1e-12;
// How many places where the outline takes every way both ways (the middle of a needle, or of a
// cut walked both ways), with no neighbour to say which, a face may have: each costs a walk over
// the whole outline.
constexpr int kWindings = 64;

void Fan(size_t n, std::vector<PolygonTriangulator::Cut>& out) {
    for (size_t k = 1; k + 1 < n; ++k) out.push_back({0, k, k + 1});
}

}  // namespace

bool PolygonTriangulator::Triangulate(const std::vector<std::array<double, 3>>& corners, std::vector<Cut>& out) {
    out.clear();
    const size_t n = corners.size();
    if (n < 3) return true;
    if (n == 3) {
        Fan(n, out);
        return true;
    }
    if (!Project(corners)) {
        Fan(n, out);
        return InLine(corners);
    }
    if (Convex()) {
        Fan(n, out);
        return true;
    }
    DropRepeats(out);
    if (corner_.size() >= 3 && CutSpikes(out) && Separate(out)) {
        if (Sweep() && CutPieces() && Check()) {
            for (const Cut& c : cuts_) out.push_back({corner_[c[0]], corner_[c[1]], corner_[c[2]]});
            return true;
        }
    }
    out.clear();
    Fan(n, out);
    return false;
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

bool PolygonTriangulator::InLine(const std::vector<std::array<double, 3>>& corners) const {
    // Within rounding of the line from the first corner to the one farthest from it, measured
    // in [-1, 1] so that the squares of tiny outlines do not underflow to nothing.
    double scale = 0;
    for (const auto& p : corners)
        for (double c : p) scale = std::max(scale, std::fabs(c));
    if (!(scale > 0) || !std::isfinite(scale)) return scale == 0;
    auto minus = [scale](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::array<double, 3>{a[0] / scale - b[0] / scale, a[1] / scale - b[1] / scale,
                                     a[2] / scale - b[2] / scale};
    };
    auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    std::array<double, 3> far = {0, 0, 0};
    for (const auto& p : corners) {
        const std::array<double, 3> d = minus(p, corners[0]);
        if (dot(d, d) > dot(far, far)) far = d;
    }
    const double length2 = dot(far, far);
    if (!(length2 > 0)) return true;
    for (const auto& p : corners) {
        const std::array<double, 3> d = minus(p, corners[0]);
        const std::array<double, 3> cross = {d[1] * far[2] - d[2] * far[1], d[2] * far[0] - d[0] * far[2],
                                             d[0] * far[1] - d[1] * far[0]};
        if (!(dot(cross, cross) <= 1e-20 * length2 * length2)) return false;
    }
    return true;
}

void PolygonTriangulator::DropRepeats(std::vector<Cut>& out) {
    // A corner at the place of the corner kept before it is dropped and becomes a triangle of no
    // area with that corner and the one after it.
    const size_t n = at_.size();
    corner_.clear();
    std::vector<std::array<size_t, 2>> dropped;
    for (size_t i = 0; i < n; ++i) {
        if (!corner_.empty() && at_[i] == at_[corner_.back()]) dropped.push_back({i, corner_.size() - 1});
        else corner_.push_back(i);
    }
    while (corner_.size() > 1 && at_[corner_.back()] == at_[corner_.front()]) {
        dropped.push_back({corner_.back(), 0});
        corner_.pop_back();
    }
    const size_t m = corner_.size();
    if (m < 3) return;
    for (auto [i, k] : dropped) {
        if (k >= m) k = 0;
        out.push_back({corner_[k], i, corner_[(k + 1) % m]});
    }
}

// Where c lies from the line through a and b: 1 on its left, -1 on its right, 0 on it within
// rounding.
int PolygonTriangulator::SideOfLine(size_t a, size_t b, size_t c) const {
    const auto &p = at_[corner_[a]], &q = at_[corner_[b]], &r = at_[corner_[c]];
    const double u[2] = {q[0] - p[0], q[1] - p[1]}, w[2] = {r[0] - p[0], r[1] - p[1]};
    const double cross = u[0] * w[1] - u[1] * w[0];
    if (cross * cross <= kInLine * kInLine * (u[0] * u[0] + u[1] * u[1]) * (w[0] * w[0] + w[1] * w[1])) return 0;
    return cross > 0 ? 1 : -1;
}

// Whether x lies strictly between a and b, on their line.
bool PolygonTriangulator::Between(size_t a, size_t b, size_t x) const {
    const auto &p = at_[corner_[a]], &q = at_[corner_[b]], &r = at_[corner_[x]];
    const double d = (r[0] - p[0]) * (q[0] - p[0]) + (r[1] - p[1]) * (q[1] - p[1]);
    const double length2 = (q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]);
    return SideOfLine(a, b, x) == 0 && d > 0 && d < length2 && r != p && r != q;
}

// A spike: the outline comes to t and turns straight back, both neighbours on one ray from it.
bool PolygonTriangulator::Spike(size_t p, size_t t, size_t q) const {
    const auto &a = at_[corner_[p]], &b = at_[corner_[t]], &c = at_[corner_[q]];
    const double d = (a[0] - b[0]) * (c[0] - b[0]) + (a[1] - b[1]) * (c[1] - b[1]);
    return d > 0 && SideOfLine(t, p, q) == 0;
}

// What the outline (next_ over the live corners from start) does with the segment from spike
// tip t to near, the nearer of its neighbours, which cutting the spike off takes away. It crosses
// it where an edge crosses it, a corner on it is passed through, or, where the spike's far edge
// ran on past near (pastNear), an edge passes through near. It lies over it where a corner lies
// on it or an edge runs along it.
PolygonTriangulator::SpikeSeen PolygonTriangulator::SeeSpike(size_t t, size_t near, bool pastNear,
                                                             size_t start) const {
    bool atPlace = false, overlaid = false;
    size_t u = start;
    int su = SideOfLine(t, near, u);
    do {
        const size_t w = next_[u];
        const int sw = SideOfLine(t, near, w);
        if (u != t && w != t) {
            if (su * sw < 0 && (SideOfLine(u, w, t) * SideOfLine(u, w, near) < 0 || (pastNear && Between(u, w, near))))
                return SpikeSeen::kCrossed;
            if (su == 0 && Between(t, near, u)) {
                if (SideOfLine(t, near, prev_[u]) * sw < 0) return SpikeSeen::kCrossed;
                overlaid = true;
            }
            if (su == 0 && sw == 0 && (Between(u, w, t) || Between(u, w, near))) overlaid = true;
            atPlace = atPlace || at_[corner_[u]] == at_[corner_[t]];
        }
        u = w;
        su = sw;
    } while (u != start);
    if (atPlace) return SpikeSeen::kAtPlace;
    return overlaid ? SpikeSeen::kOverlaid : SpikeSeen::kAlone;
}

// Cuts off spikes (a needle or a slit reaching its tip) that overlap the outline as triangles of
// no area, so that the outline runs from one neighbour of the tip straight to the other, and one
// that then repeats the corner before it as another. Spikes cut off in turn, a needle bent back
// along its own line, slits from one place along one line or a needle laid back over an edge
// leave no edges that overlap along a line, which the sweep could not order. Spikes that
// overlap nothing but meet their neighbours at one place, and spikes whose tips are a place the
// outline comes to again, are left to be joined there. False where an edge crosses a spike: the
// outline crosses itself. Each look walks the whole outline, so a face has kSpikes looked at;
// further spikes are left as they are.
bool PolygonTriangulator::CutSpikes(std::vector<Cut>& out) {
    const size_t m = corner_.size();
    next_.resize(m);
    prev_.resize(m);
    for (size_t k = 0; k < m; ++k) {
        next_[k] = k + 1 == m ? 0 : k + 1;
        prev_[k] = k == 0 ? m - 1 : k - 1;
    }
    std::vector<char>& live = seen_;
    live.assign(m, 1);
    std::vector<size_t>& work = stack_;
    work.resize(m);
    for (size_t k = 0; k < m; ++k) work[k] = m - 1 - k;
    size_t left = m, looks = kSpikes;
    auto drop = [&](size_t c) {
        live[c] = 0;
        --left;
        next_[prev_[c]] = next_[c];
        prev_[next_[c]] = prev_[c];
    };
    while (!work.empty() && left > 3 && looks > 0) {
        const size_t t = work.back();
        work.pop_back();
        const size_t p = prev_[t], q = next_[t];
        if (!live[t] || !Spike(p, t, q)) continue;
        --looks;
        const auto &tip = at_[corner_[t]], &a = at_[corner_[p]], &c = at_[corner_[q]];
        const bool pNearer = std::hypot(a[0] - tip[0], a[1] - tip[1]) <= std::hypot(c[0] - tip[0], c[1] - tip[1]);
        const SpikeSeen seen = SeeSpike(t, pNearer ? p : q, a != c, q);
        if (seen == SpikeSeen::kCrossed) return false;
        if (seen == SpikeSeen::kAtPlace || (seen == SpikeSeen::kAlone && a == c)) continue;
        out.push_back({corner_[p], corner_[t], corner_[q]});
        drop(t);
        if (left > 3 && a == c) {
            out.push_back({corner_[p], corner_[q], corner_[next_[q]]});
            drop(q);
        }
        for (const size_t k : {prev_[p], next_[p], p}) work.push_back(k);
    }
    if (left == m) return true;
    std::vector<size_t>& kept = distinct_;
    kept.clear();
    for (size_t k = 0; k < m; ++k)
        if (live[k]) kept.push_back(corner_[k]);
    corner_.swap(kept);
    return true;
}

bool PolygonTriangulator::Separate(std::vector<Cut>& out) {
    const size_t m = corner_.size();
    double lo[2] = {at_[corner_[0]][0], at_[corner_[0]][1]}, hi[2] = {lo[0], lo[1]};
    for (size_t c : corner_)
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], at_[c][k]);
            hi[k] = std::max(hi[k], at_[c][k]);
        }
    const double extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    pt_.resize(m);
    succ_.resize(m);
    pred_.resize(m);
    for (size_t c = 0; c < m; ++c) {
        for (int k = 0; k < 2; ++k) pt_[c][k] = (at_[corner_[c]][k] - lo[k]) / extent;
        succ_[c] = c + 1 == m ? 0 : c + 1;
        pred_[c] = c == 0 ? m - 1 : c - 1;
    }

    // Visits of one place are neighbours in the sweep's order. A place where every way is taken
    // both ways waits for a neighbour to say whether its ways bound needles or cuts, and walks
    // the outline only where none can.
    Order();
    windingsLeft_ = kWindings;
    std::vector<std::array<size_t, 2>>& places = places_;
    places.clear();
    strip_.assign(2 * m, Strip::kUnknown);
    placeOf_.assign(m, m);
    std::vector<size_t>& waiting = waiting_;
    waiting.clear();
    for (size_t k = 0; k < m;) {
        size_t end = k + 1;
        while (end < m && pt_[order_[end]] == pt_[order_[k]]) ++end;
        if (end - k > 1) {
            for (size_t j = k; j < end; ++j) placeOf_[order_[j]] = places.size();
            places.push_back({k, end});
        }
        k = end;
    }
    std::vector<char>& joinedPlace = joinedPlace_;
    joinedPlace.assign(places.size(), 0);
    auto join = [&](size_t place, bool mayWalk) {
        const Join result = Rejoin(places[place][0], places[place][1], mayWalk);
        if (result == Join::kJoined) joinedPlace[place] = 1;
        return result != Join::kCrossing;
    };
    for (size_t place = 0; place < places.size(); ++place)
        if (!join(place, false)) return false;
    for (size_t place = 0; place < places.size(); ++place)
        if (!joinedPlace[place]) waiting.push_back(place);
    // Each place joined may tell those at the far ends of its ways; the queue holds places to try.
    std::vector<size_t>& queue = queue_;
    queue = waiting;
    for (size_t i = 0; i < queue.size(); ++i) {
        const size_t place = queue[i];
        if (joinedPlace[place]) continue;
        if (!join(place, false)) return false;
        if (!joinedPlace[place]) continue;
        for (size_t j = places[place][0]; j < places[place][1]; ++j)
            for (const size_t far : {pred_[order_[j]], succ_[order_[j]]})
                if (placeOf_[far] != m && !joinedPlace[placeOf_[far]]) queue.push_back(placeOf_[far]);
    }
    for (const size_t place : waiting)
        if (!joinedPlace[place] && !join(place, true)) return false;
    if (places.empty()) {
        kept_.assign(m, 1);
        keptCorners_ = m;
        keptLoops_ = 1;
        return true;
    }

    // The loops, those of two corners left out; then the two triangles of no area that join
    // each loop to one met at a shared place, which keep the count at n - 2.
    std::vector<size_t>& loop = loop_;
    loop.assign(m, m);
    kept_.assign(m, 1);
    keptCorners_ = m;
    keptLoops_ = 0;
    size_t loops = 0;
    for (size_t c = 0; c < m; ++c) {
        if (loop[c] != m) continue;
        size_t size = 0;
        for (size_t x = c; loop[x] == m; x = succ_[x], ++size) loop[x] = loops;
        if (size < 3) {
            for (size_t x = c, k = 0; k < size; x = succ_[x], ++k) kept_[x] = 0;
            keptCorners_ -= size;
        } else {
            ++keptLoops_;
        }
        ++loops;
    }
    std::vector<size_t>& joined = joined_;
    joined.resize(loops);
    for (size_t l = 0; l < loops; ++l) joined[l] = l;
    auto root = [&joined](size_t l) {
        while (joined[l] != l) l = joined[l] = joined[joined[l]];
        return l;
    };
    for (const auto& [first, end] : places) {
        const size_t a = order_[first];
        for (size_t j = first + 1; j < end; ++j) {
            const size_t b = order_[j];
            const size_t la = root(loop[a]), lb = root(loop[b]);
            if (la == lb) continue;
            joined[la] = lb;
            out.push_back({corner_[a], corner_[b], corner_[succ_[a]]});
            out.push_back({corner_[b], corner_[a], corner_[succ_[b]]});
        }
    }

    // Each visit is moved a little into its own angle, so that the sweep meets loops that
    // neither touch nor cross. Needles, outside every angle, are shortened.
    std::vector<std::array<double, 3>> moves;  // corner, dx, dy
    for (const auto& [first, end] : places) {
        for (size_t j = first; j < end; ++j) {
            const size_t c = order_[j];
            const auto &p = pt_[pred_[c]], &v = pt_[c], &q = pt_[succ_[c]];
            const double in[2] = {v[0] - p[0], v[1] - p[1]}, out[2] = {q[0] - v[0], q[1] - v[1]};
            if (!kept_[c]) {
                moves.push_back({static_cast<double>(c), out[0] * kSeparation, out[1] * kSeparation});
                continue;
            }
            const double lin = std::hypot(in[0], in[1]), lout = std::hypot(out[0], out[1]);
            // The sum of the two edges' inward normals points into the angle; at the tip of a
            // slit, where they cancel, the angle lies ahead.
            double d[2] = {-in[1] / lin - out[1] / lout, in[0] / lin + out[0] / lout};
            double length = std::hypot(d[0], d[1]);
            if (!(length > 1e-9)) {
                d[0] = in[0] / lin;
                d[1] = in[1] / lin;
                length = 1;
            }
            const double step = kSeparation * std::min(lin, lout) / length;
            moves.push_back({static_cast<double>(c), d[0] * step, d[1] * step});
        }
    }
    for (const auto& move : moves) {
        const size_t c = static_cast<size_t>(move[0]);
        pt_[c][0] += move[1];
        pt_[c][1] += move[2];
    }
    Order();
    return true;
}

// The outline's winding round the points beside corner c in the given direction, as it crosses
// the ray from c that way; edges with an end at c's place do not meet the ray.
int PolygonTriangulator::Winding(size_t c, double angle) const {
    const auto& o = pt_[c];
    const double r[2] = {std::cos(angle), std::sin(angle)};
    int winding = 0;
    for (size_t e = 0; e < pt_.size(); ++e) {
        const auto &a = pt_[e], &b = pt_[succ_[e]];
        if (a == o || b == o) continue;
        const double sa = r[0] * (a[1] - o[1]) - r[1] * (a[0] - o[0]);
        const double sb = r[0] * (b[1] - o[1]) - r[1] * (b[0] - o[0]);
        if ((sa > 0) == (sb > 0)) continue;
        // Where the edge meets the ray's line, ahead of c or behind it.
        const double ahead = ((a[0] - o[0]) * (b[1] - a[1]) - (a[1] - o[1]) * (b[0] - a[0])) /
                             (r[0] * (b[1] - a[1]) - r[1] * (b[0] - a[0]));
        if (ahead > 0) winding += sb > 0 ? 1 : -1;
    }
    return winding;
}

// At a place the outline comes to more than once, seen round it counter-clockwise, the inside
// begins at each way out and ends at the next way in, where the outline neither crosses itself
// nor overlaps itself there: the ways out and in alternate. Each way in is joined to the way out
// before it. Ways out and in along one line (a cut walked both ways) are taken in the order that
// keeps them alternating. False where they cannot alternate: the outline crosses itself there.
PolygonTriangulator::Join PolygonTriangulator::Rejoin(size_t first, size_t end, bool mayWalk) {
    struct Way {
        double angle;
        size_t visit, far;
        bool out;
    };
    std::vector<Way> ways;
    const auto& at = pt_[order_[first]];
    for (size_t j = first; j < end; ++j) {
        const size_t c = order_[j];
        for (const bool out : {true, false}) {
            const size_t far = out ? succ_[c] : pred_[c];
            const auto& q = pt_[far];
            ways.push_back({std::atan2(q[1] - at[1], q[0] - at[0]), c, far, out});
        }
    }
    std::sort(ways.begin(), ways.end(), [](const Way& a, const Way& b) {
        return a.angle != b.angle ? a.angle < b.angle : a.out < b.out;
    });
    const size_t n = ways.size();
    size_t start = 0;
    while (start < n && ways[start].angle == ways[(start + n - 1) % n].angle) ++start;
    if (start == n) return Join::kCrossing;

    // Where every angle holds ways out and in alike, cuts walked both ways and needles alternate
    // either way round. The far end of a way may have said which; otherwise the outline's
    // winding beside the place says. Each winding walks the whole outline, so a face may ask for
    // a few; one with more is taken as crossing.
    bool balanced = true;
    for (size_t k = 0; k < n && balanced;) {
        int count = 0;
        size_t e = k;
        for (; e < n && ways[e].angle == ways[k].angle; ++e) count += ways[e].out ? 1 : -1;
        balanced = count == 0;
        k = e;
    }
    bool beforeOut[2] = {true, false};
    if (balanced) {
        Strip known = Strip::kUnknown;
        for (const Way& w : ways)
            if (strip_[2 * w.visit + w.out] != Strip::kUnknown) known = strip_[2 * w.visit + w.out];
        if (known == Strip::kUnknown) {
            if (!mayWalk) return Join::kLater;
            if (windingsLeft_ == 0) return Join::kCrossing;
            --windingsLeft_;
            const double a0 = ways[(start + n - 1) % n].angle, a1 = ways[start].angle;
            const double gap = a1 > a0 ? a1 - a0 : a1 - a0 + 2 * kPi;
            known = Winding(order_[first], a0 + gap / 2) == 1 ? Strip::kCut : Strip::kNeedle;
        }
        // Ways along a cut begin with the way in; along a needle with the way out.
        beforeOut[0] = beforeOut[1] = known == Strip::kCut;
    }
    std::vector<Way> turn;
    for (const bool lastOut : beforeOut) {
        turn.clear();
        bool before = lastOut;
        for (size_t k = 0; k < n;) {
            const double angle = ways[(start + k) % n].angle;
            size_t e = k + 1;
            while (e < n && ways[(start + e) % n].angle == angle) ++e;
            std::vector<Way> outs, ins;
            for (size_t i = k; i < e; ++i) (ways[(start + i) % n].out ? outs : ins).push_back(ways[(start + i) % n]);
            // Alternating from the opposite of the way before.
            const size_t len = e - k, first = (len + 1) / 2, second = len / 2;
            if (outs.size() != (before ? second : first) || ins.size() != (before ? first : second)) break;
            for (size_t i = 0; i < len; ++i) {
                const bool out = (i % 2 == 0) != before;
                turn.push_back(out ? outs[i / 2] : ins[i / 2]);
            }
            before = turn.back().out;
            k = e;
        }
        if (turn.size() != n || before != lastOut) continue;
        // A way out and a way in along one line bound a needle or a cut, which their far ends
        // share.
        for (size_t i = 0; i + 1 < n; ++i) {
            const Way &a = turn[i], &b = turn[i + 1];
            const bool lone = (i == 0 || turn[i - 1].angle != a.angle) && (i + 2 == n || turn[i + 2].angle != a.angle);
            if (a.angle != b.angle || a.out == b.out || !lone) continue;
            const Strip kind = a.out ? Strip::kNeedle : Strip::kCut;
            for (const Way& w : {a, b}) strip_[2 * w.far + !w.out] = kind;
        }
        std::vector<std::array<size_t, 2>> joins;  // way in's visit, corner after the way out
        for (size_t i = 0; i < n; ++i)
            if (turn[i].out) joins.push_back({turn[(i + 1) % n].visit, succ_[turn[i].visit]});
        for (const auto& [visit, next] : joins) {
            succ_[visit] = next;
            pred_[next] = visit;
        }
        return Join::kJoined;
    }
    return Join::kCrossing;
}

void PolygonTriangulator::Order() {
    const size_t m = pt_.size();
    order_.resize(m);
    for (size_t c = 0; c < m; ++c) order_[c] = c;
    std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) { return Above(a, b); });
}

double PolygonTriangulator::Turn(size_t a, size_t b, size_t c) const {
    const auto &p = pt_[a], &q = pt_[b], &r = pt_[c];
    return (q[0] - p[0]) * (r[1] - p[1]) - (r[0] - p[0]) * (q[1] - p[1]);
}

// The sweep runs down, and along a level line from left to right.
bool PolygonTriangulator::Above(size_t a, size_t b) const {
    const auto &p = pt_[a], &q = pt_[b];
    if (p[1] != q[1]) return p[1] > q[1];
    if (p[0] != q[0]) return p[0] < q[0];
    return a < b;
}

// Positive where p lies right of the edge as the sweep sees it.
double PolygonTriangulator::Side(size_t edge, size_t p) const { return Turn(upper_[edge], lower_[edge], p); }

bool PolygonTriangulator::EdgeLeftOf(size_t a, size_t b) const {
    if (a == b) return false;
    // The end met later is placed against the other edge; an end the two share says nothing.
    double side;
    if (Above(upper_[b], upper_[a])) {
        side = -Side(b, upper_[a]);
        if (side == 0) side = -Side(b, lower_[a]);
    } else {
        side = Side(a, upper_[b]);
        if (side == 0) side = Side(a, lower_[b]);
    }
    if (side != 0) return side > 0;
    return a < b;
}

// A corner that touches an edge lies on the side of it where its neighbours are: on the outer
// side where it is the far side of a slit, on the inner side where two lobes meet at it.
bool PolygonTriangulator::EdgeLeftOfPoint(size_t edge, size_t p) const {
    const double side = Side(edge, p);
    if (side != 0) return side > 0;
    return Side(edge, pred_[p]) > 0 || Side(edge, succ_[p]) > 0;
}

// The edge straight left of corner v, found by a search, or where edges ending at v left a gap:
// an edge of the sweep with the inside on its right.
bool PolygonTriangulator::LeftEdge(size_t v, size_t& edge) {
    if (!removed_) freed_ = status_.lower_bound(Point{v});
    if (freed_ == status_.begin()) return false;
    edge = *std::prev(freed_);
    return kept_[edge] && upper_[edge] == edge;
}

// An edge that leaves a corner where another ended takes its place, and the second edge that
// leaves a corner goes beside the first: the place is the hint, which spares the search. Where
// the new edge crosses a neighbour, the outline crosses itself.
bool PolygonTriangulator::Insert(size_t edge, size_t helper) {
    if (inStatus_[edge]) return false;
    const auto at = status_.insert(freed_, edge);
    if (*at != edge) return false;
    where_[edge] = freed_ = at;
    inStatus_[edge] = 1;
    inserted_ = true;
    helper_[edge] = helper;
    const auto right = std::next(at);
    return !(at != status_.begin() && Cross(*std::prev(at), edge)) && !(right != status_.end() && Cross(edge, *right));
}

bool PolygonTriangulator::Remove(size_t edge) {
    if (!inStatus_[edge]) return false;
    freed_ = status_.erase(where_[edge]);
    inStatus_[edge] = 0;
    removed_ = true;
    return true;
}

// Edges that end at a corner where none begins leave their neighbours side by side.
bool PolygonTriangulator::GapClear() const {
    return !removed_ || inserted_ || freed_ == status_.begin() || freed_ == status_.end() ||
           !Cross(*std::prev(freed_), *freed_);
}

bool PolygonTriangulator::MergeHelper(size_t edge) const { return kind_[node_[helper_[edge]]] == Kind::kMerge; }

// Splits the piece that holds nodes a and b along the diagonal between them: a keeps its edge
// in and b its edge out, and the copy of a that this returns takes a's edge out.
size_t PolygonTriangulator::AddDiagonal(size_t a, size_t b) {
    const size_t a2 = node_.size(), b2 = a2 + 1;
    const size_t aNext = next_[a], bPrev = prev_[b];
    node_.push_back(node_[a]);
    node_.push_back(node_[b]);
    prev_.resize(b2 + 1);
    next_.resize(b2 + 1);
    next_[a] = b;
    prev_[b] = a;
    next_[b2] = a2;
    prev_[a2] = b2;
    prev_[b2] = bPrev;
    next_[bPrev] = b2;
    next_[a2] = aNext;
    prev_[aNext] = a2;
    return a2;
}

bool PolygonTriangulator::Sweep() {
    const size_t m = corner_.size();
    upper_.resize(m);
    lower_.resize(m);
    for (size_t e = 0; e < m; ++e) {
        const size_t f = succ_[e];
        upper_[e] = Above(e, f) ? e : f;
        lower_[e] = Above(e, f) ? f : e;
    }
    kind_.assign(m, Kind::kRegular);
    node_.resize(m);
    prev_.resize(m);
    next_.resize(m);
    for (size_t c = 0; c < m; ++c) {
        node_[c] = c;
        prev_[c] = pred_[c];
        next_[c] = succ_[c];
    }
    status_.clear();
    where_.resize(m);
    inStatus_.assign(m, 0);
    helper_.assign(m, 0);
    for (size_t v : order_) {
        freed_ = status_.end();
        removed_ = inserted_ = false;
        if (!(kept_[v] ? SweepCorner(v) : SweepNeedle(v)) || !GapClear()) return false;
    }
    return true;
}

// One corner of the sweep: edge pred_[v] comes into corner v and edge v leaves it. The status
// holds every edge the sweep line crosses; those with the inside on their right (those that run
// down) each have a helper. Each
// corner that can see no corner above it through the inside (a split corner) or below it (a
// merge corner) is joined to a helper, which leaves no such corner in any piece. A corner where
// the outline turns straight back is taken for the tip of a slit, with the inside all round it.
bool PolygonTriangulator::SweepCorner(size_t v) {
    const size_t p = pred_[v], q = succ_[v];
    const size_t in = p, out = v;
    const bool pAbove = Above(p, v), qAbove = Above(q, v);
    const bool reflex = !(Turn(p, v, q) > 0);

    if (!pAbove && !qAbove) {
        if (!reflex) {
            kind_[v] = Kind::kStart;
            return Insert(out, v) && Insert(in, v);
        }
        kind_[v] = Kind::kSplit;
        size_t left = 0;
        if (!LeftEdge(v, left)) return false;
        const size_t copy = AddDiagonal(v, helper_[left]);
        helper_[left] = v;
        return Insert(out, copy) && Insert(in, v);
    }
    if (pAbove && qAbove) {
        kind_[v] = reflex ? Kind::kMerge : Kind::kEnd;
        size_t node = v;
        if (!EndEdgeIn(v, node) || !Remove(out)) return false;
        return !reflex || HelpLeftEdge(v, node);
    }
    kind_[v] = Kind::kRegular;
    if (pAbove) {
        // On a left chain: the inside lies right of the corner.
        size_t node = v;
        return EndEdgeIn(v, node) && Insert(out, node);
    }
    return Remove(out) && HelpLeftEdge(v, v) && Insert(in, v);
}

// A needle has no inside to cut, but no edge may cross it.
bool PolygonTriangulator::SweepNeedle(size_t v) {
    const size_t edges[2] = {pred_[v], v};
    for (const size_t e : edges)
        if (lower_[e] == v && !Remove(e)) return false;
    for (const size_t e : edges)
        if (upper_[e] == v && !Insert(e, v)) return false;
    return true;
}

// Where the helper of the edge is a merge corner, the diagonal from node to it; the node that
// carries on along node's edge out.
size_t PolygonTriangulator::JoinMergeHelper(size_t node, size_t edge) {
    return MergeHelper(edge) ? AddDiagonal(node, helper_[edge]) : node;
}

// The edge into corner v leaves the status; node is the node of v that carries on below it.
bool PolygonTriangulator::EndEdgeIn(size_t v, size_t& node) {
    const size_t in = pred_[v];
    if (!inStatus_[in]) return false;
    node = JoinMergeHelper(v, in);
    return Remove(in);
}

// Node, a node of corner v, becomes the helper of the edge straight left of v.
bool PolygonTriangulator::HelpLeftEdge(size_t v, size_t node) {
    size_t left = 0;
    if (!LeftEdge(v, left)) return false;
    JoinMergeHelper(node, left);
    helper_[left] = node;
    return true;
}

bool PolygonTriangulator::CutPieces() {
    const size_t nodes = node_.size();
    seen_.assign(nodes, 0);
    for (size_t c = 0; c < kept_.size(); ++c) seen_[c] = !kept_[c];
    leftChain_.assign(nodes, 0);
    cuts_.clear();
    for (size_t s = 0; s < nodes; ++s) {
        if (seen_[s]) continue;
        piece_.clear();
        for (size_t x = s; !seen_[x]; x = next_[x]) {
            seen_[x] = 1;
            piece_.push_back(x);
        }
        if (piece_.size() < 3) return false;
        CutMonotone(piece_);
    }
    return cuts_.size() + 2 * keptLoops_ == keptCorners_;
}

// A piece monotone across the sweep: its corners taken from top to bottom, each cuts off the
// triangles it can see among those not yet cut, which wait on a stack as a chain of reflex
// corners.
void PolygonTriangulator::CutMonotone(std::vector<size_t>& piece) {
    auto above = [this](size_t a, size_t b) { return node_[a] != node_[b] ? Above(node_[a], node_[b]) : a < b; };
    std::sort(piece.begin(), piece.end(), above);
    const size_t k = piece.size();
    const size_t top = piece.front(), bottom = piece.back();
    // Counter-clockwise, the outline runs down the left chain from the top.
    for (size_t x = next_[top]; x != bottom && x != top; x = next_[x]) leftChain_[x] = 1;
    auto emit = [this](size_t a, size_t b, size_t c) { cuts_.push_back({node_[a], node_[b], node_[c]}); };
    // a above b on one chain, c across from them.
    auto emitAcross = [&](size_t a, size_t b, size_t c, bool chainLeft) {
        if (chainLeft) emit(a, b, c);
        else emit(c, b, a);
    };
    stack_.assign({piece[0], piece[1]});
    for (size_t j = 2; j + 1 < k; ++j) {
        const size_t u = piece[j];
        if (leftChain_[u] != leftChain_[stack_.back()]) {
            for (size_t i = 0; i + 1 < stack_.size(); ++i) emitAcross(stack_[i], stack_[i + 1], u, !leftChain_[u]);
            stack_.assign({piece[j - 1], u});
            continue;
        }
        size_t last = stack_.back();
        stack_.pop_back();
        while (!stack_.empty()) {
            const size_t t = stack_.back();
            const bool left = leftChain_[u];
            if (!((left ? Turn(node_[t], node_[last], node_[u]) : Turn(node_[u], node_[last], node_[t])) > 0)) break;
            if (left) emit(t, last, u);
            else emit(u, last, t);
            last = t;
            stack_.pop_back();
        }
        stack_.push_back(last);
        stack_.push_back(u);
    }
    const bool chainLeft = leftChain_[stack_.back()];
    for (size_t i = 0; i + 1 < stack_.size(); ++i) emitAcross(stack_[i], stack_[i + 1], bottom, chainLeft);
}

// Two edges side by side on the sweep line cross where each has the other's ends on both sides
// of it, or where a corner of one lies on the other with its neighbours on both sides. An
// outline that crosses itself has such a pair (the sweep checks each pair it puts side by side),
// in time n log n.
bool PolygonTriangulator::Cross(size_t a, size_t b) const {
    auto apart = [](double s, double t) { return (s > 0 && t < 0) || (s < 0 && t > 0); };
    auto clear = [](double s, double t) { return (s > 0 && t > 0) || (s < 0 && t < 0); };
    const double s1 = Side(a, upper_[b]), s2 = Side(a, lower_[b]);
    if (clear(s1, s2)) return false;
    const double s3 = Side(b, upper_[a]), s4 = Side(b, lower_[a]);
    if (clear(s3, s4)) return false;
    if (apart(s1, s2) && apart(s3, s4)) return true;
    auto through = [&](size_t e, size_t x, double side) {
        if (side != 0 || x == upper_[e] || x == lower_[e] || !Above(upper_[e], x) || !Above(x, lower_[e])) return false;
        return apart(Side(e, pred_[x]), Side(e, succ_[x]));
    };
    return through(a, upper_[b], s1) || through(a, lower_[b], s2) || through(b, upper_[a], s3) ||
           through(b, lower_[a], s4);
}

// The triangles are all wound as the outline and add up to its area: an outline that crosses
// itself leaves the sweep's order of edges, and its cuts, wrong.
bool PolygonTriangulator::Check() const {
    double whole = 0;
    for (size_t i = 0; i < pt_.size(); ++i) {
        if (!kept_[i]) continue;
        const auto &a = pt_[i], &b = pt_[succ_[i]];
        whole += a[0] * b[1] - b[0] * a[1];
    }
    double sum = 0;
    for (const Cut& c : cuts_) {
        const double twice = Turn(c[0], c[1], c[2]);
        if (twice < -kFlipped) return false;
        sum += twice;
    }
    return std::fabs(sum - whole) <= kAreaSlack * std::fabs(whole) + kFlipped;
}
