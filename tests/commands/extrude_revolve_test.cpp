// Extrude and revolve driven through the engine: walls, caps and alternating diagonals, the
// plane a typed length follows, and the sweep's axis, steps and refusals.
#include "command_fixture.h"

namespace {
const double A[3] = {0, 0, 0}, B[3] = {1, 0, 0}, C[3] = {0, 1, 0};
}

TEST_F(CommandTest, ExtrudeWithBaseThenAgainWithTheOtherDiagonal) {
    AddTriangle(A, B, C);
    SelectTriangles({0});
    Type("extrude");
    EXPECT_EQ(Events.Prompt(), "Extrude [Base]:");
    EXPECT_EQ(Document.PreviewKind, 12);
    Type("b");
    EXPECT_EQ(Events.LastHistory(), "with base");
    EXPECT_EQ(Document.PreviewParam, 1);
    Type("0,0,5");
    ASSERT_EQ(Drawing.triangles.GetCount(), 8);
    EXPECT_EQ(Engine->ExtrudeBase, 0);
    EXPECT_EQ(Events.Prompt(), "Extrude:");
    // The selected triangle moved to the top.
    EXPECT_DOUBLE_EQ(Drawing.triangles.Item(0).v[0]->z, 5.0);

    // Walls of the first run, by their two-triangle diagonals.
    auto diagonals = [&](int from) {
        std::vector<std::pair<double, double>> d;
        for (int i = from; i < Drawing.triangles.GetCount(); ++i) {
            const Triangle& t = Drawing.triangles.Item(i);
            d.emplace_back(t.v[0]->z + t.v[1]->z + t.v[2]->z, t.v[0]->x + t.v[1]->x + t.v[2]->x);
        }
        return d;
    };
    const auto first = diagonals(2);
    Type("@0,0,5");
    ASSERT_EQ(Drawing.triangles.GetCount(), 14);
    auto second = diagonals(8);
    // The second storey's walls are the first's moved up, but with the other diagonal.
    for (auto& d : second) d.first -= 15;
    EXPECT_NE(first, second);
    Type("");
    EXPECT_FALSE(Engine->IsRunning());
    Type("u");
    EXPECT_EQ(Drawing.triangles.GetCount(), 1);
    EXPECT_DOUBLE_EQ(Drawing.triangles.Item(0).v[0]->z, 0.0);
}

TEST_F(CommandTest, ExtrudeLinesOnlyAlongTheActivePlaneNormal) {
    AddLine(0, 0, 0, 1, 0, 0);
    SelectLines({0});
    Active = &Views[1];
    Views[1].WorkingPlane = 1;  // Front
    Type("extrude");
    EXPECT_EQ(Events.Prompt(), "Extrude:");
    Events.Log.clear();
    Type("b");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"b", "**Secondary Command not found**"}));
    Type("3");
    ASSERT_EQ(Drawing.triangles.GetCount(), 2);
    for (const Triangle& t : Drawing.triangles)
        for (const Vertex* v : t.v) EXPECT_TRUE(v->y == 0 || v->y == 3);
    // The selection now names the moved copy.
    ASSERT_EQ(Document.SelectedLines.size(), 1u);
    EXPECT_DOUBLE_EQ(Drawing.lines.Item(Document.SelectedLines[0]).v1->y, 3.0);
    Type("@0,0,5.556e299");
    Type("@0,0,5.556e299");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
}

TEST_F(CommandTest, RevolveRefusesWithoutLines) {
    Type("revolve");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"revolve", "Select triangles before enter this command"}));
    EXPECT_FALSE(Engine->IsRunning());
}

TEST_F(CommandTest, RevolveSweepsAboutTheViewAxisOrTheTypedOne) {
    struct Case {
        uint8_t plane;
        std::vector<const char*> inputs;
        int triangles;
        int axis;  // the coordinate every swept vertex keeps from the profile
    };
    const Case cases[] = {
        {2, {"", ""}, 16, 2},
        {255, {"", ""}, 16, 2},
        // About X the profile's first end lies on the axis: a cone, one triangle per step.
        {2, {"", "x", "12"}, 12, 0},
    };
    for (const Case& c : cases) {
        Drawing.Clear();
        Document.SelectedLines.clear();
        AddLine(1, 0, 0, 1, 0, 1);
        SelectLines({0});
        Views[0].WorkingPlane = c.plane;
        Type("revolve");
        for (const char* in : c.inputs) Type(in);
        EXPECT_FALSE(Engine->IsRunning());
        EXPECT_EQ(Drawing.triangles.GetCount(), c.triangles) << c.inputs.size();
        for (const Triangle& t : Drawing.triangles)
            for (const Vertex* v : t.v) {
                const double along = c.axis == 0 ? v->x : v->z;
                EXPECT_TRUE(std::fabs(along - 0) < 1e-9 || std::fabs(along - 1) < 1e-9);
            }
    }
}

TEST_F(CommandTest, RevolveRefusalsAndCancels) {
    AddLine(1, 0, 0, 1, 0, 1);
    SelectLines({0});
    const int depth = Engine->GetUndoIndex();
    TypeAll({"revolve", "1,1"});
    EXPECT_EQ(Events.LastHistory(), "Enter single value");
    Type("");
    Type("1e9");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->RevolveSegments, 8.0);
    Type("1,1");
    EXPECT_EQ(Events.LastHistory(), "--Error--(Only console data)");
    TypeAll({"b"});
    Engine->Execute("MouseRButton");
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoIndex(), depth) << "nothing revolved, so no level stays";
    EXPECT_EQ(Drawing.triangles.GetCount(), 0);

    SelectLines({0});
    Type("revolve");
    Esc();
    EXPECT_EQ(Engine->GetUndoIndex(), depth);
    EXPECT_TRUE(Document.SelectedLines.empty());
}

