// Save, open, save again: the second file equals the first, and what was opened is the model
// and the view that were saved.
#include <gtest/gtest.h>

#include "model/camera.h"
#include "model/font_file.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "zkv_test_model.h"
#include "text_strokes.h"

namespace {

const float kRed[3] = {1, 0, 0};
const float kGreen[3] = {0, 1, 0};

// Every kind of record the format holds, with the cases that used to go wrong: long texts,
// characters outside ISO-8859-1, a name filling its whole field.
void FillModel(TestModel& m) {
    Group& g = m.main;
    LineData l;
    l.Set(0, 0, 0, 4, 0, 0);
    l.snap = 1;
    g.AddLine(l);
    l.Set(4, 0, 0, 4, 3, 0);
    l.snap = 0;
    l.SetColour1(0.5f, 0.25f, 0);
    g.AddLine(l);
    l.Set(4, 3, 0, 0, 0, 0);
    l.snap = 1;
    g.AddLine(l);

    for (int k = 0; k < 2; ++k) {
        TriangleData t;
        t.SetVertex1(0, 0, k);
        t.SetVertex2(1, 0, k);
        t.SetVertex3(0, 1, k + 0.5);
        t.ComputeFlatNormal();
        t.SetTexCoord1(0, 0);
        t.SetTexCoord2(1, 0);
        t.SetTexCoord3(0, 1);
        t.SetColour2(0, 0, 1);
        t.texture = k + 1;
        g.AddTriangle(t);
    }
    m.doc.TextureFiles.Add("/tex/brick.png");
    m.doc.TextureFiles.Add("/tex/stone.jpg");

    const uint8_t b1[4] = {1, 0, 0, 0}, b2[4] = {2, 4, 0, 0};
    for (int plane = 0; plane < 3; ++plane) {
        const double c[3] = {10.0 + plane, 0, 0}, s[3] = {12.0 + plane, 1, 1}, e[3] = {10.0 + plane, 2, 2};
        g.AddArc(c, s, e, plane, kRed, plane == 0 ? b1 : b2);
    }
    const double full[3] = {20, 20, 0}, rim[3] = {21, 20, 0};
    g.AddArc(full, rim, rim, 2, kGreen, nullptr);

    const double p[3] = {0, 5, 0};
    g.AddText("A\\nB", p, 5, 0, 2, 30.0, 2.5, kGreen, b1, "stdtext");
    g.AddText(wxString(wxUniChar('z'), 6000), p, 1, 1, 0, 0, 1, kRed, nullptr, "stdtext");
    g.AddText(wxString::FromUTF8("a\xe2\x82\xac" "b"), p, 9, 0, 1, -45, 0.5, kRed, b2, "stdtext");
    g.SetBlockName(1, "first");
    g.SetBlockName(2, wxString::FromUTF8("zw\xc3\xb6lf"));  // ISO-8859-1 survives as it is
    g.SetBlockName(9, "unused");

    Group* parent = m.store.NewGroup();
    parent->SetName(wxString(wxUniChar('N'), 64));
    LineData pl;
    pl.Set(0, 0, 0, 0, 0, 9);
    parent->AddLine(pl);
    parent->position[0] = 7;
    parent->rotation[2] = 0.5;
    parent->alpha = 0.5f;
    Group* child = m.store.NewGroup();
    child->SetName("child");
    child->drawFlags = 3;
    pl.Set(1, 1, 1, 2, 2, 2);
    child->AddLine(pl);
    ASSERT_EQ(m.store.Link(parent, child), 0);

    Camera* cam = m.store.NewCamera();
    cam->SetName("Cam");
    cam->fov = 60;
    cam->near = 0.5;
    cam->far = 500;
    cam->stereo = 1;
    cam->separation = 0.2;
    cam->position[1] = -10;
    cam->SetViewport(&m.viewports[2]);
    m.viewports[2].ViewCamera = cam;

    m.doc.BackgroundColour = {0.1f, 0.2f, 0.3f};
    m.doc.VisibilityMask = 13;
    m.doc.OriginOffset[0] = 1;
    m.doc.OriginOffset[1] = 2;
    m.doc.OriginOffset[2] = 3;
    m.doc.PrintWindow = {-1, -2, 30, 40};
    m.doc.PageCount = 4;
    m.doc.PrintPageShown = 2;
    m.viewports[1].HalfHeight = 55;
    m.viewports[1].ShadeMode = 2;
    m.viewports[3].WorkingPlane = 0;
    m.active = &m.viewports[3];
}

class ZkvRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { InstallFontFileLoader(); }
};

TEST_F(ZkvRoundTrip, SaveOpenSaveGivesTheSameFile) {
    TestModel saved;
    FillModel(saved);
    const std::vector<uint8_t> first = saved.Write();

    TestModel opened;
    ASSERT_EQ(opened.Read(first), ZkvFile::kRead);
    EXPECT_EQ(opened.Write(), first);
}

