// Texture coordinates computed from the geometry of listed triangles: a spherical map from the
// corner normals, a vertex coordinate copied into u or v, and the unfolding of a connected surface
// from one edge (wrap).
#include <cmath>
#include <functional>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/group.h"

namespace {

// True when every component is a finite number; an empty vector counts as finite, so an empty or
// fully skipped list passes.
bool Finite(const std::vector<float>& values) {
    for (float c : values)
        if (!std::isfinite(c)) return false;
    return true;
}

// Gives each corner of the listed triangles the record of its pair, in list order.
void AssignPairs(Group& g, const IndexArray& list, const std::vector<float>& uv) {
    // uv must hold six floats for each listed triangle that passes the same bounds test its
    // producer used, in the same order; a skipped position takes nothing, which keeps at aligned.
    // A position listed twice is assigned twice, the second pair winning.
    size_t at = 0;
    for (int pos : list) {
        if (pos < 0 || pos >= g.triangles.GetCount()) continue;
        for (TexCoord*& t : g.triangles[pos].t) {
            t = g.AddTexCoord(uv[at], uv[at + 1]);
            at += 2;
        }
    }
    g.PurgeTexCoords();
}

// Axis 0 reads x, 1 reads y, any other value reads z.
double Coordinate(const Vertex& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

}  // namespace

// Every pair is computed first and written only when all are finite, so a false return leaves the
// triangles unchanged.
bool Group::ApplySphericalTexture(const IndexArray& triangleList, double scale) {
    std::vector<float> uv;
    uv.reserve(triangleList.size() * 6);
    for (int pos : triangleList) {
        if (pos < 0 || pos >= triangles.GetCount()) continue;
        const Triangle& t = triangles[pos];
        double u[3], v[3];
        double xSum = 0;
        for (int k = 0; k < 3; ++k) {
            const double x = t.n[k]->x, y = t.n[k]->y, z = t.n[k]->z;
            xSum += x;
            u[k] = 1.0;
            v[k] = 0.5;
            // u runs around z: s is the sine of the normal's angle in the xy plane and turn maps
            // it into (-1, 1). The +x side gives (1 + turn) / 4 in (0, 0.5), the other side its
            // mirror in (0.5, 1); normal (1, 0, 0) gives 0.25, (-1, 0, 0) gives 0.75, s of 1 gives
            // 0.5, and s of -1 or a normal along z keeps 1.0 until the seam snap.
            const double r = std::sqrt(x * x + y * y);
            if (r != 0) {
                const double s = y / r;
                if (s >= 1) {
                    u[k] = 0.5;
                } else if (s > -1) {
                    const double turn = 2 * std::asin(s) / M_PI;
                    // The first corner leans to the far side of the seam at x = 0.
                    const double threshold = k == 0 ? 1e-7 : 0.0;
                    u[k] = x >= threshold ? (1 + turn) / 4 : 1 - (1 + turn) / 4;
                }
            }
            // v measures z against the larger of x² and y², not their sum: normal (1, 0, 1) gives
            // c = 1/√2 and v = (1 + 0.5) / 2 = 0.75; c of ±1 keeps 0.5.
            const double m = x * x >= y * y ? x * x : y * y;
            const double l = std::sqrt(m + z * z);
            if (l != 0) {
                const double c = z / l;
                if (c > -1 && c < 1) v[k] = (1 + 2 * std::asin(c) / M_PI) / 2;
            }
        }
        // Seam snap: when the corner normals lean to -x on the whole (sum of x below 0), u below
        // 0.05 jumps to 1.0 so the triangle does not span the seam; otherwise u above 0.95,
        // including the 1.0 kept above, drops to 0.
        for (int k = 0; k < 3; ++k) {
            if (xSum < 0) {
                if (u[k] < 0.05 || u[k] > 1.0) u[k] = 1.0;
            } else if (u[k] < 0 || u[k] > 0.95) {
                u[k] = 0;
            }
            uv.push_back(static_cast<float>(u[k] * scale));
            uv.push_back(static_cast<float>(v[k] * scale));
        }
    }
    // A NaN normal or a product too large for a float stops here, before any record changes.
    if (!Finite(uv)) return false;
    AssignPairs(*this, triangleList, uv);
    return true;
}

// Each corner keeps its current pair except one component, v when target is 1 and u for any other
// target, which takes the corner vertex's coordinate on axis source. Every listed corner must
// already point at a record, since t.t[k] is read.
bool Group::CopyCoordinateToTexture(const IndexArray& triangleList, int source, int target) {
    std::vector<float> uv;
    uv.reserve(triangleList.size() * 6);
    for (int pos : triangleList) {
        if (pos < 0 || pos >= triangles.GetCount()) continue;
        const Triangle& t = triangles[pos];
        for (int k = 0; k < 3; ++k) {
            float pair[2] = {t.t[k]->u, t.t[k]->v};
            pair[target == 1 ? 1 : 0] = static_cast<float>(Coordinate(*t.v[k], source));
            uv.push_back(pair[0]);
            uv.push_back(pair[1]);
        }
    }
    // A coordinate too large for a float becomes infinite and returns false with nothing changed.
    if (!Finite(uv)) return false;
    AssignPairs(*this, triangleList, uv);
    return true;
}

// startPos is a position in list, not a triangle index. Returns 0 when it names no valid triangle
// (nothing done) and after a wrap; -1 for a zero or non-finite edge from corner 0 to corner 1; -2
// when the start values or a laid-out coordinate are not finite, with every corner put back.
int Group::WrapTexture(const IndexArray& list, int startPos, double scale, double rotationDegrees) {
    const int count = static_cast<int>(list.size());
    auto valid = [&](int p) { return p >= 0 && p < count && list[p] >= 0 && list[p] < triangles.GetCount(); };
    if (!valid(startPos)) return 0;
    auto tri = [&](int p) -> Triangle& { return triangles[list[static_cast<size_t>(p)]]; };

    Triangle& start = tri(startPos);
    const double ex = start.v[1]->x - start.v[0]->x, ey = start.v[1]->y - start.v[0]->y,
                 ez = start.v[1]->z - start.v[0]->z;
    const double startLength = std::sqrt(ex * ex + ey * ey + ez * ez);
    if (startLength == 0 || !std::isfinite(startLength)) return -1;
    const float s = static_cast<float>(scale);
    const float rho = static_cast<float>(rotationDegrees * M_PI / 180.0);
    const float endU = static_cast<float>(s * std::cos(rho)), endV = static_cast<float>(s * std::sin(rho));
    // The start edge becomes a uv segment of length scale at angle rotationDegrees, and factor
    // turns every 3D length into uv: scale 2, 90° and an edge 4 long give end ≈ (0, 2) and factor
    // 0.5.
    const double factor = s / startLength;
    if (!std::isfinite(endU) || !std::isfinite(endV) || !std::isfinite(factor)) return -2;

    // What the wrap may change, to put back when a coordinate leaves the range of a float.
    std::vector<std::pair<TexCoord**, TexCoord*>> before;
    before.reserve(static_cast<size_t>(count) * 3);
    for (int p = 0; p < count; ++p)
        if (valid(p))
            for (TexCoord*& t : tri(p).t) before.emplace_back(&t, t);

    // Corners by vertex and by record. A record entry may be stale: it counts only while the
    // corner still points at that record.
    using Corner = std::pair<int, int>;
    // Corners join across triangles only through the same Vertex pointer; two vertices at one
    // position stay apart.
    std::unordered_map<const Vertex*, std::vector<Corner>> byVertex;
    std::unordered_map<const TexCoord*, std::vector<Corner>> byRecord;
    for (int p = 0; p < count; ++p) {
        if (!valid(p)) continue;
        for (int k = 0; k < 3; ++k) {
            byVertex[tri(p).v[k]].emplace_back(p, k);
            byRecord[tri(p).t[k]].emplace_back(p, k);
        }
    }
    std::unordered_set<const TexCoord*> laidOut;
    std::vector<uint8_t> finished(static_cast<size_t>(count), 0);
    // A min-heap of list positions; it may hold a position twice or one that no longer qualifies,
    // so each pop is checked again.
    std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
    auto laidCount = [&](int p) {
        int n = 0;
        for (const TexCoord* t : tri(p).t) n += laidOut.count(t) != 0;
        return n;
    };
    auto offer = [&](int p) {
        if (!finished[static_cast<size_t>(p)] && laidCount(p) == 2) ready.push(p);
    };
    // Only a record's first marking offers its triangles, and only corners still pointing at it
    // count.
    auto mark = [&](TexCoord* r) {
        if (!laidOut.insert(r).second) return;
        for (const Corner& c : byRecord[r])
            if (tri(c.first).t[c.second] == r) offer(c.first);
    };
    // The triangle is offered at once when the new record is already laid out, since mark will not
    // run again for that record.
    auto repoint = [&](int p, int k, TexCoord* r) {
        tri(p).t[k] = r;
        byRecord[r].emplace_back(p, k);
        if (laidOut.count(r)) offer(p);
    };

    // Fresh records for corners 0 and 1 of the start triangle; corner 2 is what layOut places
    // first.
    TexCoord* origin = AddTexCoord(0.0f, 0.0f);
    TexCoord* end = AddTexCoord(endU, endV);
    repoint(startPos, 0, origin);
    repoint(startPos, 1, end);
    mark(origin);
    mark(end);

    // Lays out the one missing corner of the triangle at p, then hands its records to the corners
    // of the listed triangles on its vertices that are not laid out. 0 done, 1 skipped
    // (degenerate), -2 out of range.
    auto layOut = [&](int p) {
        finished[static_cast<size_t>(p)] = 1;
        Triangle& t = tri(p);
        int k = 0;
        while (k < 3 && laidOut.count(t.t[k])) ++k;
        const int ia = (k + 1) % 3, ib = (k + 2) % 3;
        const Vertex &va = *t.v[ia], &vb = *t.v[ib], &vc = *t.v[k];
        const double e[3] = {vb.x - va.x, vb.y - va.y, vb.z - va.z};
        const double w[3] = {vc.x - va.x, vc.y - va.y, vc.z - va.z};
        const double edge = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        const double du = static_cast<double>(t.t[ib]->u) - t.t[ia]->u;
        const double dv = static_cast<double>(t.t[ib]->v) - t.t[ia]->v;
        const double m = std::sqrt(du * du + dv * dv);
        if (edge == 0 || m == 0) return 1;
        // c goes into the uv frame of edge a to b: along is its distance along the edge, across
        // its distance from the edge line, always to the left of (du, dv), both scaled by factor
        // rather than this edge's own uv length. With a at (0, 0), b at (2, 0), factor 0.5, along
        // 2, across 3: u = 0.5·(2·2)/2 = 1, v = 0.5·(3·2)/2 = 1.5.
        const double along = (e[0] * w[0] + e[1] * w[1] + e[2] * w[2]) / edge;
        const double cross[3] = {e[1] * w[2] - e[2] * w[1], e[2] * w[0] - e[0] * w[2], e[0] * w[1] - e[1] * w[0]};
        const double across = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) / edge;
        const float u = static_cast<float>(t.t[ia]->u + factor * (along * du - across * dv) / m);
        const float v = static_cast<float>(t.t[ia]->v + factor * (along * dv + across * du) / m);
        if (!std::isfinite(u) || !std::isfinite(v)) return -2;
        TexCoord* placed = AddTexCoord(u, v);
        repoint(p, k, placed);
        mark(placed);
        // Each listed corner on one of this triangle's vertices whose record is not laid out takes
        // this triangle's record for it, which spreads coordinates to neighbours; corners already
        // laid out keep theirs, leaving a seam where they differ.
        for (int corner = 0; corner < 3; ++corner) {
            const Vertex* shared = t.v[corner];
            TexCoord* record = t.t[corner];
            for (const Corner& c : byVertex[shared]) {
                if (!laidOut.count(tri(c.first).t[c.second])) repoint(c.first, c.second, record);
            }
        }
        return 0;
    };

    // The sweep takes the lowest list position whose triangle has exactly two corners laid out,
    // the start triangle first.
    int result = 0;
    // A degenerate start (1) leaves only the start edge placed and still returns 0; a degenerate
    // later triangle is finished unplaced and the sweep goes on; only -2 stops it.
    if (laidCount(startPos) == 2) {
        result = layOut(startPos);
        if (result == 0) {
            while (!ready.empty()) {
                const int p = ready.top();
                ready.pop();
                if (finished[static_cast<size_t>(p)] || laidCount(p) != 2) continue;
                const int step = layOut(p);
                if (step < 0) {
                    result = step;
                    break;
                }
            }
        } else if (result > 0) {
            result = 0;
        }
    }
    if (result < 0)
        for (const auto& entry : before) *entry.first = entry.second;
    // Runs after success and failure alike.
    PurgeTexCoords();
    return result < 0 ? result : 0;
}