namespace {

// Every coordinate and normal the drawing holds is a finite number.
bool DrawingIsFinite(const Group& g) {
    for (const Vertex& v : g.iv)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    for (const Normal& n : g.normals)
        if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
    return true;
}

}  // namespace

// The top point above the grip base can be finite while a moved corner overflows: each moved
// corner decides, and a refused vector leaves the drawing as it was, ends the command and leaves
// no level.
TEST_F(CommandTest, ExtrudeRefusesAVectorThatMovesACornerPastTheLargestNumber) {
    struct Case {
        const char* what;
        bool triangle;
        double x;
    };
    const Case cases[] = {
        {"line far along x", false, 5.556e299},
        {"line far along -x", false, -8.333e299},
        {"triangle far along x", true, 8.333e299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing.Clear();
        Document.SelectedLines.clear();
        Document.SelectedTriangles.clear();
        Document.GripBasePoint = {0, 0, 0, 0};
        if (c.triangle) {
            const double a[3] = {c.x, 0, 0}, b[3] = {c.x, 1, 0}, d[3] = {c.x, 0, 1};
            AddTriangle(a, b, d);
            SelectTriangles({0});
        } else {
            AddLine(c.x, 0, 0, c.x, 1, 0);
            SelectLines({0});
        }
        const int vertices = Drawing.iv.GetCount();
        const int depth = Engine->GetUndoIndex();
        Type("extrude");
        Events.Log.clear();
        Type(c.x > 0 ? "@5.556e299,0,0" : "@-5.556e299,0,0");
        EXPECT_EQ(Events.LastHistory(), "Data reject");
        EXPECT_FALSE(Engine->IsRunning());
        EXPECT_EQ(Engine->GetUndoIndex(), depth);
        EXPECT_EQ(Drawing.lines.GetCount(), c.triangle ? 0 : 1);
        EXPECT_EQ(Drawing.triangles.GetCount(), c.triangle ? 1 : 0);
        EXPECT_EQ(Drawing.iv.GetCount(), vertices);
        EXPECT_TRUE(DrawingIsFinite(Drawing));
        // A vector that stays in range is still taken.
        if (c.triangle)
            SelectTriangles({0});
        else
            SelectLines({0});
        Type("extrude");
        Type("@0,0,1");
        EXPECT_EQ(Drawing.triangles.GetCount(), c.triangle ? 7 : 2);
        EXPECT_TRUE(DrawingIsFinite(Drawing));
        Esc();
    }
}

TEST_F(CommandTest, RevolveShowsAHugeAngleShort) {
    AddLine(1, 0, 0, 1, 1, 0);
    SelectLines({0});
    TypeAll({"revolve", "1e300"});
    EXPECT_EQ(Events.Prompt(), "Revolve Segments [Angle<1e+300>/Basepoint/X/Y/Z]<Z>:<8.00>");
    Type("x");
    EXPECT_EQ(Events.Prompt(), "Revolve Segments [Angle<1e+300>/Basepoint/X/Y/Z]<X>:<8.00>");
    Type("a");
    Type("-12.5");
    EXPECT_EQ(Events.Prompt(), "Revolve Segments [Angle<-12.500>/Basepoint/X/Y/Z]<X>:<8.00>");
    Esc();
}

// A profile whose turn would leave the range of numbers is refused and the sweep given back; one
// that stays in range sweeps as usual.
TEST_F(CommandTest, RevolveRefusesAProfileWhoseTurnOverflows) {
    AddLine(8.333e299, 8.333e299, 0, 8.333e299, 8.333e299, 1);
    SelectLines({0});
    const int depth = Engine->GetUndoIndex();
    TypeAll({"revolve", "90", "2"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoIndex(), depth);
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
    EXPECT_EQ(Drawing.triangles.GetCount(), 0);
    EXPECT_TRUE(DrawingIsFinite(Drawing));
    Esc();

    Drawing.Clear();
    Document.SelectedLines.clear();
    AddLine(5.556e299, 0, 0, 5.556e299, 0, 1);
    SelectLines({0});
    TypeAll({"revolve", "90", "2"});
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Drawing.triangles.GetCount(), 4);
    for (const Vertex& v : Drawing.iv) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));

    // Far inside the range the float products of the normals overflowed already.
    for (const bool revolve : {true, false}) {
        SCOPED_TRACE(revolve ? "revolve" : "extrude");
        Drawing.Clear();
        Document.SelectedLines.clear();
        Document.GripBasePoint = {0, 0, 0, 0};
        AddLine(1e20, 0, 0, 1e20, 0, 1e20);
        SelectLines({0});
        if (revolve)
            TypeAll({"revolve", "90", "2"});
        else
            TypeAll({"extrude", "@0,1e20,0"});
        ASSERT_GT(Drawing.triangles.GetCount(), 0);
        EXPECT_TRUE(DrawingIsFinite(Drawing));
        if (Engine->IsRunning()) Esc();
    }
}