// Files from elsewhere may hold one point twice in a group (an arc centre that is also a rim
// point, say). Opening keeps both records; the order between them must not depend on where they
// happen to lie in memory, or a save right after an open writes other bytes each time.
TEST_F(ZkvRoundTrip, EqualVerticesSaveTheSameAfterEveryOpen) {
    TestModel made;
    for (int i = 0; i < 64; ++i) {
        LineData l;
        l.Set(3 * i, 0, 0, 3 * i + 1, 1, 0);
        made.main.AddLine(l);
    }
    ZkvContent content;
    ASSERT_EQ(ZkvFile::ParseBinary(made.Write(), content), ZkvFile::kRead);
    // Each line's end moved onto the next line's start: 63 pairs of equal records, each pair
    // used by two different lines.
    ZkvObjectRecord& main = content.objects[0];
    for (size_t l = 0; l + kZkvLineRefs < main.lines.size(); l += kZkvLineRefs) {
        const size_t end = main.lines[l + 1], nextStart = main.lines[l + kZkvLineRefs];
        for (size_t k = 0; k < 3; ++k) main.vertices[3 * end + k] = main.vertices[3 * nextStart + k];
    }
    TestModel first;
    ZkvFile::BuildModel(content, first.main, first.store, first.viewports);
    ASSERT_EQ(first.main.iv.GetCount(), 128);
    std::vector<uint8_t> saved = first.Write();
    for (int round = 0; round < 4; ++round) {
        TestModel opened;
        ASSERT_EQ(opened.Read(saved), ZkvFile::kRead);
        const std::vector<uint8_t> again = opened.Write();
        EXPECT_EQ(again, saved) << "round " << round;
        saved = again;
    }
}

TEST_F(ZkvRoundTrip, OpenedModelHoldsWhatWasSaved) {
    TestModel saved;
    FillModel(saved);
    TestModel m;
    ASSERT_EQ(m.Read(saved.Write()), ZkvFile::kRead);
    ZkvFile::LoadCameraMeshes(m.store, m.doc.CameraScale);

    const Group& g = m.main;
    ASSERT_EQ(g.lines.GetCount(), 3);
    ASSERT_EQ(g.snapLines.GetCount(), 2);  // rebuilt from the line flags
    EXPECT_EQ(g.snapLines[0], g.lines.Ptr(0));
    EXPECT_EQ(g.snapLines[1], g.lines.Ptr(2));
    ASSERT_EQ(g.triangles.GetCount(), 2);
    EXPECT_EQ(g.triangles[1].texture, 2);
    EXPECT_EQ(g.triangles[0].t[1]->u, 1.0f);
    ASSERT_EQ(g.arcs.GetCount(), 4);
    for (int plane = 0; plane < 3; ++plane) EXPECT_EQ(g.arcs[plane].plane, plane);
    EXPECT_TRUE(g.arcs[3].IsCircle());
    ASSERT_EQ(g.texts.GetCount(), 3);
    EXPECT_EQ(g.texts[0].text, "A\\nB");
    EXPECT_EQ(g.texts[0].alignment, 5);
    EXPECT_EQ(g.texts[0].angle, 30.0);
    EXPECT_FALSE(StrokesOf(g.texts[0]).empty());  // laid out with the font
    EXPECT_EQ(g.texts[1].text.length(), 6000u);
    EXPECT_EQ(g.texts[1].flip, 1);
    EXPECT_EQ(g.texts[2].text, "a?b");
    EXPECT_EQ(g.triangleAttrs.GetCount(), 2);
    EXPECT_EQ(g.arcAttrs[1].blockIds[1], 4);
    EXPECT_EQ(g.textAttrs[0].blockIds[0], 1);
    EXPECT_EQ(g.BlockName(1), "first");
    EXPECT_EQ(g.BlockName(2), wxString::FromUTF8("zw\xc3\xb6lf"));
    EXPECT_EQ(g.BlockName(9), "");  // no element carries block 9

    ASSERT_EQ(m.store.GetCount(), 3);
    Group* parent = m.store.Item(0);
    Group* child = m.store.Item(1);
    EXPECT_EQ(parent->GetName(), wxString(wxUniChar('N'), 64));
    EXPECT_EQ(parent->id, 300);
    EXPECT_EQ(parent->alpha, 0.5f);
    EXPECT_EQ(parent->localMatrix[12], 7.0);
    EXPECT_EQ(child->drawFlags, 3);
    EXPECT_EQ(child->parent, parent);
    EXPECT_EQ(parent->firstChild, child);
    EXPECT_EQ(m.store.FirstRoot(), parent);

    auto* cam = dynamic_cast<Camera*>(m.store.Item(2));
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->fov, 60.0);
    EXPECT_EQ(cam->far, 500.0);
    EXPECT_EQ(cam->stereo, 1);
    EXPECT_EQ(cam->GetViewport(), &m.viewports[2]);
    EXPECT_EQ(m.viewports[2].ViewCamera, cam);  // viewport 2 looks through it
    EXPECT_GT(cam->lines.GetCount(), 0);        // with its glyph

    EXPECT_EQ(m.doc.BackgroundColour.g, 0.2f);
    EXPECT_EQ(m.doc.VisibilityMask, 13);
    EXPECT_EQ(m.doc.OriginOffset[2], 3.0);
    EXPECT_EQ(m.doc.PrintWindow.x1, 30.0);
    EXPECT_EQ(m.doc.PageCount, 4);
    EXPECT_EQ(m.viewports[1].HalfHeight, 55.0);
    EXPECT_EQ(m.viewports[1].ShadeMode, 2);
    EXPECT_EQ(m.viewports[3].WorkingPlane, 0);
    EXPECT_EQ(m.active, &m.viewports[3]);
    EXPECT_EQ(m.hover, &m.viewports[3]);
}

}  // namespace
