// Flat and mean normals and round through the engine.
#include <cmath>

#include "command_fixture.h"

namespace {

// Adds nothing to CommandTest, so these tests run on the shared command fixture under their own
// suite name.
class NormalsRoundTest : public CommandTest {};

TEST_F(NormalsRoundTest, FlatNormals) {
    // The corners (0,0,0), (1,0,0), (0,1,0) wind counter-clockwise seen from +z, so the face
    // normal is (1,0,0)×(0,1,0) = (0,0,1).
    Triangle3({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // The same corners in the other winding give (0,0,-1).
    Triangle3({0, 0, 0, 0, 1, 0, 1, 0, 0});
    // Three collinear corners span no area, so this face's normal comes out as (0,0,0).
    Triangle3({0, 0, 0, 1, 0, 0, 2, 0, 0});
    // Every corner starts on (0.6, 0.8, 0), a unit vector unlike every expected result, so any
    // corner the command misses fails the check.
    for (Triangle& t : Drawing.triangles) t.n[0] = t.n[1] = t.n[2] = Drawing.AddNormal(0.6f, 0.8f, 0);
    Engine->Execute("trinormals");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"--Trinormals--"}));
    const float expected[3][3] = {{0, 0, 1}, {0, 0, -1}, {0, 0, 0}};
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 3; ++k) {
            const Normal& n = *Drawing.triangles[t].n[k];
            EXPECT_EQ(n.x, expected[t][0]) << t;
            EXPECT_EQ(n.y, expected[t][1]) << t;
            EXPECT_EQ(n.z, expected[t][2]) << t;
        }
    // The store still holds three normals after the command, the same count the set-up added.
    EXPECT_EQ(Drawing.normals.GetCount(), 3);
    EXPECT_EQ(Events.CountMenu(ID_SHOW_PROPERTIES), 1);
    EXPECT_FALSE(Engine->IsRunning());
}

TEST_F(NormalsRoundTest, MeanNormalsOnAFold) {
    // Folded at 90 degrees along the edge (0,0,0)-(0,1,0).
    Triangle3({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // The wall stands in the x=0 plane and shares the edge (0,0,0)-(0,1,0) with the floor, whose
    // normal is (0,0,1).
    TriangleData wall;
    wall.SetVertex1(0, 0, 0);
    wall.SetVertex2(0, 1, 0);
    wall.SetVertex3(0, 0, 1);
    for (int k = 0; k < 3; ++k) wall.SetNormal1(1, 0, 0), wall.SetNormal2(1, 0, 0), wall.SetNormal3(1, 0, 0);
    Drawing.AddTriangle(wall);
    // Selects the wall by its index 1 so that both faces take part.
    Document.SelectedTriangles.push_back(1);
    Engine->Execute("mnormals");
    // Corners on the fold average (0,0,1) and (1,0,0) to (0.5,0,0.5); scaled to unit length, that
    // is (√0.5, 0, √0.5).
    const float r = std::sqrt(0.5f);
    // The four corners on the shared edge: the floor's first and third, and the wall's first and
    // second.
    for (const Normal* n : {Drawing.triangles[0].n[0], Drawing.triangles[0].n[2], Drawing.triangles[1].n[0],
                            Drawing.triangles[1].n[1]}) {
        EXPECT_NEAR(n->x, r, 1e-6);
        EXPECT_NEAR(n->z, r, 1e-6);
    }
    // Corners off the fold have no neighbour to average with, so each keeps its own face normal.
    EXPECT_EQ(Drawing.triangles[0].n[1]->z, 1.0f);
    EXPECT_EQ(Drawing.triangles[1].n[2]->x, 1.0f);

    // With nothing selected, the command only reports and changes nothing.
    Document.SelectedTriangles.clear();
    Events.Log.clear();
    Engine->Execute("mnormals");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"mnormals", "Select triangles before enter this command"}));
}

TEST_F(NormalsRoundTest, RoundDecimals) {
    struct Case {
        const char* input;
        double x, y, z;
    };
    // At 2 decimals 1.125 gives 1.13 and -0.125 gives -0.13, so ties round away from zero; "-2.7"
    // rounds like 2; at 0 decimals -0.125 becomes -0.0.
    const Case cases[] = {
        {"2", 1.13, 2.34, -0.13},
        {"-2.7", 1.13, 2.34, -0.13},
        {"0", 1, 2, -0.0},
    };
    for (const Case& c : cases) {
        Drawing.Clear();
        Document.SelectedLines.clear();
        MakeLine(1.125, 2.344, -0.125, 5, 5, 5);
        TypeAll({"round", c.input});
        EXPECT_FALSE(Engine->IsRunning()) << c.input;
        ExpectVertex(Drawing.lines[0].v1, c.x, c.y, c.z, 1e-12);
        // Rounding moves the existing vertices and adds none, so the store stays at two.
        EXPECT_EQ(Drawing.iv.GetCount(), 2) << c.input;
    }
    // Enter rounds with the remembered count, 0 after the last case.
    Drawing.Clear();
    Document.SelectedLines.clear();
    MakeLine(1.6, 0, 0, 5, 5, 5);
    // An empty entry uses the remembered count, 0 from the last case, so 1.6 becomes 2.
    TypeAll({"round", ""});
    ExpectVertex(Drawing.lines[0].v1, 2, 0, 0);
    Engine->RoundDecimals = 6;
    MakeLine(1.1234567, 0, 0, 5, 5, 5);
    Document.SelectedLines = {1};
    Type("round");
    // The remembered count is shown as the prompt's default.
    EXPECT_EQ(Events.Prompt(), "Specify number of decimals[<6>]:");
    // The right button takes that default: 1.1234567 at 6 decimals is 1.123457.
    Type("MouseRButton");
    ExpectVertex(Drawing.lines[1].v1, 1.123457, 0, 0, 1e-12);
}

TEST_F(NormalsRoundTest, RoundRejectsAndArcs) {
    MakeLine(1.125, 0, 0, 5, 5, 5);
    TypeAll({"round", "1e10"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    Type("1,2");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    // A huge count that fits an int leaves the coordinates as they are.
    Type("2147483647");
    EXPECT_FALSE(Engine->IsRunning());
    ExpectVertex(Drawing.lines[0].v1, 1.125, 0, 0);

    const double centre[3] = {0, 0, 0}, start[3] = {1, 0, 0};
    const float white[3] = {1, 1, 1};
    Drawing.AddArc(centre, start, start, 2, white, nullptr);
    // With other elements the arcs are noted and the rest is rounded.
    Document.SelectedLines = {0};
    Document.SelectedArcs = {0};
    Events.Log.clear();
    Type("round");
    EXPECT_EQ(Events.History(),
              (std::vector<wxString>{"---Round---", "Arcs/Circles are ignored by [Round] command"}));
    EXPECT_TRUE(Engine->IsRunning());
    Type("1");
    ExpectVertex(Drawing.lines[0].v1, 1.1, 0, 0, 1e-12);
    // Arcs alone: nothing to round, the command ends.
    Document.SelectedLines.clear();
    Type("round");
    EXPECT_FALSE(Engine->IsRunning());
    Document.SelectedArcs.clear();
    Events.Log.clear();
    Type("round");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"---Round---", "Select objects before [Round] command"}));
}

}  // namespace
