// Cutting polygons into triangles: concave outlines as CAD programs write them, laid in several
// planes, must be covered exactly by triangles inside them; convex ones keep the fan; broken
// outlines still give their n - 2 triangles.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/polygon_triangulate.h"
#include "outline_checks.h"

namespace {

using Corners = std::vector<std::array<double, 3>>;
using Cuts = std::vector<PolygonTriangulator::Cut>;

double TwiceArea(const Uv& a, const Uv& b, const Uv& c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
}

double TwiceArea(const std::vector<Uv>& outline) {
    double sum = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Uv& a = outline[i];
        const Uv& b = outline[(i + 1) % outline.size()];
        sum += a[0] * b[1] - b[0] * a[1];
    }
    return sum;
}

// An outline of the plane laid into space: origin + u e1 + v e2, each corner lifted off the plane
// along lift by warp[i].
struct Placement {
    const char* what;
    std::array<double, 3> origin, e1, e2, lift;
    double warp;
};

Corners Place(const std::vector<Uv>& outline, const Placement& at) {
    Corners out;
    for (size_t i = 0; i < outline.size(); ++i) {
        std::array<double, 3> p;
        const double w = i % 3 == 1 ? at.warp : 0;
        for (int k = 0; k < 3; ++k)
            p[k] = at.origin[k] + outline[i][0] * at.e1[k] + outline[i][1] * at.e2[k] + w * at.lift[k];
        out.push_back(p);
    }
    return out;
}

std::vector<Uv> Reversed(std::vector<Uv> outline) {
    std::reverse(outline.begin(), outline.end());
    return outline;
}

// A curved wall seen from above: the outer arc from 0 to 270 degrees, then the inner arc back.
std::vector<Uv> ArcWall(int segments) {
    std::vector<Uv> out;
    const double sweep = 1.5 * M_PI;
    for (int i = 0; i <= segments; ++i)
        out.push_back({10 * std::cos(sweep * i / segments), 10 * std::sin(sweep * i / segments)});
    for (int i = segments; i >= 0; --i)
        out.push_back({9 * std::cos(sweep * i / segments), 9 * std::sin(sweep * i / segments)});
    return out;
}

std::vector<Uv> Circle(int sides) {
    std::vector<Uv> out;
    for (int i = 0; i < sides; ++i) out.push_back({std::cos(2 * M_PI * i / sides), std::sin(2 * M_PI * i / sides)});
    return out;
}

// A closed contour whose radius jumps about from corner to corner.
std::vector<Uv> Ragged(int corners) {
    std::vector<Uv> out;
    unsigned seed = 12345;
    for (int i = 0; i < corners; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double r = 0.5 + (seed >> 16) % 1000 / 1000.0, a = 2 * M_PI * i / corners;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// Teeth standing on a bar, the outer sides of the end teeth running straight down to the bar's
// foot.
std::vector<Uv> Comb(int teeth) {
    std::vector<Uv> out = {{0, 0}, {2.0 * teeth - 1, 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        out.push_back({2.0 * t + 1, 1});
        out.push_back({2.0 * t + 1, 4});
        out.push_back({2.0 * t, 4});
        out.push_back({2.0 * t, 1});
    }
    out.erase(out.begin() + 2);  // the first tooth's outer side runs straight down to the bar's end
    out.pop_back();
    return out;
}

void ExpectInsideAndCovering(const std::vector<Uv>& outline, const Cuts& cuts) {
    ASSERT_EQ(cuts.size(), outline.size() - 2);
    const double whole = TwiceArea(outline);
    const double sense = whole > 0 ? 1 : -1;
    double sum = 0;
    for (const auto& c : cuts) {
        ASSERT_TRUE(c[0] < outline.size() && c[1] < outline.size() && c[2] < outline.size());
        const Uv &a = outline[c[0]], &b = outline[c[1]], &d = outline[c[2]];
        const double twice = sense * TwiceArea(a, b, d);
        // Wound as the outline; a corner listed twice may leave a triangle of no area.
        EXPECT_GE(twice, -1e-9 * std::fabs(whole)) << c[0] << " " << c[1] << " " << c[2];
        if (twice > 1e-9 * std::fabs(whole)) {
            const Uv centroid = {(a[0] + b[0] + d[0]) / 3, (a[1] + b[1] + d[1]) / 3};
            EXPECT_TRUE(InsideOutline(centroid, outline)) << c[0] << " " << c[1] << " " << c[2];
        }
        sum += twice;
    }
    EXPECT_NEAR(sum, std::fabs(whole), 1e-9 * std::fabs(whole));
}

const Placement kPlacements[] = {
    {"top view", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},
    {"wall in the XZ plane far from the origin", {1e6, -2e6, 3e5}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0},
    {"slanted and skewed", {3, 4, 5}, {0.6, 0.8, 0.2}, {-0.3, 0.1, 1.1}, {0, 0, 1}, 0},
    {"corners off the plane", {0, 0, 2}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 0.04},
    {"huge coordinates", {0, 0, 0}, {1e300, 0, 0}, {0, 1e300, 0}, {0, 0, 1}, 0},
};

// Cuts each outline in both windings at every placement and checks the cuts of each.
template <size_t N, typename Check>
void CutEveryWay(const std::pair<const char*, std::vector<Uv>> (&outlines)[N], Check check) {
    PolygonTriangulator triangulator;
    Cuts cuts;
    for (const auto& [what, outline] : outlines) {
        for (const bool reversed : {false, true}) {
            const std::vector<Uv> wound = reversed ? Reversed(outline) : outline;
            for (const Placement& at : kPlacements) {
                SCOPED_TRACE(std::string(what) + ", " + at.what + (reversed ? ", reversed" : ""));
                triangulator.Triangulate(Place(wound, at), cuts);
                check(wound, cuts);
            }
        }
    }
}

TEST(PolygonTriangulate, ConcaveOutlinesAreCutInside) {
    const std::pair<const char*, std::vector<Uv>> outlines[] = {
        {"L-shaped slab starting at the long side's end", {{2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}}},
        {"wall with a door notch", {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 0}, {6, 0}, {6, 3}, {0, 3}}},
        {"L-shaped slab with its inner corner listed twice", {{0, 3}, {0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 1}, {1, 3}}},
        {"wall with a door notch, its first corner listed three times",
         {{0, 0}, {0, 0}, {0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 0}, {6, 0}, {6, 3}, {0, 3}}},
        {"square with a slit", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 1}, {2, 4}, {0, 4}}},
        {"L-shaped slab closed by its first corner again", {{2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}}},
        {"wall with a window joined to the edge by a cut", {{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 2}, {4, 2}, {4, 1},
                                                           {3, 1}, {3, 0}, {6, 0}, {6, 3}, {0, 3}}},
        {"curved wall", ArcWall(400)},
        {"comb", Comb(150)},
        {"ragged contour", Ragged(1000)},
    };
    CutEveryWay(outlines, [](const std::vector<Uv>& wound, const Cuts& cuts) { ExpectInsideAndCovering(wound, cuts); });
}

