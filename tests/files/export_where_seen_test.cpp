// Arcs, circles and texts exported where the model shows them: in each axis plane, in groups
// unturned, turned and linked under a turned parent, written as DXF and ZKV 4.0 and read back in
// the same session and after New. The expected places come from each group's world matrix.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../model/test_font.h"
#include "files/dxf_file.h"
#include "model/arc.h"
#include "model/cad_text.h"
#include "model/circle_segments.h"
#include "model/element_placement.h"
#include "model/plane_axes.h"
#include "zkv_test_model.h"

namespace {

constexpr double kSix = 1e-6;  // six decimals
constexpr double kDegree = M_PI / 180;
const float kWhite[3] = {1, 1, 1};

enum class Kind { kArc, kCircle, kText };
const char* const kKinds[] = {"arc", "circle", "text"};
const char* const kPlanes[] = {"Y-Z", "Z-X", "X-Y"};
const char* const kTurns[] = {"unturned", "90 about z", "180 about x", "17 about x, 30 about z",
                              "linked under a turned parent"};

// The element in its group's own coordinates: centre (3, 4, 5), radius 10, from 30 to 200 degrees
// about the plane's normal axis; the text "AB\nC", bottom left, height 2, at 25 degrees.
const double kCentre[3] = {3, 4, 5};
constexpr double kRadius = 10, kFrom = 30 * kDegree, kTo = 200 * kDegree;

void Local(int plane, double angle, double out[3]) {
    const PlaneAxes ax = AxesOfPlane(plane);
    for (int k = 0; k < 3; ++k) out[k] = kCentre[k];
    out[ax.u] += kRadius * std::cos(angle);
    out[ax.v] += kRadius * std::sin(angle);
}

struct Point {
    double p[3];
};

Point Sub(const Point& a, const Point& b) { return {{a.p[0] - b.p[0], a.p[1] - b.p[1], a.p[2] - b.p[2]}}; }
double Dot(const Point& a, const Point& b) { return a.p[0] * b.p[0] + a.p[1] * b.p[1] + a.p[2] * b.p[2]; }
double Length(const Point& a) { return std::sqrt(Dot(a, a)); }
Point Of(const Vertex& v) { return {{v.x, v.y, v.z}}; }

std::string Show(const Point& a) {
    return "(" + std::to_string(a.p[0]) + ", " + std::to_string(a.p[1]) + ", " + std::to_string(a.p[2]) + ")";
}

void ExpectNear(const Point& read, const Point& expected, const char* what, double tolerance = kSix) {
    EXPECT_LE(Length(Sub(read, expected)), tolerance) << what << ": read " << Show(read) << ", shown at " << Show(expected);
}

// The model of one case: the group holding the element, turned as the case says.
Group* Place(TestModel& m, int turn) {
    Group* g = m.store.NewGroup();
    g->position[0] = 5, g->position[1] = -3, g->position[2] = 2;
    static const double rotations[4][3] = {{0, 0, 0}, {0, 0, 90 * kDegree}, {180 * kDegree, 0, 0}, {17 * kDegree, 0, 30 * kDegree}};
    if (turn < 4) {
        for (int k = 0; k < 3; ++k) g->rotation[k] = rotations[turn][k];
    } else {
        Group* parent = m.store.NewGroup();
        parent->position[0] = 10, parent->position[1] = 20, parent->position[2] = -5;
        parent->rotation[0] = 0.4, parent->rotation[1] = -0.9, parent->rotation[2] = 0.25;
        parent->ApplyPosition();
        parent->AnglesToMatrix();
        parent->dirty = 1;
        g->rotation[2] = 0.5;
        g->ApplyPosition();
        g->AnglesToMatrix();
        g->dirty = 1;
        EXPECT_EQ(m.store.Link(parent, g), 0);
        // Turned again once linked, so that the child's own turn adds to the parent's.
        g->rotation[0] = 0.3, g->rotation[2] = 0.5;
    }
    g->ApplyPosition();
    g->AnglesToMatrix();
    g->dirty = 1;
    m.store.UpdateWorldMatrices();
    m.store.ApplyPlacements();
    return g;
}

void Add(Group& g, Kind kind, int plane) {
    double s[3], e[3];
    Local(plane, kFrom, s);
    Local(plane, kTo, e);
    if (kind == Kind::kArc) g.AddArc(kCentre, s, e, plane, kWhite, nullptr);
    if (kind == Kind::kCircle) g.AddArc(kCentre, s, s, plane, kWhite, nullptr);
    if (kind == Kind::kText) g.AddText("AB\\nC", kCentre, 7, 0, plane, 25, 2, kWhite, nullptr, "stdtext");
}

// Where the model shows a point of the group, as read back under readOffset.
struct Shown {
    const Group& g;
    const double* offset;
    const double* readOffset;

