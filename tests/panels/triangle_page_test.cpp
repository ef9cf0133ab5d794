// The triangle page in the real frame: corners, colours, texture number and picked texture
// coordinates go to every selected triangle, and the pools keep no unused record.
#include "page_fixture.h"

#include <wx/image.h>
#include <wx/filename.h>
#include <wx/stattext.h>

#include <set>

#include "model/triangle_data.h"
#include "panels/trian_panel.h"

namespace {

class TrianglePageTest : public PageTest {
protected:
    TrianPanel* Page() { return Frame->GetTrianglePage(); }
    const Triangle& T(int i) { return G().triangles.Item(i); }

    // Triangle i lies at y = 5i with corner 2 at z = i and corner 1's red at 0.1·i; with the X
    // offset of 10, corner 2's X shows as 11.
    void ThreeTriangles() {
        Doc().OriginOffset[0] = 10;
        for (int i = 0; i < 3; ++i) {
            TriangleData t;
            const double y = i * 5;
            t.p1[0] = 0, t.p1[1] = y;
            t.p2[0] = 1, t.p2[1] = y, t.p2[2] = i;
            t.p3[0] = 0, t.p3[1] = y + 1;
            t.c1[0] = 0.1f * float(i);
            G().AddTriangle(t);
        }
        Doc().SelectedTriangles = {0, 1, 2};
        SendMenu(ID_SHOW_PROPERTIES);
    }
    // Every pooled record in use by some triangle.
    void ExpectNoOrphans() {
        // Each vertex, colour, normal and texture coordinate record that some triangle points to
        // is gathered once; the count equals the pools' total only when no pooled record is left
        // unused.
        std::set<const void*> used;
        for (int i = 0; i < G().triangles.GetCount(); ++i)
            for (int k = 0; k < 3; ++k) {
                used.insert(T(i).v[k]);
                used.insert(T(i).c[k]);
                used.insert(T(i).n[k]);
                used.insert(T(i).t[k]);
            }
        const size_t records = G().iv.GetCount() + G().colours.GetCount() + G().normals.GetCount() +
                               G().texCoords.GetCount();
        EXPECT_EQ(records, used.size());
    }
};

TEST_F(TrianglePageTest, CornerAndColourGoToEverySelectedTriangle) {
    ThreeTriangles();
    EXPECT_EQ(Page()->GetBox(3)->GetValue(), "11.000000");
    // Box 3 is corner 2's X: 15 less the offset is stored as 5 in all three triangles, and each
    // keeps its own y and z.
    Page()->GetBox(3)->SetValue("15");
    AnswerColour(Page(), wxColour(0, 255, 0));
    // Green goes to corner 1's colour only, and corner 2 keeps its colour with red 1.
    Press(Page(), TrianPanel::ID_COLOUR1);
    Apply(Page());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(T(i).v[1]->x, 5);
        EXPECT_EQ(T(i).v[1]->y, i * 5);
        EXPECT_EQ(T(i).v[1]->z, i);
        EXPECT_EQ(T(i).c[0]->g, 1.0f);
        EXPECT_EQ(T(i).c[1]->r, 1.0f) << "corner 2 keeps its colour";
    }
    EXPECT_EQ(UndoIndex(), 1);
    ExpectNoOrphans();
}

