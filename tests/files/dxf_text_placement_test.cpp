// Reading DXF TEXTs that other programs write mirrored, upside down, aligned or fit, flat and
// with extrusions, from an R12 file without subclass markers and an R2000 file with handles and
// subclass markers. Where each text's body should lie is worked out here from the reference's
// rules and held against the box the model lays out of what was read.
#include <cmath>
#include <cstdio>
#include <string>

#include "../model/test_font.h"
#include "dxf_fixture.h"
#include "model/cad_text.h"
#include "model/group_store.h"
#include "model/placement_range.h"

namespace {

using P = std::array<double, 3>;

P Plus(const P& a, const P& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
P Times(double s, const P& a) { return {s * a[0], s * a[1], s * a[2]}; }

// An object coordinate system by its axes in the world, worked out by hand from the arbitrary
// axis rule for the extrusions the fixtures use.
struct Axes {
    const char* name;
    P ax, ay;
    // A point or direction of the OCS X-Y plane (z along the extrusion) in the world.
    P World(const P& o) const {
        const P az{ax[1] * ay[2] - ax[2] * ay[1], ax[2] * ay[0] - ax[0] * ay[2], ax[0] * ay[1] - ax[1] * ay[0]};
        return Plus(Plus(Times(o[0], ax), Times(o[1], ay)), Times(o[2], az));
    }
};
const Axes kWorld{"+Z", {1, 0, 0}, {0, 1, 0}};
const Axes kBelow{"0,0,-1", {-1, 0, 0}, {0, 1, 0}};
const Axes kWall{"0,-1,0", {1, 0, 0}, {0, 0, 1}};

// One TEXT of the fixtures, in file order: both files hold the same texts.
struct Case {
    const char* text;
    double widthAtOne;  // its laid-out width at height 1: the test font's A advances 5, B 1
    int generation;     // 71
    int h, v;           // 72, 73
    P first, second;    // 10/20/30 and 11/21/31 (the second written only when 72 or 73 is set)
    double height;      // 40
    double angle;       // 50, 0 when not written
    const Axes* ocs;
};

const Case kCases[] = {
    {"AB", 6, 2, 0, 0, {1, 2, 0}, {0, 0, 0}, 2, 30, &kWorld},
    {"AB", 6, 4, 1, 3, {9, 9, 0}, {5, 6, 0}, 2, 0, &kWorld},
    {"AB", 6, 6, 2, 2, {0, 0, 0}, {4, -3, 0}, 1, 45, &kWorld},
    {"AAB", 11, 0, 3, 0, {2, 3, 0}, {-4, 11, 0}, 7, 15, &kWorld},
    {"AAB", 11, 2, 3, 0, {2, 3, 0}, {-4, 11, 0}, 7, 15, &kWorld},
    {"AAB", 11, 4, 3, 0, {2, 3, 0}, {-4, 11, 0}, 7, 15, &kWorld},
    {"AAB", 11, 6, 3, 0, {2, 3, 0}, {-4, 11, 0}, 7, 15, &kWorld},
    {"AB", 6, 0, 5, 0, {1, 1, 0}, {1, 21, 0}, 1.5, 0, &kWorld},
    {"AB", 6, 2, 5, 0, {1, 1, 0}, {1, 21, 0}, 1.5, 0, &kWorld},
    {"AB", 6, 6, 5, 0, {1, 1, 0}, {1, 21, 0}, 1.5, 0, &kWorld},
    {"AB", 6, 0, 3, 0, {3, 3, 0}, {3, 3, 0}, 2, 60, &kWorld},
    {"AB", 6, 2, 0, 0, {1, 2, 5}, {0, 0, 0}, 2, 30, &kBelow},
    {"AB", 6, 4, 0, 3, {7, 7, 5}, {5, 6, 5}, 2, 20, &kBelow},
    {"AB", 6, 6, 1, 0, {0, 0, 5}, {4, -3, 5}, 1, 45, &kBelow},
    {"AAB", 11, 0, 3, 0, {2, 3, 5}, {-4, 11, 5}, 7, 15, &kBelow},
    {"AAB", 11, 2, 3, 0, {2, 3, 5}, {-4, 11, 5}, 7, 15, &kBelow},
    {"AAB", 11, 4, 3, 0, {2, 3, 5}, {-4, 11, 5}, 7, 15, &kBelow},
    {"AAB", 11, 6, 3, 0, {2, 3, 5}, {-4, 11, 5}, 7, 15, &kBelow},
    {"AB", 6, 0, 5, 0, {1, 1, 5}, {21, 1, 5}, 1.5, 0, &kBelow},
    {"AB", 6, 6, 5, 0, {1, 1, 5}, {21, 1, 5}, 1.5, 0, &kBelow},
    {"AAB", 11, 2, 3, 0, {2, 3, 4}, {-4, 11, 4}, 7, 0, &kWall},
};

// Where a text's body lies, in the world: the point on its baseline where its first letter
// starts, the direction it reads in, the direction its letters stand up in, its length and its
// height.
struct Body {
    P start, along, up;
    double length, height;
};

// The reference's rules. The text is laid out in its own frame (x along the angle, y up) from
// its alignment point, then mirrored across its y axis when backward (71 bit 2) and across its
// baseline when upside down (bit 4). An aligned (72 = 3) or fit (72 = 5) text runs from its first
// point towards its second, at the height that fills the span or at its own, and stays on the
// span when mirrored; without a span it stands at its first point at its own height and angle.
Body Expected(const Case& c) {
    const bool backward = c.generation & 2, upsideDown = c.generation & 4;
    const double dx = c.second[0] - c.first[0], dy = c.second[1] - c.first[1];
    const bool spanned = c.v == 0 && (c.h == 3 || c.h == 5);
    const bool span = spanned && (dx != 0 || dy != 0);
    const double degrees = span ? std::atan2(dy, dx) * 180 / M_PI : c.angle;
    const double a = degrees * M_PI / 180;
    const P d{std::cos(a), std::sin(a), 0}, n{-std::sin(a), std::cos(a), 0};
    Body b;
    b.height = span && c.h == 3 ? std::hypot(dx, dy) / c.widthAtOne : c.height;
    b.length = c.widthAtOne * b.height;
    P start;  // in the OCS
    if (spanned) {
        start = backward ? Plus(c.first, Times(b.length, d)) : c.first;
    } else {
        const P at = c.h != 0 || c.v != 0 ? c.second : c.first;
        const double x = c.h == 1 ? -b.length / 2 : c.h == 2 ? -b.length : 0;
        const double y = c.v == 2 ? -b.height / 2 : c.v == 3 ? -b.height : 0;
        start = Plus(at, Plus(Times(backward ? -x : x, d), Times(upsideDown ? -y : y, n)));
    }
    b.start = c.ocs->World(start);
    b.along = c.ocs->World(Times(backward ? -1 : 1, d));
    b.up = c.ocs->World(Times(upsideDown ? -1 : 1, n));
    return b;
}

P Of(const TextCorner& c) { return {c.x, c.y, c.z}; }

void ExpectNear(const P& read, const P& expected, const char* what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(read[k], expected[k], 1e-9) << what << " axis " << k;
}

class DxfTextPlacement : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { InstallTestFont(); }
    FontTestScope font_;
};

// The box the model lays out of each text read: its bottom edge from where the first letter
// starts to where the last ends, its top above that start by the text's height.
TEST_P(DxfTextPlacement, TextsLieWhereTheReferencePutsThem) {
    const double zero[3] = {0, 0, 0};
    DxfContent content;
    DxfRefusal refusal;
    ASSERT_TRUE(DxfFile::Parse(DxfFixture(GetParam()), zero, content, refusal)) << refusal.reason;
    Group group;
    DxfFile::Build(content, group);
    const int count = static_cast<int>(sizeof kCases / sizeof kCases[0]);
    ASSERT_EQ(group.texts.GetCount(), count);
    for (int i = 0; i < count; ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE("text " + std::to_string(i) + ": 71 = " + std::to_string(c.generation) + ", 72 = " +
                     std::to_string(c.h) + ", 73 = " + std::to_string(c.v) + ", extrusion " + c.ocs->name);
        const CadText& t = group.texts[i];
        EXPECT_EQ(t.text, c.text);
        const Body b = Expected(c);
        EXPECT_NEAR(t.height, b.height, 1e-12);
        const TextBox box = t.Corners();
        ExpectNear(Of(box[2]), b.start, "start");
        ExpectNear(Of(box[3]), Plus(b.start, Times(b.length, b.along)), "end");
        ExpectNear(Of(box[0]), Plus(b.start, Times(b.height, b.up)), "top of the start");
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, DxfTextPlacement, ::testing::Values("text_flags_r12.dxf", "text_flags_r2000.dxf"));

// An aligned text takes the height that fills its span, whatever that is: a span past the range
// of the model, even one whose length is no number, is refused by the range check with the text
// as its reason, with and without an extrusion.
TEST(DxfTextPlacementRange, AlignedTextOfAHugeSpanIsJudged) {
    FontTestScope font;
    InstallTestFont();
    for (const char* far : {"1e300", "1.7e308"})
        for (const char* extrusion : {"", "210\n0\n220\n0\n230\n-1\n"}) {
            SCOPED_TRACE(std::string(far) + (*extrusion ? " below" : ""));
            char text[512];
            std::snprintf(text, sizeof text,
                          "0\nSECTION\n2\nENTITIES\n0\nTEXT\n10\n0\n20\n0\n40\n1\n1\nAB\n72\n3\n11\n%s\n21\n%s\n%s"
                          "0\nENDSEC\n0\nEOF\n",
                          far, far, extrusion);
            const double zero[3] = {0, 0, 0};
            DxfContent content;
            DxfRefusal refusal;
            ASSERT_TRUE(DxfFile::Parse(DxfBytes(text), zero, content, refusal)) << refusal.reason;
            Group group;
            DxfFile::Build(content, group);
            ASSERT_EQ(group.texts.GetCount(), 1);
            GroupStore store;
            EXPECT_EQ(ModelRangeFault(&group, store, nullptr, nullptr, zero), RangeFault::kText);
        }
}

}  // namespace
