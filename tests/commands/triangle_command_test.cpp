// The triangle strip: corners, winding, texture square, normals and colours of each triangle,
// stepping back a point, and a rejected number that must leave the outline as it was.
#include "command_fixture.h"

namespace {

// Drives the tri command through CommandTest and checks the triangles it adds to the drawing.
class TriangleTest : public CommandTest {
protected:
    // Checks one triangle: texture 0, each corner's point within ExpectNear's tolerance, exact
    // texture coordinates and float-equal normals; the ASSERT only leaves this helper, so the
    // calling test goes on.
    void ExpectTriangle(int i, std::array<std::array<double, 3>, 3> corners, std::array<std::array<float, 2>, 3> uv,
                        std::array<float, 3> normal) {
        ASSERT_LT(i, Drawing.triangles.GetCount());
        const Triangle& t = Drawing.triangles.Item(i);
        EXPECT_EQ(t.texture, 0);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("corner " + std::to_string(k));
            ExpectNear(At(t.v[k]), corners[k], "point");
            EXPECT_EQ(t.t[k]->u, uv[k][0]);
            EXPECT_EQ(t.t[k]->v, uv[k][1]);
            EXPECT_FLOAT_EQ(t.n[k]->x, normal[0]);
            EXPECT_FLOAT_EQ(t.n[k]->y, normal[1]);
            EXPECT_FLOAT_EQ(t.n[k]->z, normal[2]);
        }
    }
};

}  // namespace

// The second triangle takes the third point, the second and the fourth in that order, which keeps
// the winding so both normals are +Z, and its texture corners (0,1),(1,0),(1,1) fill the half of
// the unit square the first leaves.
TEST_F(TriangleTest, FourPointsMakeTwoTrianglesCoveringTheTextureSquare) {
    TypeAll({"tri", "0,0", "1,0"});
    EXPECT_EQ(Events.Prompt(), "pickpoint 2 or [Undo]:");
    Type("0,1");
    EXPECT_EQ(Events.Prompt(), "Next point:");
    // @1,0 is relative to the last point (0,1), giving (1,1).
    Type("@1,0");
    ASSERT_EQ(Drawing.triangles.GetCount(), 2);
    ExpectTriangle(0, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {{{0, 0}, {1, 0}, {0, 1}}}, {0, 0, 1});
    ExpectTriangle(1, {{{0, 1, 0}, {1, 0, 0}, {1, 1, 0}}}, {{{0, 1}, {1, 0}, {1, 1}}}, {0, 0, 1});
    // The fifth point goes on from the newest edge, the sixth from the one after.
    TypeAll({"0,2", "1,2"});
    ASSERT_EQ(Drawing.triangles.GetCount(), 4);
    // The texture square starts again for each new pair, so triangle 2 repeats triangle 0's
    // coordinates.
    ExpectTriangle(2, {{{0, 1, 0}, {1, 1, 0}, {0, 2, 0}}}, {{{0, 0}, {1, 0}, {0, 1}}}, {0, 0, 1});
    ExpectTriangle(3, {{{0, 2, 0}, {1, 1, 0}, {1, 2, 0}}}, {{{0, 1}, {1, 0}, {1, 1}}}, {0, 0, 1});
    // Ending keeps the strip, and one undo takes all of it.
    Engine->Execute("");
    EXPECT_EQ(Drawing.triangles.GetCount(), 4);
    Engine->Execute("u");
    EXPECT_EQ(Drawing.triangles.GetCount(), 0);
}

