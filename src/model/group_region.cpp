// Filling a closed outline of lines in a work plane with triangles, holes left out: the outline
// is checked, ordered and oriented, then filled by an advancing front of directed edges.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/group.h"
#include "model/line_refs.h"
#include "model/plane_axes.h"
#include "model/triangle_data.h"

namespace {

double Coord(const Vertex& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

struct PairHash {
    size_t operator()(const std::pair<const void*, const void*>& k) const {
        const size_t h = std::hash<const void*>()(k.first);
        return h ^ (std::hash<const void*>()(k.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};

std::pair<const void*, const void*> Undirected(const void* a, const void* b) {
    return std::less<const void*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
}

void Reverse(Line& l) {
    std::swap(l.v1, l.v2);
    std::swap(l.c1, l.c2);
}

// A uniform grid over the working vertices' plane coordinates, so that the crossing and
// containment tests look only at edges and vertices near the triangle being tried. Every
// segment is entered in (and looked up through) a slightly widened cover of the cells it
// passes, so no true crossing is ever missed and the answers are those of a full scan.
class PlaneGrid {
public:
    PlaneGrid(const std::vector<double>& U, const std::vector<double>& V) {
        if (!U.empty()) {
            loU_ = *std::min_element(U.begin(), U.end());
            loV_ = *std::min_element(V.begin(), V.end());
            const double spanU = *std::max_element(U.begin(), U.end()) - loU_;
            const double spanV = *std::max_element(V.begin(), V.end()) - loV_;
            if (std::isfinite(spanU) && std::isfinite(spanV) && spanU > 0 && spanV > 0) {
                const double side = std::sqrt(static_cast<double>(U.size()));
                n_ = static_cast<int>(std::min(512.0, std::max(1.0, std::ceil(side))));
                sizeU_ = spanU / n_;
                sizeV_ = spanV / n_;
                slack_ = 1e-6 * std::max(sizeU_, sizeV_) +
                         1e-12 * (std::fabs(loU_) + std::fabs(loV_) + spanU + spanV);
            }
        }
        cells_.resize(static_cast<size_t>(n_) * static_cast<size_t>(n_));
    }

    std::vector<int>& Cell(int cell) { return cells_[static_cast<size_t>(cell)]; }
    int Side() const { return n_; }
    int Column(double u) const { return Index(u, loU_, sizeU_); }
    int Row(double v) const { return Index(v, loV_, sizeV_); }

    // Calls f(cell) for every cell the segment may pass through.
    template <typename F>
    void ForSegment(double u0, double v0, double u1, double v1, F f) const {
        if (u1 < u0) {
            std::swap(u0, u1);
            std::swap(v0, v1);
        }
        const int c0 = Index(u0 - slack_, loU_, sizeU_), c1 = Index(u1 + slack_, loU_, sizeU_);
        for (int c = c0; c <= c1; ++c) {
            double va = v0, vb = v1;
            if (u1 > u0 && sizeU_ > 0) {
                const double x0 = std::max(u0, loU_ + c * sizeU_), x1 = std::min(u1, loU_ + (c + 1) * sizeU_);
                va = v0 + (v1 - v0) * ((std::min(x0, u1) - u0) / (u1 - u0));
                vb = v0 + (v1 - v0) * ((std::max(x1, u0) - u0) / (u1 - u0));
            }
            const int r0 = Index(std::min(va, vb) - slack_, loV_, sizeV_);
            const int r1 = Index(std::max(va, vb) + slack_, loV_, sizeV_);
            for (int r = r0; r <= r1; ++r) f(r * n_ + c);
        }
    }

    // Calls f(cell) for every cell the triangle may cover: per column, the rows between the
    // lowest and highest points of its edges within that column.
    template <typename F>
    void ForTriangle(const double u[3], const double v[3], F f) const {
        const double umin = std::min({u[0], u[1], u[2]}), umax = std::max({u[0], u[1], u[2]});
        const int c0 = Index(umin - slack_, loU_, sizeU_), c1 = Index(umax + slack_, loU_, sizeU_);
        for (int c = c0; c <= c1; ++c) {
            const double x0 = n_ == 1 ? umin : std::max(umin, loU_ + c * sizeU_);
            const double x1 = n_ == 1 ? umax : std::min(umax, loU_ + (c + 1) * sizeU_);
            double lo = std::numeric_limits<double>::infinity(), hi = -lo;
            for (int k = 0; k < 3; ++k) {
                const int j = (k + 1) % 3;
                const double pu = std::min(u[k], u[j]), qu = std::max(u[k], u[j]);
                if (qu < x0 - slack_ || pu > x1 + slack_) continue;
                if (qu == pu) {
                    lo = std::min({lo, v[k], v[j]});
                    hi = std::max({hi, v[k], v[j]});
                    continue;
                }
                for (double x : {std::max(pu, std::min(x0, qu)), std::min(qu, std::max(x1, pu))}) {
                    const double y = v[k] + (v[j] - v[k]) * ((x - u[k]) / (u[j] - u[k]));
                    lo = std::min(lo, y);
                    hi = std::max(hi, y);
                }
            }
            if (!(lo <= hi)) {
                lo = std::min({v[0], v[1], v[2]});
                hi = std::max({v[0], v[1], v[2]});
            }
            const int r0 = Index(lo - slack_, loV_, sizeV_), r1 = Index(hi + slack_, loV_, sizeV_);
            for (int r = r0; r <= r1; ++r) f(r * n_ + c);
        }
    }

    template <typename F>
    void ForBox(double ulo, double vlo, double uhi, double vhi, F f) const {
        const int c0 = Index(ulo - slack_, loU_, sizeU_), c1 = Index(uhi + slack_, loU_, sizeU_);
        const int r0 = Index(vlo - slack_, loV_, sizeV_), r1 = Index(vhi + slack_, loV_, sizeV_);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) f(r * n_ + c);
    }

private:
    int Index(double x, double lo, double size) const {
        if (n_ == 1) return 0;
        const double t = (x - lo) / size;
        if (!(t > 0)) return 0;
        if (t >= n_ - 1) return n_ - 1;
        return static_cast<int>(t);
    }

    int n_ = 1;
    double loU_ = 0, loV_ = 0, sizeU_ = 0, sizeV_ = 0, slack_ = 0;
    std::vector<std::vector<int>> cells_;
};

}  // namespace

void Group::RegionClear() { region.reset(); }

LineArray& Group::RegionLines() {
    if (!region) region = std::make_unique<RegionTables>();
    return region->lines;
}

VertexPool& Group::RegionVertices() {
    if (!region) region = std::make_unique<RegionTables>();
    return region->vertices;
}

int Group::RegionCheckLoop(IndexArray& list, int plane, int orientation) {
    const int n = static_cast<int>(list.size());
    auto slot = [&](int k) -> Line& { return lines[list[static_cast<size_t>(k)]]; };

    std::unordered_set<std::pair<const void*, const void*>, PairHash> joined;
    joined.reserve(list.size());
    for (int k = 0; k < n; ++k)
        if (!joined.insert(Undirected(slot(k).v1, slot(k).v2)).second) return -4;
    if (n <= 1) return 0;

    // Chain the slots into loops, each line starting where the previous one ends.
    std::vector<std::pair<int, int>> loops;  // first and last slot of each closed loop
    int loopStart = 0;
    const Vertex* S = slot(0).v1;
    const Vertex* E = slot(0).v2;
    int f = 1;
    bool closedAtEnd = false;
    while (f < n) {
        int found = -1;
        for (int i = f; i < n && found < 0; ++i) {
            Line& c = slot(i);
            if (c.v1 == E) {
                found = i;
            } else if (c.v2 == E) {
                Reverse(c);
                found = i;
            }
        }
        if (found < 0) break;
        if (found != f) ExchangeLineSlots(list[static_cast<size_t>(found)], list[static_cast<size_t>(f)]);
        E = slot(f).v2;
        if (E != S) {
            ++f;
            continue;
        }
        loops.emplace_back(loopStart, f);
        if (f == n - 1) {
            closedAtEnd = true;
            break;
        }
        loopStart = f + 1;
        S = slot(loopStart).v1;
        E = slot(loopStart).v2;
        f += 2;
    }
    if (!closedAtEnd) return -1;

    const PlaneAxes ax = AxesOfPlane(plane);
    for (const auto& loop : loops) {
        const int first = loop.first, last = loop.second, m = last - first + 1;
        double twiceArea = 0;
        for (int k = 0; k < m; ++k) {
            const Vertex& p = *slot(first + k).v1;
            const Vertex& nextP = *slot(first + (k + 1) % m).v1;
            const Vertex& prevP = *slot(first + (k + m - 1) % m).v1;
            twiceArea += Coord(p, ax.u) * (Coord(nextP, ax.v) - Coord(prevP, ax.v));
        }
        if (!((twiceArea > 0 && orientation == 1) || (twiceArea < 0 && orientation == 0))) continue;
        for (int k = first; k <= last; ++k) Reverse(slot(k));
        for (int a = first + 1, b = last; a < b; ++a, --b)
            ExchangeLineSlots(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
    }
    return 0;
}

int Group::RegionSetup(IndexArray& list, int plane) {
    RegionClear();
    if (list.empty()) return -1;

    // Ends per vertex record, counted in a side table so any number of lines may meet.
    std::unordered_map<const Vertex*, int> ends;
    ends.reserve(list.size() * 2);
    for (int pos : list) {
        ++ends[lines[pos].v1];
        ++ends[lines[pos].v2];
    }
    bool allTwice = true;
    for (const auto& e : ends) {
        if (e.second == 1) return -1;
        if (e.second != 2) allTwice = false;
    }
    // Where three or more lines meet the outline is used as listed and as stored.
    if (allTwice) RegionCheckLoop(list, plane, 0);

    // Working copies of the outline's vertices, ordered as the group orders its own.
    std::unordered_map<const Vertex*, Vertex*> working;
    working.reserve(ends.size());
    for (const auto& e : ends) {
        const double p[3] = {e.first->x, e.first->y, e.first->z};
        working[e.first] = AddOutlineVertex(p);
    }
    LineArray& edges = RegionLines();
    for (int pos : list) {
        Line edge;
        edge.v1 = working[lines[pos].v1];
        edge.v2 = working[lines[pos].v2];
        edges.Add(edge);
    }

    // A chord between two outline vertices belongs to the front in both directions.
    std::unordered_map<const Vertex*, int> uses;
    for (const Line& e : edges) {
        ++uses[e.v1];
        ++uses[e.v2];
    }
    for (int i = 0; i < edges.GetCount(); ++i) {
        const Line e = edges[i];
        if (uses[e.v1] == 3 && uses[e.v2] == 3) {
            Line back;
            back.v1 = e.v2;
            back.v2 = e.v1;
            edges.Add(back);
            ++uses[e.v1];
            ++uses[e.v2];
        }
    }
    return 0;
}

int Group::RegionTriangulate(const IndexArray& holeList, const float colour[3], int plane) {
    TriangleData tri;
    tri.SetColour1(colour);
    tri.SetColour2(colour);
    tri.SetColour3(colour);
    tri.SetTexCoord1(0, 0);
    tri.SetTexCoord2(1, 0);
    tri.SetTexCoord3(0, 1);
    tri.SetTexture(0);

    LineArray& edges = RegionLines();
    VertexPool& outline = RegionVertices();
    for (int pos : holeList) {
        const Line& l = lines[pos];
        const double p1[3] = {l.v1->x, l.v1->y, l.v1->z};
        const double p2[3] = {l.v2->x, l.v2->y, l.v2->z};
        Line edge;
        edge.v1 = AddOutlineVertex(p1);
        edge.v2 = AddOutlineVertex(p2);
        edges.Add(edge);
    }

    // Working vertices in table order with their plane coordinates; a working vertex's index
    // field holds its position here while the fill runs.
    const PlaneAxes ax = AxesOfPlane(plane);
    std::vector<Vertex*> verts;
    verts.reserve(static_cast<size_t>(outline.GetCount()));
    for (Vertex& v : outline) {
        v.index = static_cast<int32_t>(verts.size());
        verts.push_back(&v);
    }
    std::vector<double> U(verts.size()), V(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        U[i] = Coord(*verts[i], ax.u);
        V[i] = Coord(*verts[i], ax.v);
    }
    auto leftOf = [&](int p, int q, int r) {
        return (U[q] - U[p]) * (V[r] - V[p]) - (U[r] - U[p]) * (V[q] - V[p]) > 0;
    };

    // The front: edges are only appended and closed, and each open directed edge can be found
    // by its two ends.
    struct Edge {
        int a, b;
        bool closed;
    };
    std::vector<Edge> front;
    std::unordered_map<std::pair<const void*, const void*>, std::vector<int>, PairHash> byEnds;
    auto key = [&](int a, int b) {
        return std::make_pair(static_cast<const void*>(verts[a]), static_cast<const void*>(verts[b]));
    };
    PlaneGrid edgeGrid(U, V), vertexGrid(U, V);
    for (int i = 0; i < static_cast<int>(verts.size()); ++i)
        vertexGrid.ForBox(U[i], V[i], U[i], V[i], [&](int cell) { vertexGrid.Cell(cell).push_back(i); });
    // Open front edges at each vertex: a vertex with none lies inside the filled part and can
    // be no apex any more.
    std::vector<int> openAt(verts.size(), 0);
    auto append = [&](int a, int b) {
        ++openAt[static_cast<size_t>(a)];
        ++openAt[static_cast<size_t>(b)];
        const int e = static_cast<int>(front.size());
        front.push_back({a, b, false});
        byEnds[key(a, b)].push_back(e);
        edgeGrid.ForSegment(U[a], V[a], U[b], V[b], [&](int cell) { edgeGrid.Cell(cell).push_back(e); });
    };
    // Stamps keep an edge or vertex met in several cells to one test per query.
    std::vector<unsigned> edgeSeen, vertexSeen(verts.size(), 0);
    unsigned stamp = 0;
    for (const Line& e : edges) append(e.v1->index, e.v2->index);
    edges.DoEmpty();

    // True when the side a-b properly crosses a front edge that shares no end with it.
    auto crosses = [&](int a, int b) {
        Line side;
        side.v1 = verts[a];
        side.v2 = verts[b];
        const LineRef ref(&side);
        edgeSeen.resize(front.size(), 0);
        ++stamp;
        bool found = false;
        edgeGrid.ForSegment(U[a], V[a], U[b], V[b], [&](int cell) {
            if (found) return;
            for (int i : edgeGrid.Cell(cell)) {
                if (edgeSeen[static_cast<size_t>(i)] == stamp) continue;
                edgeSeen[static_cast<size_t>(i)] = stamp;
                const Edge& e = front[static_cast<size_t>(i)];
                if (e.a == a || e.a == b || e.b == a || e.b == b) continue;
                Line other;
                other.v1 = verts[e.a];
                other.v2 = verts[e.b];
                double t[2];
                if (ref.Intersect2D(t, other, plane) == 0 && t[0] > 0 && t[0] < 1 && t[1] > 0 && t[1] < 1) {
                    found = true;
                    return;
                }
            }
        });
        return found;
    };
    auto containsVertex = [&](int q, int s, int m) {
        ++stamp;
        bool found = false;
        const double tu[3] = {U[q], U[s], U[m]}, tv[3] = {V[q], V[s], V[m]};
        vertexGrid.ForTriangle(tu, tv, [&](int cell) {
                              if (found) return;
                              for (int i : vertexGrid.Cell(cell)) {
                                  if (vertexSeen[static_cast<size_t>(i)] == stamp || i == q || i == s || i == m) continue;
                                  vertexSeen[static_cast<size_t>(i)] = stamp;
                                  if (leftOf(q, s, i) && leftOf(s, m, i) && leftOf(m, q, i)) {
                                      found = true;
                                      return;
                                  }
                              }
                          });
        return found;
    };

    int result = 0;
    struct Candidate {
        double measure;
        int pos;
        bool operator>(const Candidate& o) const {
            return measure != o.measure ? measure > o.measure : pos > o.pos;
        }
    };
    std::vector<Candidate> heap;
    std::vector<unsigned> apexSeen(verts.size(), 0);
    unsigned apexStamp = 0;
    size_t w = 0;
    for (;;) {
        while (w < front.size() && front[w].closed) ++w;
        if (w == front.size()) break;
        const size_t k = w;
        const int q = front[k].a, s = front[k].b;

        // The apex is searched outward from the edge's cells, ring by ring: once a ring holds a
        // vertex that passes the crossing and containment tests, one more ring is looked at and
        // the best of them wins (the angle nearest 60 degrees, then the earliest vertex). Only a
        // candidate better than the best so far is tested, so each ring is tried in that order.
        const double qs2 = (U[s] - U[q]) * (U[s] - U[q]) + (V[s] - V[q]) * (V[s] - V[q]);
        int apex = -1;
        if (!crosses(q, s)) {
            ++apexStamp;
            Candidate best{std::numeric_limits<double>::infinity(), -1};
            const int side = vertexGrid.Side();
            const int c0 = std::min(vertexGrid.Column(U[q]), vertexGrid.Column(U[s]));
            const int c1 = std::max(vertexGrid.Column(U[q]), vertexGrid.Column(U[s]));
            const int r0 = std::min(vertexGrid.Row(V[q]), vertexGrid.Row(V[s]));
            const int r1 = std::max(vertexGrid.Row(V[q]), vertexGrid.Row(V[s]));
            int foundRing = -1;
            for (int ring = 0;; ++ring) {
                const int lc = c0 - ring, hc = c1 + ring, lr = r0 - ring, hr = r1 + ring;
                heap.clear();
                auto take = [&](int cell) {
                    std::vector<int>& inCell = vertexGrid.Cell(cell);
                    // Vertices inside the filled part leave the grid as they are met.
                    inCell.erase(std::remove_if(inCell.begin(), inCell.end(),
                                                [&](int m) { return openAt[static_cast<size_t>(m)] == 0; }),
                                 inCell.end());
                    for (int m : inCell) {
                        if (apexSeen[static_cast<size_t>(m)] == apexStamp) continue;
                        apexSeen[static_cast<size_t>(m)] = apexStamp;
                        if (m == q || m == s || !leftOf(q, s, m)) continue;
                        const double sm2 = (U[s] - U[m]) * (U[s] - U[m]) + (V[s] - V[m]) * (V[s] - V[m]);
                        const double qm2 = (U[q] - U[m]) * (U[q] - U[m]) + (V[q] - V[m]) * (V[q] - V[m]);
                        const double measure =
                            std::fabs((sm2 + qm2 - qs2) / (2 * std::sqrt(sm2) * std::sqrt(qm2)) - 0.5);
                        if (measure < 100000) heap.push_back({measure, m});
                    }
                };
                for (int r = std::max(lr, 0); r <= std::min(hr, side - 1); ++r) {
                    const bool edgeRow = ring == 0 || r == lr || r == hr;
                    for (int c = std::max(lc, 0); c <= std::min(hc, side - 1); ++c) {
                        if (!edgeRow && c != lc && c != hc) {
                            c = hc - 1;  // the row's inner cells belong to earlier rings
                            continue;
                        }
                        take(r * side + c);
                    }
                }
                std::sort(heap.begin(), heap.end(),
                          [](const Candidate& a, const Candidate& b) { return b > a; });
                for (const Candidate& c : heap) {
                    if (!(best > c)) break;
                    if (crosses(c.pos, q) || crosses(s, c.pos) || containsVertex(q, s, c.pos)) continue;
                    best = c;
                    break;
                }
                if (best.pos >= 0 && foundRing < 0) foundRing = ring;
                if (foundRing >= 0 && ring > foundRing) break;
                // Stop once the rings cover the whole grid.
                if (lc <= 0 && lr <= 0 && hc >= side - 1 && hr >= side - 1) break;
            }
            apex = best.pos;
        }
        if (apex < 0) {
            result = -2;
            break;
        }

        auto close = [&](size_t e) {
            front[e].closed = true;
            --openAt[static_cast<size_t>(front[e].a)];
            --openAt[static_cast<size_t>(front[e].b)];
        };
        close(k);
        auto closeOpen = [&](int a, int b) {
            auto it = byEnds.find(key(a, b));
            if (it == byEnds.end()) return false;
            for (int i : it->second)
                if (!front[static_cast<size_t>(i)].closed) {
                    close(static_cast<size_t>(i));
                    return true;
                }
            return false;
        };
        const bool hadApexQ = closeOpen(apex, q);
        const bool hadSApex = closeOpen(s, apex);
        if (!hadApexQ) append(q, apex);
        if (!hadSApex) append(apex, s);

        tri.SetVertex1(verts[q]->x, verts[q]->y, verts[q]->z);
        tri.SetVertex2(verts[s]->x, verts[s]->y, verts[s]->z);
        tri.SetVertex3(verts[apex]->x, verts[apex]->y, verts[apex]->z);
        tri.ComputeFlatNormal();
        AddTriangle(tri);
        w = k + 1;
    }
    RegionClear();
    return result;
}