std::vector<PolygonTriangulator::Cut> Fan(size_t n) {
    std::vector<PolygonTriangulator::Cut> fan;
    for (size_t k = 1; k + 1 < n; ++k) fan.push_back({0, k, k + 1});
    return fan;
}

TEST(PolygonTriangulate, ConvexOutlinesKeepTheFan) {
    const std::pair<const char*, std::vector<Uv>> outlines[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}},
        {"quad", {{0, 0}, {2, 0}, {2, 1}, {0, 1}}},
        {"pentagon", {{0, 0}, {2, 0}, {3, 1}, {1, 2}, {-1, 1}}},
        {"rectangle with a corner in the middle of a side", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}},
        {"quad with a corner listed twice", {{0, 0}, {2, 0}, {2, 0}, {2, 1}, {0, 1}}},
        {"circle of 64 sides", Circle(64)},
    };
    CutEveryWay(outlines, [](const std::vector<Uv>& wound, const Cuts& cuts) { EXPECT_EQ(cuts, Fan(wound.size())); });
}

// Outlines with no inside to keep to, and one too costly to search through, still give n - 2
// triangles of distinct corners of the face; those without area give the fan.
TEST(PolygonTriangulate, BrokenAndCostlyOutlinesFinish) {
    std::vector<Uv> zigzag;  // a thin concave saw of many teeth, then back along a straight line
    for (int i = 0; i <= 20000; ++i) zigzag.push_back({static_cast<double>(i), i % 2 ? 1.0 : 0.5});
    zigzag.push_back({20000, 0});
    zigzag.push_back({0, 0});
    std::vector<Uv> spiral;  // winds three times round, then straight back out: crosses itself
    for (int i = 0; i <= 300; ++i)
        spiral.push_back({(1 + i / 50.0) * std::cos(i * M_PI / 50), (1 + i / 50.0) * std::sin(i * M_PI / 50)});
    spiral.push_back({0.5, 0});
    struct Case {
        const char* what;
        std::vector<Uv> outline;
        bool fan;
    };
    const Case cases[] = {
        {"two corners", {{0, 0}, {1, 1}}, true},
        {"all in a line", {{0, 0}, {1, 0}, {3, 0}, {2, 0}, {5, 0}}, true},
        {"all at one point", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, true},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},
        {"pentagram", {{1, 0}, {-0.809, 0.588}, {0.309, -0.951}, {0.309, 0.951}, {-0.809, -0.588}}, false},
        {"L folded over itself", {{2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {3, 3}}, false},
        {"spiral", spiral, false},
        {"saw of twenty thousand teeth", zigzag, false},
    };
    PolygonTriangulator triangulator;
    Cuts cuts = {{7, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        triangulator.Triangulate(Place(c.outline, kPlacements[1]), cuts);
        const size_t n = c.outline.size();
        ASSERT_EQ(cuts.size(), n < 3 ? 0 : n - 2);
        if (c.fan) {
            EXPECT_EQ(cuts, Fan(n));
        }
        for (const auto& t : cuts) {
            EXPECT_TRUE(t[0] < n && t[1] < n && t[2] < n);
            EXPECT_TRUE(t[0] != t[1] && t[1] != t[2] && t[0] != t[2]);
        }
    }
}

}  // namespace
