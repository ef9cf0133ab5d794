// The line, text and arc transform previews, captured through GL feedback: the view's context is
// made current by the fixture's paint, and a 1:1 projection returns model coordinates.
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "model/arc.h"
#include "model/cad_text.h"
#include "model/circle_segments.h"
#include "view/transform_preview.h"
#include "view_fixture.h"
#include "text_strokes.h"

namespace {

struct Point3 {
    double x, y, z;
};

struct Segment {
    Point3 a, b;
    float colour[3];   // at a
    float colourB[3];  // at b
};

constexpr double kTol = 1e-4;
const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};
const float kGreen[3] = {0, 1, 0};

bool Finite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

double DistanceInPlane(const Point3& p, double cx, double cy) { return std::hypot(p.x - cx, p.y - cy); }

void ExpectPoint(const Point3& p, double x, double y, double z, const char* what) {
    EXPECT_NEAR(p.x, x, kTol) << what;
    EXPECT_NEAR(p.y, y, kTol) << what;
    EXPECT_NEAR(p.z, z, kTol) << what;
}

class PreviewLinesTest : public ViewTest {
protected:
    // Runs draw inside GL_LINES in feedback mode and returns the segments it sent. Model
    // coordinates within ±100 come back unchanged.
    std::vector<Segment> Capture(const std::function<void()>& draw) {
        std::vector<GLfloat> buffer(1 << 20);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LINE_STIPPLE);
        glShadeModel(GL_SMOOTH);
        glViewport(-100, -100, 200, 200);
        glDepthRange(0, 1);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-100, 100, -100, 100, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glBegin(GL_LINES);
        draw();
        glEnd();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
        const GLint n = glRenderMode(GL_RENDER);
        EXPECT_GE(n, 0) << "feedback buffer overflow";
        std::vector<Segment> out;
        auto vertex = [&](GLint at, Point3& p, float* colour) {
            p = {buffer[at], buffer[at + 1], 100.0 * (1.0 - 2.0 * buffer[at + 2])};
            for (int k = 0; k < 3; ++k) colour[k] = buffer[at + 3 + k];
        };
        for (GLint i = 0; i < n;) {
            const auto token = static_cast<GLint>(buffer[i]);
            if ((token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN) || i + 15 > n) {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
            Segment s;
            vertex(i + 1, s.a, s.colour);
            vertex(i + 8, s.b, s.colourB);
            out.push_back(s);
            i += 15;
        }
        return out;
    }

    static int Segments() { return std::max(3, GetCircleSegments()); }

    // A quarter arc about (0, 0, z) from (1, 0, z) to (0, 1, z) in plane 2.
    static Arc& AddQuarterArc(Group& g, double z = 0, const float colour[3] = kRed) {
        const double c[3] = {0, 0, z}, s[3] = {1, 0, z}, e[3] = {0, 1, z};
        return *g.AddArc(c, s, e, 2, colour, nullptr);
    }

    static Arc& AddCircle(Group& g, const float colour[3] = kRed) {
        const double c[3] = {0, 0, 0}, s[3] = {1, 0, 0};
        return *g.AddArc(c, s, s, 2, colour, nullptr);
    }

    // A text whose strokes are the given frame-coordinate segments: one glyph of a font of its
    // own, at height 1 and bottom-left alignment, so that the glyph's points stand as given.
    static CadText& AddStrokedText(Group& g, const double at[3], int plane, double angle, int flip,
                                   const std::vector<std::array<double, 4>>& strokes, const float colour[3] = kGreen) {
        CadText& t = *g.texts.Append(std::make_unique<CadText>());
        g.textAttrs.Add(ElemAttr{});
        t.Set(g.AddVertex(at), 7, flip, plane, angle, 1, g.AddColour(colour), "stdtext");
        auto font = std::make_shared<LoadedFont>();
        Glyph& glyph = font->glyphs['S'];
        for (const auto& s : strokes) {
            const int first = glyph.PointCount();
            glyph.points.insert(glyph.points.end(), {s[0], s[1], 0, s[2], s[3], 0});
            glyph.linePairs.insert(glyph.linePairs.end(), {first, first + 1});
        }
        t.SetText("S");
        t.font = font;
        t.totalHeight = 1;
        return t;
    }

