// tex, texsp and texyz through the engine: scales, offsets, planes, the spherical map and the
// coordinate copy, and coordinates out of a float's range.
#include "command_fixture.h"

namespace {

// Tests build triangles with Triangle3 and then drive tex, texsp or texyz by typed words.
class TextureMapTest : public CommandTest {
protected:
    // Dereferences the corner's texture record, so the corner must already have one.
    const TexCoord& UV(int triangle, int corner) const { return *Drawing.triangles[triangle].t[corner]; }
};

// First corner (3,8,5) with scales 2 and 4 gives u = 3/2 = 1.5 and v = 8/4 = 2.
TEST_F(TextureMapTest, PlanarProjection) {
    Triangle3({3, 8, 5, 0, 0, 0, 1, 0, 0});
    TypeAll({"tex", "u", "2", "v", "4"});
    // The preview values already hold the scales typed so far, before Enter applies them.
    EXPECT_EQ(Document.PreviewKind, 11);
    EXPECT_EQ(Document.PreviewValues[0], 2);
    EXPECT_EQ(Document.PreviewValues[1], 4);
    Type("");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(UV(0, 0).u, 1.5f);
    EXPECT_EQ(UV(0, 0).v, 2.0f);

    Type("tex");
    // A clicked offset of (1,0,0) is subtracted first: u = (3 - 1)/2 = 1, while v stays 8/4 = 2.
    Click(1, 0, 0);
    EXPECT_EQ(UV(0, 0).u, 1.0f);
    EXPECT_EQ(UV(0, 0).v, 2.0f);

    // Plane Y under the mouse: u from z, v from x.
    Hover->WorkingPlane = 1;
    // The scales 2 and 4 carry over but the clicked offset does not: u = z/2 = 5/2 = 2.5 and v =
    // x/4 = 3/4 = 0.75.
    TypeAll({"tex", ""});
    EXPECT_EQ(UV(0, 0).u, 2.5f);
    EXPECT_EQ(UV(0, 0).v, 0.75f);
}

TEST_F(TextureMapTest, ScalePromptsAndRejectedScales) {
    Triangle3({0, 0, 0, 1, 0, 0, 0, 1, 0});
    TypeAll({"tex", "u"});
    EXPECT_EQ(Events.Prompt(), "Texture Scale U<1.0000>:");
    Type("0.5");
    EXPECT_EQ(Events.Prompt(), "Texture pick offset [scaleU<0.5000>/scaleV<1.0000>]:");
    EXPECT_EQ(Engine->GetStep(), 1);
    Type("u");
    // Zero, a number too small or beyond a float's range, and a point are each refused, so the
    // scale stays at 0.5.
    for (const char* bad : {"0", "1e-50", "1e39", "1,2"}) {
        Events.Log.clear();
        Type(bad);
        EXPECT_EQ(Events.LastHistory(), "Data reject") << bad;
    }
    EXPECT_EQ(Engine->TexScaleU, 0.5f);
    // Enter and the right button are not cancel inputs in tex.
    Type("");
    EXPECT_EQ(Engine->GetStep(), 1);
    Type("**Cancel**");
    EXPECT_FALSE(Engine->IsRunning());
}

TEST_F(TextureMapTest, SphericalMapFromNormals) {
    Triangle3({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // A second triangle whose normals all point along +X, added to the selection by its index.
    TriangleData side;
    side.SetVertex1(5, 0, 0);
    side.SetVertex2(6, 0, 0);
    side.SetVertex3(5, 1, 0);
    side.SetNormal1(1, 0, 0);
    side.SetNormal2(1, 0, 0);
    side.SetNormal3(1, 0, 0);
    Drawing.AddTriangle(side);
    Document.SelectedTriangles.push_back(1);
    TypeAll({"texsp", ""});
    EXPECT_EQ(UV(0, 0).u, 0.0f);
    EXPECT_EQ(UV(0, 0).v, 0.5f);
    EXPECT_EQ(UV(1, 1).u, 0.25f);
    EXPECT_EQ(UV(1, 1).v, 0.5f);

    // Scale 2 doubles the spherical result: 0.25 becomes 0.5 and 0.5 becomes 1.
    TypeAll({"texsp", "s", "2", ""});
    EXPECT_EQ(UV(1, 1).u, 0.5f);
    EXPECT_EQ(UV(1, 1).v, 1.0f);

    // Any other input ends it without a change.
    TypeAll({"texsp", "5"});
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(UV(1, 1).u, 0.5f);
}

TEST_F(TextureMapTest, CoordinateCopy) {
    Triangle3({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Corner 0 gets its own record so the copy can be seen to replace only v: u stays 0.25 and v
    // takes z = 3.
    Drawing.triangles[0].t[0] = Drawing.AddTexCoord(0.25f, 0.75f);
    TypeAll({"texyz", "z", "v"});
    EXPECT_EQ(Events.LastHistory(), "v");
    EXPECT_EQ(Events.Prompt(), "Texture [X/Y/Z/U/V]<Z->V>:");
    Type("");
    EXPECT_EQ(UV(0, 0).u, 0.25f);
    EXPECT_EQ(UV(0, 0).v, 3.0f);
    EXPECT_EQ(UV(0, 2).v, 9.0f);
    // The Z->V choice is remembered as the default of the next run.
    Type("texyz");
    EXPECT_EQ(Events.Prompt(), "Texture [X/Y/Z/U/V]<Z->V>:");
    Type("**Cancel**");
}

TEST_F(TextureMapTest, CoordinatesOutOfRangeChangeNothing) {
    // 1e39 is past a float's range, so the whole map is refused and even corner 1, inside the
    // range, keeps u = 0.
    Triangle3({1e39, 0, 0, 1, 0, 0, 0, 1, 0});
    TypeAll({"texyz", "x", "u", ""});
    EXPECT_EQ(Events.LastHistory(), "**Error** texture coordinates out of range");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(UV(0, 1).u, 0.0f);
    TypeAll({"tex", ""});
    EXPECT_EQ(Events.LastHistory(), "**Error** texture coordinates out of range");
    EXPECT_EQ(UV(0, 1).u, 0.0f);
}

// Each of the three commands refuses to start when no triangles are selected.
TEST_F(TextureMapTest, NothingSelected) {
    for (const char* word : {"tex", "texsp", "texyz"}) {
        Events.Log.clear();
        Engine->Execute(word);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{word, "Select triangles before enter this command"}));
        EXPECT_FALSE(Engine->IsRunning());
    }
}

}  // namespace