    Point At(const double local[3]) const {
        Point out;
        g.ToWorld(local, out.p);
        for (int k = 0; k < 3; ++k) out.p[k] += offset[k] - readOffset[k];
        return out;
    }
    Point Direction(const double local[3]) const {
        const double* m = g.worldMatrix;
        Point out;
        for (int r = 0; r < 3; ++r) out.p[r] = m[r] * local[0] + m[4 + r] * local[1] + m[8 + r] * local[2];
        return out;
    }
};

// What a reader built: every arc, line and text of the main drawing and of every stored group.
struct Read {
    std::vector<const Arc*> arcs;
    std::vector<const Line*> lines;
    std::vector<const CadText*> texts;
};

Read Collect(const TestModel& back) {
    Read r;
    auto take = [&r](const Group& g) {
        for (const Arc& a : g.arcs) r.arcs.push_back(&a);
        for (const Line& l : g.lines) r.lines.push_back(&l);
        for (const CadText& t : g.texts) r.texts.push_back(&t);
    };
    take(back.main);
    for (const Group& g : back.store.groups) take(g);
    return r;
}

// The halfway point of a read arc, by its own angles.
Point Halfway(const Arc& a) {
    const double from = a.GetAngle(1);
    const double to = a.IsCircle() ? from + 2 * M_PI : a.GetAngle(2);
    Point p;
    a.PointAtAngle(p.p, (from + to) / 2);
    return p;
}

// The read element against where the model shows it. inPlane: the plane is parallel to an axis
// plane where it is seen, so an arc comes back as an arc; keepsArcs: the format keeps it.
void ExpectShown(Kind kind, int plane, const Shown& shown, const Read& read, bool keepsArc, bool splitsLines) {
    const PlaneAxes ax = AxesOfPlane(plane);
    double unitW[3] = {0, 0, 0};
    unitW[ax.w] = 1;
    const Point normal = shown.Direction(unitW);
    double local[3];
    const Point centre = shown.At(kCentre);
    if (kind == Kind::kText) {
        ASSERT_TRUE(read.arcs.empty() && read.lines.empty());
        CadText model;
        Vertex at{kCentre[0], kCentre[1], kCentre[2]};
        model.Set(&at, 7, 0, plane, 25, 2, nullptr, "stdtext");
        const TextFrame frame = model.Frame();
        const Point up = shown.Direction(frame.v), baseline = shown.Direction(frame.u);
        // DXF writes a TEXT a line: the last stands at the insertion point, the first 1.3 heights
        // above it. ZKV 4.0 keeps the text whole.
        std::vector<std::pair<wxString, Point>> expected;
        if (splitsLines) {
            const Point above{{centre.p[0] + 2.6 * up.p[0], centre.p[1] + 2.6 * up.p[1], centre.p[2] + 2.6 * up.p[2]}};
            expected = {{"AB", above}, {"C", centre}};
        } else {
            expected = {{"AB\\nC", centre}};
        }
        ASSERT_EQ(read.texts.size(), expected.size());
        int placedPlane = 2;
        bool reversed = false;
        const bool aligned = ElementPlacement(shown.g.worldMatrix).ArcPlane(plane, placedPlane, reversed);
        for (size_t i = 0; i < expected.size(); ++i) {
            const CadText& t = *read.texts[i];
            EXPECT_EQ(t.text, expected[i].first);
            ExpectNear(Of(*t.insertion), expected[i].second, "text insertion");
            EXPECT_EQ(t.plane, placedPlane) << "text plane";
            // Off every axis plane a text lands in the nearest one; there only its place is kept.
            if (!aligned) continue;
            // It reads along the same baseline and up direction, mirrored or not.
            const TextFrame readFrame = t.Frame();
            ExpectNear(Point{{readFrame.u[0], readFrame.u[1], readFrame.u[2]}}, baseline, "baseline direction");
            ExpectNear(Point{{readFrame.v[0], readFrame.v[1], readFrame.v[2]}}, up, "up direction");
        }
        return;
    }
    Local(plane, kFrom, local);
    Point start = shown.At(local);
    Local(plane, kTo, local);
    Point end = shown.At(local);
    Local(plane, (kFrom + kTo) / 2, local);
    const Point half = shown.At(local);
    if (keepsArc) {
        ASSERT_EQ(read.arcs.size(), 1u);
        ASSERT_TRUE(read.lines.empty());
        const Arc& a = *read.arcs[0];
        ExpectNear(Of(*a.centre), centre, "centre");
        EXPECT_NEAR(a.GetRadius(), kRadius, kSix);
        Point readNormal{{0, 0, 0}};
        readNormal.p[AxesOfPlane(a.plane).w] = 1;
        // The same plane. Seen from its back, an arc runs the other way round from its end.
        const bool back = Dot(readNormal, normal) < 0;
        if (back)
            for (double& x : readNormal.p) x = -x;
        ExpectNear(readNormal, normal, "plane normal", 1e-9);
        if (back) std::swap(start, end);
        if (kind == Kind::kCircle) {
            EXPECT_TRUE(a.IsCircle());
            EXPECT_NEAR(Dot(Sub(Of(*a.start), centre), normal), 0, kSix) << "circle in its plane";
            return;
        }
        ExpectNear(Of(*a.start), start, "start");
        ExpectNear(Of(*a.end), end, "end");
        ExpectNear(Halfway(a), half, "halfway");
        return;
    }
    // Segments along the arc as the view draws it: a chain from the start to the end.
    ASSERT_TRUE(read.arcs.empty());
    const size_t n = static_cast<size_t>(CircleSegmentsInUse());
    ASSERT_EQ(read.lines.size(), n);
    for (size_t i = 0; i < n; ++i) {
        const Point a = Of(*read.lines[i]->v1), b = Of(*read.lines[i]->v2);
        if (i > 0) ExpectNear(a, Of(*read.lines[i - 1]->v2), "chained segments");
        for (const Point& p : {a, b}) {
            EXPECT_NEAR(Length(Sub(p, centre)), kRadius, kSix) << "on the circle: " << Show(p);
            EXPECT_NEAR(Dot(Sub(p, centre), normal), 0, kSix) << "in its plane: " << Show(p);
        }
    }
    if (kind == Kind::kCircle) {
        ExpectNear(Of(*read.lines[n - 1]->v2), Of(*read.lines[0]->v1), "closed");
        return;
    }
    ExpectNear(Of(*read.lines[0]->v1), start, "start");
    ExpectNear(Of(*read.lines[n - 1]->v2), end, "end");
    ExpectNear(Of(*read.lines[n / 2]->v1), half, "halfway");
}

// Runs every case of the table through write and read; read(model, file offset) builds the
// read model, keepsArc says whether the format brings a case's arc back as an arc.
template <class Write, class ReadBack, class KeepsArc>
void EachCase(Write write, ReadBack readBack, KeepsArc keepsArc, bool splitsLines) {
    FontTestScope font;
    InstallTestFont();
    for (int k = 0; k < 3; ++k)
        for (int plane = 0; plane < 3; ++plane)
            for (int turn = 0; turn < 5; ++turn)
                for (const double o : {0.0, 1234.5}) {
                    SCOPED_TRACE(std::string(kKinds[k]) + " in " + kPlanes[plane] + ", " + kTurns[turn] +
                                 (o != 0 ? ", under an origin offset" : ""));
                    TestModel m;
                    m.doc.OriginOffset[0] = o, m.doc.OriginOffset[1] = -o / 2, m.doc.OriginOffset[2] = o / 4;
                    Group* g = Place(m, turn);
                    Add(*g, static_cast<Kind>(k), plane);
                    const std::string file = write(m);
                    ASSERT_FALSE(file.empty());
                    const double none[3] = {0, 0, 0};
                    for (const double* readOffset : {none, static_cast<const double*>(m.doc.OriginOffset)}) {
                        SCOPED_TRACE(readOffset == none ? "opened after New" : "opened in the same session");
                        TestModel back;
                        readBack(file, readOffset, back);
                        const Shown shown{*g, m.doc.OriginOffset, readOffset};
                        ExpectShown(static_cast<Kind>(k), plane, shown, Collect(back), keepsArc(*g, plane), splitsLines);
                    }
                }
}

bool AlignedPlane(const Group& g, int plane, int& placedPlane) {
    bool reversed = false;
    return ElementPlacement(g.worldMatrix).ArcPlane(plane, placedPlane, reversed);
}

}  // namespace

