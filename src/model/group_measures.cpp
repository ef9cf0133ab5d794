// Measures of a group for the area command: its lines chained into one polygon, that polygon's
// area and perimeter in an axis plane, and the surface area of its triangles.
#include <cmath>
#include <utility>

#include "model/group.h"

namespace {

// The two measured coordinates of a plane code; any value other than 0 and 1 measures (x, y).
void PlaneCoords(int plane, int& a, int& b) {
    if (plane == 0) {
        a = 1; b = 2;
    } else if (plane == 1) {
        a = 2; b = 0;
    } else {
        a = 0; b = 1;
    }
}

double Coord(const Vertex& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

void ReverseLine(Line& l) {
    std::swap(l.v1, l.v2);
    std::swap(l.c1, l.c2);
}

}  // namespace

void Group::ExchangeLineSlots(int a, int b) {
    if (a == b) return;
    // The records trade places with their attributes, so the snap-line list, which holds
    // records, still names exactly the lines whose attribute says snap; the position indices
    // stay with the positions.
    std::swap(lines[a].index, lines[b].index);
    lines.Swap(a, b);
    lineAttrs.Swap(a, b);
}

int Group::ChainLines() {
    const int n = lines.GetCount();
    if (n == 0) return 0;
    if (n == 1) return 1;
    Vertex* end = lines[0].v2;
    int next = 1;
    while (next < n) {
        int found = -1;
        for (int i = next; i < n; ++i) {
            Line& l = lines[i];
            if (l.v1 == end) {
                found = i;
                break;
            }
            if (l.v2 == end) {
                ReverseLine(l);
                found = i;
                break;
            }
        }
        if (found < 0) return -next;
        ExchangeLineSlots(found, next);
        end = lines[next].v2;
        ++next;
    }
    return n;
}

double Group::PolygonArea(int plane) {
    const int n = lines.GetCount();
    if (n < 3) return 0;
    int a, b;
    PlaneCoords(plane, a, b);
    double s = 0;
    for (int k = 0; k < n; ++k) {
        const Line& cur = lines[k];
        const Line& prev = lines[k == 0 ? n - 1 : k - 1];
        s += Coord(*cur.v1, a) * (Coord(*cur.v2, b) - Coord(*prev.v1, b));
    }
    if (s >= 0) return s / 2;
    for (int k = 0; k < n; ++k) ReverseLine(lines[k]);
    for (int i = 0; i < n / 2; ++i) ExchangeLineSlots(i, n - 1 - i);
    return -s / 2;
}

double Group::PolygonPerimeter(int plane) const {
    int a, b;
    PlaneCoords(plane, a, b);
    double sum = 0;
    for (const Line& l : lines) {
        const double da = Coord(*l.v2, a) - Coord(*l.v1, a);
        const double db = Coord(*l.v2, b) - Coord(*l.v1, b);
        sum += std::sqrt(da * da + db * db);
    }
    return sum;
}

double Group::SurfaceArea() const {
    auto dist = [](const Vertex& p, const Vertex& q) {
        const double dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    double sum = 0;
    for (const Triangle& t : triangles) {
        const double p = dist(*t.v[0], *t.v[1]);
        const double q = dist(*t.v[0], *t.v[2]);
        const double r = dist(*t.v[1], *t.v[2]);
        const double s = (p + q + r) / 2;
        const double product = s * (s - p) * (s - q) * (s - r);
        // A flat triangle can come out a hair below zero through rounding; it has no area.
        if (product > 0) sum += std::sqrt(product);
    }
    return sum;
}