    // Checks that segs form one polyline from `from` to `to` on the circle about (cx, cy).
    static void ExpectArcPolyline(const std::vector<Segment>& segs, size_t first, size_t count, double cx, double cy,
                                  double radius, const Point3& from, const Point3& to, const char* what) {
        ASSERT_GE(segs.size(), first + count) << what;
        ExpectPoint(segs[first].a, from.x, from.y, from.z, what);
        ExpectPoint(segs[first + count - 1].b, to.x, to.y, to.z, what);
        for (size_t i = first; i < first + count; ++i) {
            EXPECT_NEAR(DistanceInPlane(segs[i].a, cx, cy), radius, kTol) << what << " segment " << i;
            EXPECT_NEAR(DistanceInPlane(segs[i].b, cx, cy), radius, kTol) << what << " segment " << i;
            if (i > first) ExpectPoint(segs[i].a, segs[i - 1].b.x, segs[i - 1].b.y, segs[i - 1].b.z, what);
        }
    }

    Group G;
};

// The ordinary drawing and the printed page give the tessellation point for point, in every
// plane, for circles and open arcs, and follow a vertex moved in place at once.
TEST_F(PreviewLinesTest, ArcDrawingAndPrintingFollowTheTessellation) {
    const double c[3] = {3, -2, 7}, s[3] = {5.5, 1.25, 7.5}, e[3] = {1, 1.5, 6};
    for (int plane = 0; plane < 3; ++plane) {
        G.AddArc(c, s, s, plane, kRed, nullptr);
        G.AddArc(c, s, e, plane, kRed, nullptr);
    }
    G.arcs[1].end->y += 0.5;
    G.arcs[4].centre->x -= 0.25;
    // A view that mixes the axes, so that every coordinate reaches the page.
    const double view[16] = {1, 0.25, 0, 0, -0.5, 1, 0, 0, 0.75, -0.125, 1, 0, 2, 3, 0, 1};
    const double scale[2] = {97.5, -61.25}, offset[2] = {1.5, -2.5};
    for (const Arc& arc : G.arcs) {
        std::vector<Vertex> pts;
        ArcPoints points = arc.Points();
        for (int i = 0; i < points.GetCount(); ++i) pts.push_back(points.Next());
        ASSERT_EQ(pts.size(), static_cast<size_t>(Segments()) + 1);

        const auto segs = Capture([&] { arc.Draw(); });
        ASSERT_EQ(segs.size(), pts.size() - 1);
        for (size_t i = 0; i < segs.size(); ++i) {
            ExpectPoint(segs[i].a, pts[i].x, pts[i].y, pts[i].z, "drawn");
            ExpectPoint(segs[i].b, pts[i + 1].x, pts[i + 1].y, pts[i + 1].z, "drawn");
        }

        std::vector<std::array<int, 4>> printed;
        arc.Print([&](int x1, int y1, int x2, int y2) { printed.push_back({x1, y1, x2, y2}); }, view, scale, offset);
        auto page = [&](const Vertex& p) -> std::array<int, 2> {
            return {PageCoordinate((view[0] * p.x + view[4] * p.y + view[8] * p.z + view[12] - offset[0]) * scale[0]),
                    PageCoordinate((view[1] * p.x + view[5] * p.y + view[9] * p.z + view[13] - offset[1]) * scale[1])};
        };
        ASSERT_EQ(printed.size(), pts.size() - 1);
        for (size_t i = 0; i < printed.size(); ++i) {
            const auto a = page(pts[i]), b = page(pts[i + 1]);
            EXPECT_EQ(printed[i], (std::array<int, 4>{a[0], a[1], b[0], b[1]})) << "printed segment " << i;
        }
    }
}