TEST(ExportWhereSeen, DxfHoldsArcsCirclesAndTextsWhereTheyAreSeen) {
    EachCase(
        [](TestModel& m) {
            std::string out;
            wxString failure;
            EXPECT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, out, failure)) << failure;
            return out;
        },
        [](const std::string& file, const double* offset, TestModel& back) {
            DxfContent content;
            DxfRefusal refusal;
            ASSERT_TRUE(DxfFile::Parse(std::vector<uint8_t>(file.begin(), file.end()), offset, content, refusal))
                << refusal.line << ": " << refusal.reason;
            DxfFile::Build(content, back.main);
        },
        [](const Group& g, int plane) {
            int placed = 2;
            return AlignedPlane(g, plane, placed);
        },
        true);
}

// Each line of a text goes where the layout draws its baseline, whatever the alignment, the
// number of lines, the plane, the group's turn and the mirroring. The expected baseline of line i
// is worked out from the text's laid-out box: the top of the box less h + 1.3 h i along the text's
// up direction.
TEST(ExportWhereSeen, DxfWritesEachTextLineAtItsLaidOutBaseline) {
    FontTestScope font;
    InstallTestFont();
    const std::vector<wxString> lines = {"AB", "C", "AAAD"};
    constexpr double kHeight = 2;
    const double none[3] = {0, 0, 0};
    for (int alignment = 1; alignment <= 9; ++alignment)
        for (size_t count = 1; count <= lines.size(); ++count)
            for (int plane = 0; plane < 3; ++plane)
                for (int turn = 0; turn < 3; ++turn)
                    for (int flip = 0; flip < 2; ++flip) {
                        SCOPED_TRACE("alignment " + std::to_string(alignment) + ", " + std::to_string(count) +
                                     " lines in " + kPlanes[plane] + ", " + kTurns[turn] + (flip ? ", mirrored" : ""));
                        TestModel m;
                        Group* g = Place(m, turn);
                        wxString text;
                        for (size_t i = 0; i < count; ++i) text += (i ? "\\n" : "") + lines[i];
                        const CadText* t =
                            g->AddText(text, kCentre, alignment, flip, plane, 25, kHeight, kWhite, nullptr, "stdtext");
                        std::string file;
                        wxString failure;
                        ASSERT_TRUE(DxfFile::Compose(m.main, m.store, none, file, failure)) << failure;
                        DxfContent content;
                        DxfRefusal refusal;
                        ASSERT_TRUE(DxfFile::Parse(std::vector<uint8_t>(file.begin(), file.end()), none, content, refusal))
                            << refusal.line << ": " << refusal.reason;
                        TestModel back;
                        DxfFile::Build(content, back.main);
                        const Read read = Collect(back);
                        ASSERT_EQ(read.texts.size(), count);

                        const TextFrame frame = t->Frame();
                        const Point at = Of(*t->insertion), up{{frame.v[0], frame.v[1], frame.v[2]}};
                        const TextCorner topLeft = t->Corners()[0];
                        const double top = Dot(Sub(Point{{topLeft.x, topLeft.y, topLeft.z}}, at), up);
                        const Shown shown{*g, none, none};
                        for (size_t i = 0; i < count; ++i) {
                            const CadText& r = *read.texts[i];
                            EXPECT_EQ(r.text, lines[i]);
                            const double v = top - kHeight - 1.3 * kHeight * static_cast<double>(i);
                            double local[3];
                            for (int k = 0; k < 3; ++k) local[k] = at.p[k] + v * up.p[k];
                            ExpectNear(Of(*r.insertion), shown.At(local), "baseline");
                            // Each line keeps the text's column, so it lies beside its point as it did.
                            EXPECT_EQ(r.alignment, 7 + (alignment - 1) % 3);
                            const TextFrame readFrame = r.Frame();
                            ExpectNear(Point{{readFrame.u[0], readFrame.u[1], readFrame.u[2]}}, shown.Direction(frame.u),
                                       "baseline direction");
                            ExpectNear(Point{{readFrame.v[0], readFrame.v[1], readFrame.v[2]}}, shown.Direction(frame.v),
                                       "up direction");
                        }
                    }
}

