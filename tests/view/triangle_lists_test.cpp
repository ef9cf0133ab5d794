// A still model is replayed from display lists; any refresh that may follow an edit drops them.
#include "view_fixture.h"

#include "model/group_store.h"

namespace {

const Rgb kBlack{0, 0, 0};

class TriangleListsTest : public ViewTest {
protected:
    void StillPaint() {
        ASSERT_TRUE(View->RenderWithoutSwap(true));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

TEST_F(TriangleListsTest, StillPaintsReplayAndRefreshShowsEdits) {
    Active().Lighting = 0;
    Active().ShowGrid = 0;
    Group& g = *View->GetMainDrawing();
    const float green[3] = {0.2f, 0.6f, 0.4f};
    AddSquare(g, -6, -4, -2, 4, 0, green);
    Paint();
    // The paint after a change draws directly; the next still paint compiles.
    EXPECT_EQ(View->KeptTriangleLists(), 0);
    StillPaint();
    EXPECT_GT(View->KeptTriangleLists(), 0);
    EXPECT_TRUE(Near(Pixel(140, 150), {51, 153, 102}));

    // A view change keeps the lists and shows the same faces at the new scale.
    View->ZoomByFactor(2.0f);
    StillPaint();
    EXPECT_GT(View->KeptTriangleLists(), 0);
    EXPECT_TRUE(Near(Pixel(200 - 4 * 15 * 2 + 5, 150), {51, 153, 102}));
    EXPECT_TRUE(Near(Pixel(200 - 2 * 15 * 2 + 5, 150), kBlack));

    // An edit followed by a refresh, as every command and handler does: the new colour shows.
    g.triangleAttrs.Item(0).state = 2;
    g.triangleAttrs.Item(1).state = 2;
    View->Refresh(false);
    StillPaint();
    EXPECT_EQ(View->KeptTriangleLists(), 0);
    EXPECT_TRUE(Near(Pixel(200 - 4 * 15 * 2 + 5, 150), {41, 122, 82}));  // dimmed by 0.8
    StillPaint();
    EXPECT_TRUE(Near(Pixel(200 - 4 * 15 * 2 + 5, 150), {41, 122, 82}));
}

TEST_F(TriangleListsTest, StoredGroupsAndTexturesReplayInEveryRenderer) {
    Active().Lighting = 0;
    Active().ShowGrid = 0;
    // An unreadable file loads as plain green: texture 1 turns the white square green.
    Doc.TextureFiles.Add("/nonexistent/texture.png");
    View->ReloadTextures();
    Group* stored = View->GetStore()->NewGroup();
    const float white[3] = {1, 1, 1};
    AddSquare(*stored, 2, -4, 6, 4, 0, white, 1);
    const float blue[3] = {0, 0, 1};
    AddSquare(*View->GetMainDrawing(), -6, -4, -2, 4, 0, blue);
    for (uint8_t shade : {1, 0, 2}) {
        Active().ShadeMode = shade;
        Paint();
        const Rgb directLeft = Pixel(140, 150), directRight = Pixel(260, 150);
        const Rgb directEdge = Pixel(260, 90);
        StillPaint();
        StillPaint();
        EXPECT_GT(View->KeptTriangleLists(), 0) << int(shade);
        EXPECT_EQ(Pixel(140, 150), directLeft) << int(shade);
        EXPECT_EQ(Pixel(260, 150), directRight) << int(shade);
        EXPECT_EQ(Pixel(260, 90), directEdge) << int(shade);
    }
    EXPECT_TRUE(Near(Pixel(125, 150), kBlack));  // hidden lines: the inside stays empty
    Active().ShadeMode = 1;
    Paint();
    StillPaint();
    StillPaint();
    EXPECT_TRUE(Near(Pixel(140, 150), {0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(260, 150), {0, 255, 0}));
}

// A stored group of few triangles draws directly in every paint, as a model may hold a great many
// of them, and keeps no list; one of many triangles keeps its own. Either way a still paint shows
// what the paint after the change showed, textured, and dimmed where the group is selected, and
// an edit shows at the next paint.
TEST_F(TriangleListsTest, OnlyALargeStoredGroupKeepsAListOfItsOwn) {
    Active().Lighting = 0;
    Active().ShowGrid = 0;
    // An unreadable file loads as plain green: texture 1 turns a white square green.
    Doc.TextureFiles.Add("/nonexistent/texture.png");
    View->ReloadTextures();
    GroupStore& store = *View->GetStore();
    const float white[3] = {1, 1, 1}, green[3] = {0.2f, 0.6f, 0.4f}, blue[3] = {0, 0, 1};
    // Drawn first, so that the small groups after it draw with the texture its list leaves bound.
    Group* large = store.NewGroup();
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) AddSquare(*large, 2 + 0.5 * i, -4 + j, 2.5 + 0.5 * i, -3 + j, 0, blue);
    AddSquare(*store.NewGroup(), -6, -4, -2, 4, 0, white, 1);
    Group* selected = store.NewGroup();
    AddSquare(*selected, -1, -4, 1, 4, 0, green);
    selected->state = 2;

    for (uint8_t shade : {1, 0, 2}) {
        Active().ShadeMode = shade;
        Paint();
        const Rgb direct[3] = {Pixel(140, 150), Pixel(190, 150), Pixel(260, 150)};
        StillPaint();
        StillPaint();
        EXPECT_EQ(View->KeptTriangleLists(), 1) << int(shade);
        EXPECT_EQ(Pixel(140, 150), direct[0]) << int(shade);
        EXPECT_EQ(Pixel(190, 150), direct[1]) << int(shade);
        EXPECT_EQ(Pixel(260, 150), direct[2]) << int(shade);
    }
    Active().ShadeMode = 1;
    Paint();
    StillPaint();
    StillPaint();
    EXPECT_TRUE(Near(Pixel(140, 150), {0, 255, 0}));
    EXPECT_TRUE(Near(Pixel(190, 150), {41, 122, 82}));  // dimmed by 0.8
    EXPECT_TRUE(Near(Pixel(260, 150), {0, 0, 255}));

    selected->state = 1;
    View->Refresh(false);
    StillPaint();
    StillPaint();
    EXPECT_TRUE(Near(Pixel(190, 150), {51, 153, 102}));
}

}  // namespace