TEST_F(TrianglePageTest, TextureChoiceAndPickFillThePageUntilApply) {
    const wxString dir = wxFileName::GetTempDir();
    const wxString path = dir + "/marbolt-trian-texture.png";
    // A 64 by 32 PNG written to the temp directory is the one texture file the chooser offers.
    ASSERT_TRUE(wxImage(64, 32).SaveFile(path, wxBITMAP_TYPE_PNG));
    Doc().TextureFiles.Add(path);
    ThreeTriangles();
    // Texture 0 shows as "0" on both the button and the file label.
    EXPECT_EQ(Page()->GetTextureButton()->GetLabel(), "0");
    EXPECT_EQ(Page()->GetFileLabel()->GetLabel(), "0");

    // Pick with texture 0 does nothing.
    int picks = 0;
    Page()->PickTexCoord = [&](const wxImage& picture, double uv[2]) {
        ++picks;
        EXPECT_EQ(picture.GetWidth(), 64);
        uv[0] = 1;
        uv[1] = 0;
        return 1;
    };
    // ID_PICK1 + 1 is corner 2's pick; with texture 0 there is no picture and the picker is never
    // called.
    Press(Page(), TrianPanel::ID_PICK1 + 1);
    EXPECT_EQ(picks, 0);

    // The chooser gets the file list and the current number; returning 2 gives texture 1, whose
    // file name then shows on the label.
    Page()->ChooseTexture = [](const wxArrayString* files, int current) {
        EXPECT_EQ(files->GetCount(), 1u);
        EXPECT_EQ(current, 0);
        return 2;
    };
    Press(Page(), TrianPanel::ID_TEXTURE);
    EXPECT_EQ(Page()->GetTextureButton()->GetLabel(), "1");
    EXPECT_EQ(Page()->GetFileLabel()->GetLabel(), "marbolt-trian-texture.png");
    EXPECT_EQ(T(0).texture, 0) << "nothing written before Apply";

    Press(Page(), TrianPanel::ID_PICK1 + 1);
    EXPECT_EQ(picks, 1);
    // The pick writes 1 and 0 into corner 2's U and V boxes, 11 and 12.
    EXPECT_EQ(Page()->GetBox(11)->GetValue(), "1.000000");
    EXPECT_EQ(Page()->GetBox(12)->GetValue(), "0.000000");

    // A picker closed without a pick keeps the boxes.
    Page()->PickTexCoord = [](const wxImage&, double uv[2]) {
        uv[0] = 0.5;
        return static_cast<int>(wxID_CANCEL);
    };
    Press(Page(), TrianPanel::ID_PICK1 + 1);
    EXPECT_EQ(Page()->GetBox(11)->GetValue(), "1.000000");

    // Apply writes texture 1 and corner 2's picked coordinates to every selected triangle.
    Apply(Page());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(T(i).texture, 1);
        EXPECT_EQ(T(i).t[1]->u, 1.0f);
        EXPECT_EQ(T(i).t[1]->v, 0.0f);
    }
    ExpectNoOrphans();
    wxRemoveFile(path);
}

// A pick fills only its own corner's U and V: edits typed elsewhere stay and Apply writes them.
TEST_F(TrianglePageTest, PickKeepsEditsNotYetApplied) {
    const wxString path = wxFileName::GetTempDir() + "/marbolt-trian-pick-keeps.png";
    ASSERT_TRUE(wxImage(16, 16).SaveFile(path, wxBITMAP_TYPE_PNG));
    Doc().TextureFiles.Add(path);
    ThreeTriangles();
    // Returning 2 gives texture 1, so the pick below has a picture to work on.
    Page()->ChooseTexture = [](const wxArrayString*, int) { return 2; };
    Press(Page(), TrianPanel::ID_TEXTURE);
    Page()->PickTexCoord = [](const wxImage&, double uv[2]) {
        uv[0] = 0.75;
        uv[1] = 0.5;
        return 1;
    };

    Page()->GetBox(0)->SetValue("42");     // corner 1 X
    Page()->GetBox(9)->SetValue("0.25");   // texture 1 U
    Page()->GetBox(20)->SetValue("0.5");   // normal 2 Z
    // The pick refills only boxes 11 and 12, and the typed corner X, texture U and normal Z stay
    // in their boxes.
    Press(Page(), TrianPanel::ID_PICK1 + 1);
    EXPECT_EQ(Page()->GetBox(0)->GetValue(), "42");
    EXPECT_EQ(Page()->GetBox(9)->GetValue(), "0.25");
    EXPECT_EQ(Page()->GetBox(20)->GetValue(), "0.5");
    EXPECT_EQ(Page()->GetBox(11)->GetValue(), "0.750000");
    EXPECT_EQ(Page()->GetBox(12)->GetValue(), "0.500000");

    // Apply then writes the typed and the picked values together.
    Apply(Page());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(T(i).v[0]->x, 32) << "42 less the origin offset";
        EXPECT_EQ(T(i).t[0]->u, 0.25f);
        EXPECT_EQ(T(i).t[1]->u, 0.75f);
        EXPECT_EQ(T(i).t[1]->v, 0.5f);
        EXPECT_EQ(T(i).n[1]->z, 0.5f);
        EXPECT_EQ(T(i).texture, 1);
    }
    ExpectNoOrphans();
    wxRemoveFile(path);
}

TEST_F(TrianglePageTest, UnchangedApplyWritesNothing) {
    ThreeTriangles();
    // An unchanged Apply keeps T1's vertex record and its red of 0.1 and adds no level.
    const Vertex* before = T(1).v[0];
    Apply(Page());
    EXPECT_EQ(T(1).v[0], before);
    EXPECT_EQ(T(1).c[0]->r, 0.1f);
    EXPECT_EQ(UndoIndex(), 0);
}

}  // namespace