// ZKV 4.0 brings every arc back in X-Y: one seen in another plane is written as its segments,
// and counted.
TEST(ExportWhereSeen, Zkv40HoldsArcsCirclesAndTextsWhereTheyAreSeen) {
    EachCase(
        [](TestModel& m) {
            int segmented = -1;
            std::string out = ZkvFile::WriteText40(m.doc, 0, 1, nullptr, &segmented);
            int expected = 0;
            for (const Group& g : m.store.groups)
                for (const Arc& a : g.arcs) {
                    int placed = 2;
                    expected += !(AlignedPlane(g, a.plane, placed) && placed == 2);
                }
            EXPECT_EQ(segmented, expected) << "arcs written as segments";
            return out;
        },
        [](const std::string& file, const double* offset, TestModel& back) {
            ZkvOlderContent content;
            ZkvParseError error;
            ASSERT_EQ(ZkvFile::ParseText40(std::vector<uint8_t>(file.begin(), file.end()), offset, content, error),
                      ZkvFile::kRead)
                << error.at << ": " << error.reason;
            ZkvFile::BuildOlder(content, "/models/", back.store, back.doc.TextureFiles);
        },
        [](const Group& g, int plane) {
            int placed = 2;
            return AlignedPlane(g, plane, placed) && placed == 2;
        },
        false);
}