TEST_F(TriangleTest, EachCornerKeepsTheColourOfItsPoint) {
    const ColourRecord red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, white{1, 1, 1};
    Type("tri");
    // Each point is typed under its own current colour, so the colours show which point became
    // which corner.
    for (const auto& [point, colour] : {std::pair{"0,0", red}, {"1,0", green}, {"0,1", blue}, {"1,1", white}}) {
        Document.CurrentColour = colour;
        Type(point);
    }
    ASSERT_EQ(Drawing.triangles.GetCount(), 2);
    auto colourOf = [&](int t, int k) {
        const Colour* c = Drawing.triangles.Item(t).c[k];
        return std::array<float, 3>{c->r, c->g, c->b};
    };
    EXPECT_EQ(colourOf(0, 0), (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(colourOf(0, 1), (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(colourOf(0, 2), (std::array<float, 3>{0, 0, 1}));
    // The second triangle's corners come from points three, two and four, hence blue, green and
    // white.
    EXPECT_EQ(colourOf(1, 0), (std::array<float, 3>{0, 0, 1}));
    EXPECT_EQ(colourOf(1, 1), (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(colourOf(1, 2), (std::array<float, 3>{1, 1, 1}));
    // The band runs from the last point, in its colour, and back to the one before.
    EXPECT_EQ(Document.RubberBand.x, 1);
    EXPECT_EQ(Document.RubberBand.y, 1);
    EXPECT_EQ(Document.RubberBand.x2, 0);
    EXPECT_EQ(Document.RubberBand.y2, 1);
    // The base colour is white, that of (1,1); the second colour is blue, that of (0,1).
    EXPECT_EQ(Document.BandBaseColour.r, 1);
    EXPECT_EQ(Document.BandBaseColour.g, 1);
    EXPECT_EQ(Document.BandSecondColour.b, 1);
    EXPECT_EQ(Document.BandSecondColour.r, 0);
}

// Undo works only while no triangle exists: it drops the last point, moves the band back and
// restores that point's colour.
TEST_F(TriangleTest, UndoStepsBackUntilTheFirstTriangle) {
    Document.CurrentColour = {1, 0, 0};
    TypeAll({"tri", "2,3"});
    Document.CurrentColour = {0, 1, 0};
    Type("5,3");
    ASSERT_EQ(Document.RubberBand.SecondShown, 1);
    Events.Log.clear();
    Type("U");
    // Only the word itself is echoed; no error message follows it.
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"U"}));
    EXPECT_EQ(Engine->GetStep(), 2);
    EXPECT_EQ(Events.Prompt(), "pickpoint 2 or [Undo]:");
    EXPECT_EQ(Document.RubberBand.x, 2);
    EXPECT_EQ(Document.RubberBand.y, 3);
    EXPECT_EQ(Document.RubberBand.Shown, 1);
    EXPECT_EQ(Document.RubberBand.SecondShown, 0);
    EXPECT_EQ(Document.BandBaseColour.r, 1);
    EXPECT_EQ(Document.GripBasePoint.x, 2);
    // At the second point Undo goes back to the first.
    Type("u");
    EXPECT_EQ(Engine->GetStep(), 1);
    EXPECT_EQ(Document.RubberBand.Shown, 0);
    EXPECT_EQ(Events.Prompt(), "pickpoint 1:");
    // After a triangle there is nothing to step back.
    TypeAll({"0,0", "1,0", "0,1"});
    ASSERT_EQ(Drawing.triangles.GetCount(), 1);
    Events.Log.clear();
    Type("U");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"U", "**Secondary Command not found**"}));
    EXPECT_EQ(Engine->GetStep(), 4);
    EXPECT_EQ(Drawing.triangles.GetCount(), 1);
}

TEST_F(TriangleTest, RejectedNumberLeavesTheOutlineAndAnOrthoNumberIsADistance) {
    Document.CurrentColour = {1, 0, 0};
    TypeAll({"tri", "0,0"});
    Document.CurrentColour = {0, 1, 0};
    Type("4,0");
    // The colour is changed before the rejected input so that an outline redrawn in it would show.
    Document.CurrentColour = {0, 0, 1};
    const RubberBandRecord band = Document.RubberBand;
    const ColourRecord base = Document.BandBaseColour, second = Document.BandSecondColour;
    Events.Log.clear();
    // With ortho off, a bare number at the third point is refused.
    Type("5");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"5", "Data reject"}));
    EXPECT_EQ(Engine->GetStep(), 3);
    EXPECT_EQ(Document.RubberBand.x, band.x);
    EXPECT_EQ(Document.RubberBand.x2, band.x2);
    EXPECT_EQ(Document.BandBaseColour.g, base.g);
    EXPECT_EQ(Document.BandSecondColour.r, second.r);

    Document.OrthoOn = 1;
    Document.CursorPoint = {4.5, 3, 2, 0};
    // From the last point (4,0) the cursor lies 0.5 along X and 3 along Y; the point lands 5 along
    // Y at (4,5), taking the cursor's z of 2.
    Type("5");
    ASSERT_EQ(Drawing.triangles.GetCount(), 1);
    ExpectNear(At(Drawing.triangles.Item(0).v[2]), {4, 5, 2}, "the ortho point, cursor's z");
}

// Points on one line still make a triangle; its normals are all zero.
TEST_F(TriangleTest, CollinearPointsGiveATriangleWithZeroNormals) {
    TypeAll({"tri", "0,0", "1,1", "2,2"});
    ASSERT_EQ(Drawing.triangles.GetCount(), 1);
    const Normal* n = Drawing.triangles.Item(0).n[0];
    EXPECT_EQ(n->x, 0);
    EXPECT_EQ(n->y, 0);
    EXPECT_EQ(n->z, 0);
}
