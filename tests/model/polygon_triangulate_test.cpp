// Cutting polygons into triangles: concave outlines as CAD programs write them, laid in several
// planes, must be covered exactly by triangles inside them, however many corners they have;
// convex ones keep the fan; outlines that cross themselves are fanned and say so.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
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

// A narrow band that winds round 24 times between two spirals, half a radian from corner to
// corner.
std::vector<Uv> SpiralBand(int steps) {
    std::vector<Uv> out;
    for (int i = 0; i < steps; ++i) {
        const double a = 0.5 * i, r = 1 + 0.3 * a;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (int i = steps - 1; i >= 0; --i) {
        const double a = 0.5 * i, r = 1 + 0.12 * M_PI + 0.3 * a;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// Corners at even angles round the centre, each at its own random distance from it.
std::vector<Uv> NoisyStar(int corners) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> radius(0.2, 1);
    std::vector<Uv> out;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * M_PI * i / corners, r = radius(random);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// Steps up and back down, each tread and riser in several collinear pieces.
std::vector<Uv> Stairs(int steps) {
    std::vector<Uv> out;
    for (int s = 0; s < steps; ++s)
        for (int k = 0; k < 3; ++k) out.push_back({s + k / 3.0, static_cast<double>(s)});
    for (int k = 0; k < 3; ++k) out.push_back({static_cast<double>(steps), steps - 1 + k / 3.0});
    for (int k = 0; k < 3; ++k) out.push_back({steps - k / 3.0, static_cast<double>(steps)});
    out.push_back({0, static_cast<double>(steps)});
    out.push_back({0, steps / 2.0});
    return out;
}

// A thin saw of many teeth, then back along a straight line.
std::vector<Uv> Saw(int teeth) {
    std::vector<Uv> out;
    for (int i = 0; i <= teeth; ++i) out.push_back({static_cast<double>(i), i % 2 ? 1.0 : 0.5});
    out.push_back({static_cast<double>(teeth), 0});
    out.push_back({0, 0});
    return out;
}

// Petals of three corners round the origin, each wound counter-clockwise from the centre and back
// to it, taken round the centre counter-clockwise or, where turned, clockwise.
std::vector<Uv> Petals(int petals, bool turned) {
    std::vector<Uv> out;
    for (int k = 0; k < petals; ++k) {
        const double a = (turned ? -1 : 1) * 2 * M_PI * k / petals;
        out.push_back({0, 0});
        for (const double d : {-0.3, 0.0, 0.3}) {
            const double r = d == 0 ? 3 : 2;
            out.push_back({r * std::cos(a + d), r * std::sin(a + d)});
        }
    }
    return out;
}

// A slab whose foot carries needles of two pieces, hanging down and bent: each middle is a place
// the outline takes every way both ways.
std::vector<Uv> HangingNeedles(int needles) {
    std::vector<Uv> out;
    for (int i = 0; i < needles; ++i) {
        const double x = i;
        for (const Uv& p : std::vector<Uv>{{x, 0}, {x, -1}, {x + 0.5, -2}, {x, -1}, {x, 0}}) out.push_back(p);
    }
    for (const Uv& p : std::vector<Uv>{{needles + 1.0, 0}, {needles + 1.0, 3}, {-1, 3}, {-1, 0}}) out.push_back(p);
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

// Cuts each outline in both windings at every placement and checks the cuts of each, which
// must all lie inside.
template <size_t N, typename Check>
void CutEveryWay(const std::pair<const char*, std::vector<Uv>> (&outlines)[N], Check check) {
    PolygonTriangulator triangulator;
    Cuts cuts;
    for (const auto& [what, outline] : outlines) {
        for (const bool reversed : {false, true}) {
            const std::vector<Uv> wound = reversed ? Reversed(outline) : outline;
            for (const Placement& at : kPlacements) {
                SCOPED_TRACE(std::string(what) + ", " + at.what + (reversed ? ", reversed" : ""));
                EXPECT_TRUE(triangulator.Triangulate(Place(wound, at), cuts));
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
        {"spiral band", SpiralBand(300)},
        {"noisy star", NoisyStar(1000)},
        {"stairs with collinear runs", Stairs(40)},
        {"saw", Saw(600)},
        {"two rooms meeting at a point of the floor's edge", {{0, 0}, {4, 0}, {4, 4}, {2.5, 4}, {2, 0}, {1.5, 4}, {0, 4}}},
        {"square with a notch whose tip touches its side", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 3}, {3, 2}, {0, 1}}},
        {"wall with two windows joined to one corner of its foot",
         {{0, 0}, {6, 0}, {2, 4}, {2, 5}, {3, 5}, {3, 4}, {2, 4}, {6, 0}, {6, 4}, {6, 5}, {7, 5}, {7, 4}, {6, 4},
          {6, 0}, {13, 0}, {13, 8}, {0, 8}}},
        // Outlines that come back to a corner from the other side, as f 1 2 3 4 5 6 3 7 does.
        {"two rooms meeting at one corner", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}},
        {"two rooms meeting at one corner, a third beside one of them",
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}},
        {"three slits from one point of the floor's edge",
         {{0, 0}, {2, 0}, {1, 2}, {2, 0}, {2, 3}, {2, 0}, {3, 2}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {"slits from one point inside, reached by a cut",
         {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 2}, {3, 2}, {2, 2}, {2, 1}, {2, 2}, {1, 2}, {2, 2}, {2, 4}, {0, 4}}},
        {"four petals meeting at a centre", Petals(4, false)},
        {"five petals meeting at a centre, taken clockwise round it", Petals(5, true)},
        {"outward needle", {{0, 0}, {1, 0}, {1, -2}, {1, 0}, {3, 0}, {3, 3}, {0, 3}}},
        {"outward needle of two pieces", {{0, 0}, {1, 0}, {1, -2}, {2, -3}, {1, -2}, {1, 0}, {3, 0}, {3, 3}, {0, 3}}},
        {"square touching a hole at one corner",
         {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {3, 1}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {"two hundred needles of two pieces", HangingNeedles(200)},
        {"two slits whose tips meet",
         {{0, 0}, {2, 0}, {2, 2}, {2, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 2}, {2, 4}, {0, 4}}},
        // Outlines that run back over themselves along one line.
        {"needle bent back along its own line", {{0, 0}, {2, 0}, {2, -2}, {2, -1}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {"two overlapping needles", {{0, 0}, {2, 0}, {2, -2}, {2, -1}, {2, -3}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {"two slits from one point along one line",
         {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 1}, {2, 4}, {2, 2}, {2, 4}, {0, 4}}},
        {"slit walked down, up part way and down again",
         {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 1}, {2, 3}, {2, 2}, {2, 4}, {0, 4}}},
        {"needle laid back over the outline's first edge", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 0}}},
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

// Faces of a hundred thousand corners are covered exactly: n - 2 triangles wound as the outline
// whose areas add up to its own. (Whether each lies inside is checked on the smaller ones above.)
TEST(PolygonTriangulate, HugeOutlinesAreCoveredExactly) {
    const std::pair<const char*, std::vector<Uv>> outlines[] = {
        {"noisy star", NoisyStar(100000)},
        {"saw", Saw(50000)},
    };
    PolygonTriangulator triangulator;
    Cuts cuts;
    for (const auto& [what, outline] : outlines) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(what) + (reversed ? ", reversed" : ""));
            const std::vector<Uv> wound = reversed ? Reversed(outline) : outline;
            EXPECT_TRUE(triangulator.Triangulate(Place(wound, kPlacements[reversed ? 2 : 0]), cuts));
            ASSERT_EQ(cuts.size(), wound.size() - 2);
            const double whole = TwiceArea(wound), sense = whole > 0 ? 1 : -1;
            double sum = 0;
            size_t flipped = 0;
            for (const auto& c : cuts) {
                const double twice = sense * TwiceArea(wound[c[0]], wound[c[1]], wound[c[2]]);
                if (twice < -1e-12 * std::fabs(whole)) ++flipped;
                sum += twice;
            }
            EXPECT_EQ(flipped, 0u);
            EXPECT_NEAR(sum, std::fabs(whole), 1e-9 * std::fabs(whole));
        }
    }
}

// A simple polygon on a small grid: random corners whose crossing edges are uncrossed by turning
// the run between them round, until no two edges meet but at a shared corner. Grid corners give
// many corners in a line and on a level with each other.
bool RandomSimpleOutline(std::mt19937& random, std::vector<Uv>& out) {
    const int side = 3 + static_cast<int>(random() % 8);
    const size_t wanted = 4 + random() % 14;
    out.clear();
    for (size_t i = 0; i < wanted; ++i) {
        const Uv p = {static_cast<double>(random() % side), static_cast<double>(random() % side)};
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    const size_t n = out.size();
    if (n < 4) return false;
    auto sign = [](double x) { return (x > 0) - (x < 0); };
    auto within = [](const Uv& a, const Uv& b, const Uv& p) {
        return std::min(a[0], b[0]) <= p[0] && p[0] <= std::max(a[0], b[0]) && std::min(a[1], b[1]) <= p[1] &&
               p[1] <= std::max(a[1], b[1]);
    };
    auto meet = [&](const Uv& a, const Uv& b, const Uv& c, const Uv& d) {
        const int s1 = sign(TwiceArea(c, d, a)), s2 = sign(TwiceArea(c, d, b));
        const int s3 = sign(TwiceArea(a, b, c)), s4 = sign(TwiceArea(a, b, d));
        if (s1 * s2 < 0 && s3 * s4 < 0) return true;
        return (s1 == 0 && within(c, d, a)) || (s2 == 0 && within(c, d, b)) || (s3 == 0 && within(a, b, c)) ||
               (s4 == 0 && within(a, b, d));
    };
    for (int round = 0; round < 500; ++round) {
        bool crossed = false;
        for (size_t i = 0; i < n && !crossed; ++i) {
            for (size_t j = i + 2; j < n && !crossed; ++j) {
                if (i == 0 && j == n - 1) continue;
                if (meet(out[i], out[i + 1], out[j], out[(j + 1) % n])) {
                    std::reverse(out.begin() + static_cast<long>(i) + 1, out.begin() + static_cast<long>(j) + 1);
                    crossed = true;
                }
            }
        }
        // Two edges in a row that fold back over each other.
        for (size_t i = 0; i < n && !crossed; ++i) {
            const Uv &a = out[(i + n - 1) % n], &b = out[i], &c = out[(i + 1) % n];
            if (TwiceArea(a, b, c) == 0 && (a[0] - b[0]) * (c[0] - b[0]) + (a[1] - b[1]) * (c[1] - b[1]) > 0) {
                std::swap(out[i], out[(i + 1) % n]);
                crossed = true;
            }
        }
        if (!crossed) return TwiceArea(out) != 0;
    }
    return false;
}

TEST(PolygonTriangulate, RandomSimpleOutlinesAreCutInside) {
    std::mt19937 random(2024);
    PolygonTriangulator triangulator;
    Cuts cuts;
    std::vector<Uv> outline;
    int tried = 0;
    while (tried < 3000) {
        if (!RandomSimpleOutline(random, outline)) continue;
        ++tried;
        const Placement& at = kPlacements[static_cast<size_t>(tried) % std::size(kPlacements)];
        SCOPED_TRACE(testing::PrintToString(outline) + ", " + at.what);
        EXPECT_TRUE(triangulator.Triangulate(Place(outline, at), cuts));
        ExpectInsideAndCovering(outline, cuts);
        if (testing::Test::HasFailure()) break;
    }
}

// Outlines with no inside to keep to are fanned, and those that cross themselves say so; those
// without area whose corners lie in a line or at one point are good as fans.
TEST(PolygonTriangulate, CrossingOutlinesAreFanned) {
    std::vector<Uv> spiral;  // winds three times round, then straight back out: crosses itself
    for (int i = 0; i <= 300; ++i)
        spiral.push_back({(1 + i / 50.0) * std::cos(i * M_PI / 50), (1 + i / 50.0) * std::sin(i * M_PI / 50)});
    spiral.push_back({0.5, 0});
    struct Case {
        const char* what;
        std::vector<Uv> outline;
        bool cutInside;
    };
    const Case cases[] = {
        {"two corners", {{0, 0}, {1, 1}}, true},
        {"all in a line", {{0, 0}, {1, 0}, {3, 0}, {2, 0}, {5, 0}}, true},
        {"all at one point", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, true},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false},
        {"pentagram", {{1, 0}, {-0.809, 0.588}, {0.309, -0.951}, {0.309, 0.951}, {-0.809, -0.588}}, false},
        {"L folded over itself", {{2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {3, 3}}, false},
        {"spiral", spiral, false},
        {"bow tie through a corner", {{0, 0}, {1, 1}, {2, 2}, {2, 0}, {1, 1}, {0, 2}}, false},
        {"two rooms meeting at one corner, one wound the other way",
         {{0, 0}, {1, 0}, {1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}, {0, 1}}, false},
        {"room laid over itself at a corner", {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {3, 1}, {3, 3}, {1, 1}, {0, 2}}, false},
        {"needle through the far side", {{0, 0}, {2, 0}, {2, 6}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, false},
        {"needle bent back, its tip through the far side",
         {{0, 0}, {2, 0}, {2, 6}, {2, 5}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, false},
        {"slit through the near side", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, -1}, {2, 4}, {0, 4}}, false},
    };
    PolygonTriangulator triangulator;
    Cuts cuts = {{7, 7, 7}};
    for (const Case& c : cases) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (reversed ? ", reversed" : ""));
            const std::vector<Uv> wound = reversed ? Reversed(c.outline) : c.outline;
            EXPECT_EQ(triangulator.Triangulate(Place(wound, kPlacements[1]), cuts), c.cutInside);
            EXPECT_EQ(cuts, Fan(wound.size()));
        }
    }
}

// Whether two edges of the outline cross at a point inside both.
bool ProperlyCrosses(const std::vector<Uv>& outline) {
    const size_t n = outline.size();
    auto sign = [](double x) { return (x > 0) - (x < 0); };
    for (size_t i = 0; i < n; ++i) {
        const Uv &a = outline[i], &b = outline[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            const Uv &c = outline[j], &d = outline[(j + 1) % n];
            if (sign(TwiceArea(c, d, a)) * sign(TwiceArea(c, d, b)) < 0 &&
                sign(TwiceArea(a, b, c)) * sign(TwiceArea(a, b, d)) < 0)
                return true;
        }
    }
    return false;
}

// Random outlines, on a small grid (many corners in a line, touching and overlapping edges) or
// anywhere in a square, two of whose edges cross: each is fanned and said to cross itself.
TEST(PolygonTriangulate, RandomCrossingOutlinesAreAllCounted) {
    std::mt19937 random(34);
    std::uniform_real_distribution<double> anywhere(0, 1);
    PolygonTriangulator triangulator;
    Cuts cuts;
    std::vector<Uv> outline;
    int crossing = 0, missed = 0;
    for (int tried = 0; crossing < 20000; ++tried) {
        const bool grid = tried % 2 == 0;
        const int side = 3 + static_cast<int>(random() % 8);
        outline.resize(4 + random() % 14);
        for (Uv& p : outline)
            p = grid ? Uv{static_cast<double>(random() % side), static_cast<double>(random() % side)}
                     : Uv{anywhere(random), anywhere(random)};
        if (!ProperlyCrosses(outline)) continue;
        ++crossing;
        // Corners lifted off the plane tilt the plane that fits a face of little area: the
        // outline is seen in another plane, where it may not cross.
        const Placement& at = kPlacements[static_cast<size_t>(crossing) % 3 == 2 ? 4 : static_cast<size_t>(crossing) % 3];
        if (triangulator.Triangulate(Place(outline, at), cuts)) {
            ADD_FAILURE() << "cut as simple: " << testing::PrintToString(outline) << ", " << at.what;
            if (++missed == 5) break;
        }
        EXPECT_EQ(cuts, Fan(outline.size()));
    }
}

// A bow tie of any size is counted, however small: its squares underflow below 1e-150.
TEST(PolygonTriangulate, TinyBowTiesAreCounted) {
    PolygonTriangulator triangulator;
    Cuts cuts;
    for (const double size : {1.0, 1e-100, 1e-160, 1e-200, 1e-300, 1e-310}) {
        for (const auto& tie : {std::vector<Uv>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, std::vector<Uv>{{0, 0}, {2, 1}, {2, 0}, {0, 1}}}) {
            std::vector<Uv> scaled;
            for (const Uv& p : tie) scaled.push_back({p[0] * size, p[1] * size});
            SCOPED_TRACE(testing::PrintToString(scaled));
            const Placement tilted = {"tilted", {0, 0, 0}, {0.6, 0.8, 0.2}, {-0.3, 0.1, 1.1}, {0, 0, 1}, 0};
            for (const Placement& at : {kPlacements[0], tilted}) {
                EXPECT_FALSE(triangulator.Triangulate(Place(scaled, at), cuts)) << at.what;
            }
        }
    }
}

}  // namespace