// One end grip-marked: the preview keeps the sweep through the moved end and the fixed one; the
// scale and rotate previews show the unedited arc beside it, the move preview does not.
TEST_F(PreviewLinesTest, ArcWithOneEndMarkedKeepsItsSweep) {
    struct Case {
        const char* name;
        bool startMarked;
        std::function<void(Arc&)> preview;
        double cx, cy, radius;
        Point3 from, to;
        bool alsoUnedited;
    };
    const double origin[3] = {0, 0, 0};
    const double quarterTurn[3] = {0, 2, 2};
    const Case cases[] = {
        {"move start", true, [](Arc& a) { const double d[3] = {1, 0, 0}; a.DrawMovePreview(d); },
         0.5, -0.5, std::sqrt(2.5), {2, 0, 0}, {0, 1, 0}, false},
        {"move end", false, [](Arc& a) { const double d[3] = {-1, -1, 0}; a.DrawMovePreview(d); },
         0, -1, std::sqrt(2.0), {1, 0, 0}, {-1, 0, 0}, false},
        {"scale start", true, [&](Arc& a) { a.DrawScalePreview(2, origin, 3); },
         0.5, -0.5, std::sqrt(2.5), {2, 0, 0}, {0, 1, 0}, true},
        {"rotate end", false, [&](Arc& a) { a.DrawRotatePreview(quarterTurn, origin, 2); },
         0, -1, std::sqrt(2.0), {1, 0, 0}, {-1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        Group g;
        Arc& arc = AddQuarterArc(g);
        (c.startMarked ? arc.start : arc.end)->grip = 1;
        const int n = Segments();
        const auto segs = Capture([&] { c.preview(arc); });
        ASSERT_EQ(segs.size(), static_cast<size_t>(c.alsoUnedited ? 2 * n : n)) << c.name;
        ExpectArcPolyline(segs, 0, n, c.cx, c.cy, c.radius, c.from, c.to, c.name);
        // Equal steps: every chord of the preview has the same length.
        const double chord = std::hypot(segs[0].b.x - segs[0].a.x, segs[0].b.y - segs[0].a.y);
        EXPECT_NEAR(chord, 2 * c.radius * std::sin(M_PI / 4 / n), kTol) << c.name;
        EXPECT_FLOAT_EQ(segs[0].colour[0], 1) << c.name;
        if (c.alsoUnedited) ExpectArcPolyline(segs, n, n, 0, 0, 1, {1, 0, 0}, {0, 1, 0}, c.name);

        // The preview leaves the arc as it is: the next ordinary drawing shows it unedited.
        const auto plain = Capture([&] { arc.DrawColoured(); });
        ASSERT_EQ(plain.size(), static_cast<size_t>(n)) << c.name;
        ExpectArcPolyline(plain, 0, n, 0, 0, 1, {1, 0, 0}, {0, 1, 0}, c.name);
    }
}

TEST_F(PreviewLinesTest, ArcWholeAndFullCirclePreviews) {
    const int n = Segments();
    {
        // Both ends but not the centre marked: the arc is displaced whole, then rebuilt unmoved.
        Arc& arc = AddQuarterArc(G);
        arc.start->grip = arc.end->grip = 1;
        const double d[3] = {5, 0, 0};
        const auto segs = Capture([&] { arc.DrawMovePreview(d); });
        ASSERT_EQ(segs.size(), static_cast<size_t>(n));
        ExpectArcPolyline(segs, 0, n, 5, 0, 1, {6, 0, 0}, {5, 1, 0}, "whole move");
        const auto plain = Capture([&] { arc.Draw(); });
        ExpectArcPolyline(plain, 0, n, 0, 0, 1, {1, 0, 0}, {0, 1, 0}, "after whole move");
    }
    struct Case {
        const char* name;
        bool centreMarked;
        std::function<void(Arc&)> preview;
        double cx, cy, radius;
        Point3 from;
    };
    const double origin[3] = {0, 0, 0};
    const double quarterTurn[3] = {0, 1, 1};
    const Case circles[] = {
        {"move point", false, [](Arc& a) { const double d[3] = {1, 0, 0}; a.DrawMovePreview(d); }, 0, 0, 2, {2, 0, 0}},
        {"move all", true, [](Arc& a) { const double d[3] = {1, 0, 0}; a.DrawMovePreview(d); }, 1, 0, 1, {2, 0, 0}},
        {"scale point", false, [&](Arc& a) { a.DrawScalePreview(3, origin, 7); }, 0, 0, 3, {3, 0, 0}},
        {"scale all", true, [&](Arc& a) { a.DrawScalePreview(3, origin, 7); }, 0, 0, 3, {3, 0, 0}},
        {"rotate point", false, [&](Arc& a) { a.DrawRotatePreview(quarterTurn, origin, 2); }, 0, 0, 1, {0, 1, 0}},
    };
    for (const Case& c : circles) {
        Group g;
        Arc& circle = AddCircle(g);
        circle.start->grip = 1;
        circle.centre->grip = c.centreMarked ? 1 : 0;
        const auto segs = Capture([&] { c.preview(circle); });
        ASSERT_EQ(segs.size(), static_cast<size_t>(n)) << c.name;
        ExpectArcPolyline(segs, 0, n, c.cx, c.cy, c.radius, c.from, c.from, c.name);
    }
}

// Rotating about the arc's own axis through a centre off its plane keeps the arc in its plane;
// a scale along one axis or a rotation about another axis leaves it as it is.
TEST_F(PreviewLinesTest, ArcPreviewsFollowOnlyEditsInTheirPlane) {
    const int n = Segments();
    Arc& arc = AddQuarterArc(G, 3);
    arc.start->grip = arc.end->grip = 1;
    const double quarterTurn[3] = {0, 1, 1}, above[3] = {0, 0, 5}, origin[3] = {0, 0, 0};
    auto segs = Capture([&] { arc.DrawRotatePreview(quarterTurn, above, 2); });
    ASSERT_EQ(segs.size(), static_cast<size_t>(n));
    ExpectArcPolyline(segs, 0, n, 0, 0, 1, {0, 1, 3}, {-1, 0, 3}, "rotated about z");
    for (const Segment& s : segs) EXPECT_NEAR(s.b.z, 3, kTol);

    const std::pair<const char*, std::function<void()>> unchanged[] = {
        {"rotate about x", [&] { arc.DrawRotatePreview(quarterTurn, origin, 0); }},
        {"scale along x", [&] { arc.DrawScalePreview(2, origin, 1); }},
        {"mirror in plane 1", [&] { const double m[3] = {1, 0, 1}; arc.DrawMirrorPreview(m, origin, 1); }},
    };
    for (const auto& [name, draw] : unchanged) {
        segs = Capture(draw);
        ASSERT_EQ(segs.size(), static_cast<size_t>(n)) << name;
        ExpectArcPolyline(segs, 0, n, 0, 0, 1, {1, 0, 3}, {0, 1, 3}, name);
    }
}

TEST_F(PreviewLinesTest, ArcMirrorPreview) {
    const int n = Segments();
    Arc& arc = AddQuarterArc(G);
    const double acrossX[3] = {1, 0, 1}, origin[3] = {0, 0, 0};
    arc.start->grip = arc.end->grip = 1;
    auto segs = Capture([&] { arc.DrawMirrorPreview(acrossX, origin, 2); });
    ASSERT_EQ(segs.size(), static_cast<size_t>(n));
    ExpectArcPolyline(segs, 0, n, 0, 0, 1, {1, 0, 0}, {0, -1, 0}, "mirrored");

    arc.end->grip = 0;
    EXPECT_TRUE(Capture([&] { arc.DrawMirrorPreview(acrossX, origin, 2); }).empty());
    arc.start->grip = 0;
    EXPECT_EQ(Capture([&] { arc.DrawMirrorPreview(acrossX, origin, 2); }).size(), static_cast<size_t>(n));
}

// Constructions without a centre draw nothing and leave the polyline as it was, never NaN; a
// scale that finds none still shows the unedited arc.
TEST_F(PreviewLinesTest, DegenerateArcPreviewsDrawNoPreview) {
    const double origin[3] = {0, 0, 0};
    const double noTurn[3] = {0, 0, 0}, noLine[3] = {0, 0, 0};
    struct Case {
        const char* name;
        std::function<void(Arc&)> preview;
        bool showsUnedited;
    };
    const Case cases[] = {
        {"end moved onto the start",
         [](Arc& a) {
             a.end->grip = 1;
             const double d[3] = {1, -1, 0};
             a.DrawMovePreview(d);
         },
         false},
        {"ends given equal", [](Arc& a) { const double p[3] = {2, 2, 0}; a.DrawFromPoints(p, p); }, false},
        {"end scaled onto the start",
         [&](Arc& a) {
             a.end->grip = 1;
             const double base[3] = {1, 0, 0};
             a.DrawScalePreview(0, base, 3);
         },
         true},
        {"rotation of length 0",
         [&](Arc& a) {
             a.start->grip = 1;
             a.DrawRotatePreview(noTurn, origin, 2);
         },
         false},
        {"mirror line of length 0",
         [&](Arc& a) {
             a.start->grip = a.end->grip = 1;
             a.DrawMirrorPreview(noLine, origin, 2);
         },
         false},
    };
    const int n = Segments();
    for (const Case& c : cases) {
        Group g;
        Arc& arc = AddQuarterArc(g);
        const auto segs = Capture([&] { c.preview(arc); });
        ASSERT_EQ(segs.size(), static_cast<size_t>(c.showsUnedited ? n : 0)) << c.name;
        if (c.showsUnedited) ExpectArcPolyline(segs, 0, n, 0, 0, 1, {1, 0, 0}, {0, 1, 0}, c.name);
        // Nothing of the failed preview stays behind: the arc is drawn as it is.
        const auto plain = Capture([&] { arc.DrawColoured(); });
        ASSERT_EQ(plain.size(), static_cast<size_t>(n)) << c.name;
        for (const Segment& s : plain) EXPECT_TRUE(Finite(s.a) && Finite(s.b)) << c.name;
        ExpectArcPolyline(plain, 0, n, 0, 0, 1, {1, 0, 0}, {0, 1, 0}, c.name);
    }
}

// A line with one marked end stretches from the fixed end; each end keeps its own colour; the
// snap lines stay out only when asked.
TEST_F(PreviewLinesTest, LinesMoveTheirMarkedEnds) {
    LineData d;
    d.Set(0, 0, 0, 4, 0, 0);
    d.SetColour1(kRed);
    d.SetColour2(kBlue);
    G.AddLine(d);
    d.Set(0, 5, 0, 4, 5, 0);
    d.snap = 1;
    G.AddLine(d);
    G.lines[0].v2->grip = 1;

    PreviewTransform move;
    move.vector[1] = 2;
    auto segs = Capture([&] { DrawLinesPreview(G, 3, nullptr, nullptr, nullptr, move, PreviewMoving::GripMarked); });
    ASSERT_EQ(segs.size(), 2u);
    ExpectPoint(segs[0].a, 0, 0, 0, "fixed end");
    ExpectPoint(segs[0].b, 4, 2, 0, "moved end");
    EXPECT_FLOAT_EQ(segs[0].colour[0], 1);
    EXPECT_FLOAT_EQ(segs[0].colour[2], 0);
    EXPECT_FLOAT_EQ(segs[0].colourB[0], 0);
    EXPECT_FLOAT_EQ(segs[0].colourB[2], 1);
    ExpectPoint(segs[1].a, 0, 5, 0, "snap line");

    PreviewTransform scale;
    scale.kind = PreviewTransform::Scale;
    scale.factor = 2;
    segs = Capture(
        [&] { DrawLinesPreview(G, 3, nullptr, nullptr, nullptr, scale, PreviewMoving::GripMarked, false); });
    ASSERT_EQ(segs.size(), 1u);
    ExpectPoint(segs[0].b, 8, 0, 0, "scaled end");

    // Listed and every vertex: the listed line only, both ends moved; the state mask still holds.
    const IndexArray second{1};
    segs = Capture([&] { DrawLinesPreview(G, 3, &second, nullptr, nullptr, move, PreviewMoving::Every); });
    ASSERT_EQ(segs.size(), 1u);
    ExpectPoint(segs[0].a, 0, 7, 0, "listed");
    EXPECT_TRUE(
        Capture([&] { DrawLinesPreview(G, 2, &second, nullptr, nullptr, move, PreviewMoving::Every); }).empty());
}

// A quarter turn about the origin: a text in the working plane turns with its insertion point;
// one in another plane follows its insertion point but keeps its own angle.
TEST_F(PreviewLinesTest, RotatedTextsTurnOnlyInTheWorkingPlane) {
    const double at[3] = {2, 0, 0};
    AddStrokedText(G, at, 2, 0, 0, {{0, 0, 1, 0}});
    const double at2[3] = {3, 0, 1};
    AddStrokedText(G, at2, 1, 0, 0, {{0, 0, 1, 0}});
    G.texts[0].insertion->grip = 1;
    G.texts[1].insertion->grip = 1;
    PreviewTransform rotate;
    rotate.kind = PreviewTransform::Rotate;
    rotate.reference[0] = 0, rotate.reference[1] = 3, rotate.reference[2] = 3;

    auto segs = Capture([&] { DrawLinesPreview(G, 3, nullptr, nullptr, nullptr, rotate, PreviewMoving::GripMarked); });
    ASSERT_EQ(segs.size(), 2u);
    ExpectPoint(segs[0].a, 0, 2, 0, "in plane");
    ExpectPoint(segs[0].b, 0, 3, 0, "in plane, turned");
    // Plane 1 at angle 0 runs its baseline along z.
    ExpectPoint(segs[1].a, 0, 3, 1, "other plane");
    ExpectPoint(segs[1].b, 0, 3, 2, "other plane, not turned");
    EXPECT_FLOAT_EQ(segs[0].colour[1], 1);

    // Listed with every vertex moving: an unmarked listed text turns too; the unmarked one
    // drawn in place in the plain preview.
    G.texts[0].insertion->grip = 0;
    const IndexArray first{0}, none{};
    segs = Capture([&] { DrawLinesPreview(G, 3, &none, &first, &none, rotate, PreviewMoving::Every); });
    ASSERT_EQ(segs.size(), 1u);
    ExpectPoint(segs[0].b, 0, 3, 0, "listed, turned");
    segs = Capture([&] { DrawLinesPreview(G, 3, nullptr, nullptr, nullptr, rotate, PreviewMoving::GripMarked); });
    ASSERT_EQ(segs.size(), 2u);
    ExpectPoint(segs[0].b, 3, 0, 0, "unmarked in place");
    EXPECT_EQ(G.texts[0].GetAngle(), 0);

    rotate.reference[0] = rotate.reference[1] = rotate.reference[2] = 0;
    EXPECT_TRUE(
        Capture([&] { DrawLinesPreview(G, 3, nullptr, nullptr, nullptr, rotate, PreviewMoving::GripMarked); })
            .empty());
}

// A scale along x alone moves marked line ends along x only; a marked text is still scaled
// uniformly about its scaled insertion point, an unmarked one drawn in place.
TEST_F(PreviewLinesTest, ScaleAlongOneAxisScalesTextsUniformly) {
    LineData d;
    d.Set(1, 1, 0, 2, 1, 0);
    G.AddLine(d);
    G.lines[0].v1->grip = G.lines[0].v2->grip = 1;
    const double at[3] = {1, 3, 0}, other[3] = {-5, -5, 0};
    AddStrokedText(G, at, 2, 0, 0, {{0, 0, 1, 1}});
    AddStrokedText(G, other, 2, 0, 0, {{0, 0, 1, 0}});
    G.texts[0].insertion->grip = 1;
    PreviewTransform scale;
    scale.kind = PreviewTransform::Scale;
    scale.factor = 2;
    scale.axisMask = 1;

    for (const bool listed : {false, true}) {
        const IndexArray all{0, 1};
        const auto segs = Capture([&] {
            if (listed)
                DrawLinesPreview(G, 3, &all, &all, &all, scale, PreviewMoving::Every);
            else
                DrawLinesPreview(G, 3, nullptr, nullptr, nullptr, scale, PreviewMoving::GripMarked);
        });
        ASSERT_EQ(segs.size(), 3u) << listed;
        ExpectPoint(segs[0].a, 2, 1, 0, "line end 1");
        ExpectPoint(segs[0].b, 4, 1, 0, "line end 2");
        ExpectPoint(segs[1].a, 2, 3, 0, "text insertion");
        ExpectPoint(segs[1].b, 4, 5, 0, "text stroke scaled by 2");
        ExpectPoint(segs[2].a, -5, -5, 0, "unmarked text");
        ExpectPoint(segs[2].b, -4, -5, 0, "unmarked text");
    }
}

TEST_F(PreviewLinesTest, ListedMoveHidesTextsThatDoNotMove) {
    const double a[3] = {0, 0, 0}, b[3] = {5, 0, 0};
    AddStrokedText(G, a, 2, 0, 0, {{0, 0, 1, 0}});
    AddStrokedText(G, b, 2, 0, 0, {{0, 0, 1, 0}});
    G.texts[1].insertion->grip = 1;
    PreviewTransform move;
    move.vector[1] = 1;
    const IndexArray both{0, 1}, none{};
    auto segs = Capture([&] { DrawLinesPreview(G, 3, &none, &both, &none, move, PreviewMoving::GripMarked); });
    ASSERT_EQ(segs.size(), 1u);
    ExpectPoint(segs[0].a, 5, 1, 0, "moved text");
    segs = Capture([&] { DrawLinesPreview(G, 3, nullptr, nullptr, nullptr, move, PreviewMoving::GripMarked); });
    ASSERT_EQ(segs.size(), 2u);
    ExpectPoint(segs[0].a, 0, 0, 0, "unlisted preview keeps the unmarked text");
    ExpectPoint(segs[1].a, 5, 1, 0, "and moves the marked one");
}

// A mirrored text must read as the reflection of the text: every stroke point lands on the
// reflection of where it was, whatever the text's own angle and mirror flag.
TEST_F(PreviewLinesTest, MirroredTextIsTheReflectionOfTheText) {
    struct Case {
        const char* name;
        double angle;
        int flip;
    };
    const Case cases[] = {{"angle 0", 0, 0}, {"angle 30", 30, 0}, {"mirrored, angle -70", -70, 1}};
    const double c[3] = {1, -1, 0};
    PreviewTransform mirror;  // across the line at 60 degrees through c
    mirror.kind = PreviewTransform::Mirror;
    mirror.reference[0] = 1, mirror.reference[1] = std::sqrt(3.0), mirror.reference[2] = 4;
    for (int k = 0; k < 3; ++k) mirror.centre[k] = c[k];
    for (const Case& cs : cases) {
        Group g;
        const double at[3] = {2, 3, 0};
        CadText& text = AddStrokedText(g, at, 2, cs.angle, cs.flip, {{0, 0, 1, 0}, {0.5, 0, 0.5, 2}});
        std::vector<Point3> expected;
        for (const auto& uvw : StrokeEndsOf(text)) {
            double m[3], r[3];
            text.FrameToModel(uvw.data(), m);
            mirror.Point(m, r);
            expected.push_back({r[0], r[1], r[2]});
        }
        const IndexArray first{0}, none{};
        const auto segs = Capture([&] { DrawLinesPreview(g, 3, &none, &first, &none, mirror, PreviewMoving::Every); });
        ASSERT_EQ(segs.size(), 2u) << cs.name;
        for (size_t i = 0; i < 2; ++i) {
            ExpectPoint(segs[i].a, expected[2 * i].x, expected[2 * i].y, expected[2 * i].z, cs.name);
            ExpectPoint(segs[i].b, expected[2 * i + 1].x, expected[2 * i + 1].y, expected[2 * i + 1].z, cs.name);
        }
        EXPECT_EQ(text.GetFlip(), cs.flip) << cs.name;
        EXPECT_EQ(text.GetAngle(), cs.angle) << cs.name;
    }

    // A text in another plane moves to its reflected insertion point, mirrored but not turned:
    // plane 0 at angle 0 runs its baseline along +y, mirrored along -y.
    Group g;
    const double at[3] = {1, 2, 0};
    AddStrokedText(g, at, 0, 0, 0, {{0, 0, 1, 0}});
    PreviewTransform diagonal;
    diagonal.kind = PreviewTransform::Mirror;
    diagonal.reference[0] = 1, diagonal.reference[1] = 1, diagonal.reference[2] = 2;
    const IndexArray first{0}, none{};
    const auto segs = Capture([&] { DrawLinesPreview(g, 3, &none, &first, &none, diagonal, PreviewMoving::Every); });
    ASSERT_EQ(segs.size(), 1u);
    ExpectPoint(segs[0].a, 2, 1, 0, "reflected insertion");
    ExpectPoint(segs[0].b, 2, 0, 0, "mirrored baseline");
}

// The line routine hands arcs to their own previews: one marked end in a move keeps the sweep.
TEST_F(PreviewLinesTest, LinePreviewDrawsArcsThroughTheirPreviews) {
    Arc& arc = AddQuarterArc(G, 0, kBlue);
    arc.start->grip = 1;
    PreviewTransform move;
    move.vector[0] = 1;
    const int n = Segments();
    const auto segs =
        Capture([&] { DrawLinesPreview(G, 3, nullptr, nullptr, nullptr, move, PreviewMoving::GripMarked); });
    ASSERT_EQ(segs.size(), static_cast<size_t>(n));
    ExpectArcPolyline(segs, 0, n, 0.5, -0.5, std::sqrt(2.5), {2, 0, 0}, {0, 1, 0}, "arc in the line preview");
    EXPECT_FLOAT_EQ(segs[0].colour[2], 1);
    const IndexArray none{};
    EXPECT_TRUE(Capture([&] { DrawLinesPreview(G, 3, &none, &none, &none, move, PreviewMoving::GripMarked); }).empty());
}

}  // namespace
