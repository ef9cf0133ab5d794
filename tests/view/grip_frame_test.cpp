// Grip edits through the real main window: a grip clicked, an entry of its menu chosen, the red
// base mark painted, the edit finished by a click; the colour dialog answered through the
// toolkit's dialog-test hook; a menu id that starts a texture command.
#include <wx/colordlg.h>
#include <wx/testing.h>

#include <cmath>

#include "frame_view_fixture.h"
#include "dialogs/pick_tex.h"
#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/history_panel.h"
#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "view/gl_headers.h"

namespace {

// Takes the colour the dialog opens with: the toolkit reads the chosen colour back from its own
// widget, which shows the preset.
class AcceptPreset : public wxExpectModalBase<wxColourDialog, AcceptPreset> {
public:
    explicit AcceptPreset(wxColour* preset) : Preset(preset) {}

protected:
    int OnInvoked(wxColourDialog* dialog) const override {
        *Preset = dialog->GetColourData().GetColour();
        return wxID_OK;
    }

private:
    wxColour* Preset;
};

// Ends the texture point picker as a pick does, with the coordinate it was opened with.
class PickAtStart : public wxExpectModalBase<PickTex, PickAtStart> {
protected:
    int OnInvoked(PickTex*) const override { return 1; }
};

class GripFrame : public FrameViewTest {
protected:
    void Start() {
        View = MakePaintedFrame();
        View->OpenPopup = [this](wxMenu* menu, const wxPoint&) { Popups.push_back(menu); };
    }

    // A selected line (0,0,0)-(4,0,0) of the drawing.
    Group& SelectedLine() {
        DocumentState& doc = Frame->GetDocument();
        Group& g = *doc.CurrentGroup;
        LineData d;
        d.Set(0, 0, 0, 4, 0, 0);
        d.SetColour1(1, 1, 1);
        d.SetColour2(1, 1, 1);
        g.AddLine(d);
        doc.SelectedLines = {0};
        g.lineAttrs.Item(0).state = 2;
        return g;
    }
    // True when a pixel within one of (x, y) (from the top left) is pure enough red.
    bool RedNear(const wxPoint& p) {
        const int height = View->GetClientSize().GetHeight();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                unsigned char c[4] = {0, 0, 0, 0};
                glReadPixels(p.x + dx, height - 1 - p.y - dy, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
                if (c[0] > 200 && c[1] < 60 && c[2] < 60) return true;
            }
        return false;
    }
    wxString History() const { return Frame->GetHistoryPanel()->GetHistoryText(); }

    std::vector<wxMenu*> Popups;
};

TEST_F(GripFrame, GripMenuMoveShowsTheBaseAndAClickMovesTheLine) {
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    Group& g = SelectedLine();
    const wxPoint grip = PixelOf(4, 0);
    Click(grip);
    ASSERT_EQ(Popups.size(), 1u);
    ASSERT_EQ(Popups[0], View->GetGripMenu());
    View->OnPopupCommand(228);
    EXPECT_TRUE(History().Contains("--Grip-Move--"));
    EXPECT_EQ(doc.PreviewKind, 1);
    EXPECT_EQ(doc.GripBasePoint.x, 4);
    EXPECT_EQ(doc.GripBasePoint.GripBaseSet, 1);
    ASSERT_TRUE(View->RenderWithoutSwap());
    EXPECT_TRUE(RedNear(grip)) << "the grip base mark";

    Click(PixelOf(6, 2));
    const Viewport& vp = *View->GetActiveViewport();
    const double halfPixel = vp.HalfHeight / vp.RectHeight * (1 + 1e-6);
    const Line& l = g.lines.Item(0);
    EXPECT_NEAR(l.v1->x, 2, halfPixel);
    EXPECT_NEAR(l.v1->y, 2, halfPixel);
    EXPECT_NEAR(l.v2->x, 6, halfPixel);
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Command:");
    EXPECT_EQ(doc.GripBasePoint.GripBaseSet, 0);
    ASSERT_TRUE(View->RenderWithoutSwap());
    EXPECT_FALSE(RedNear(grip));
}

TEST_F(GripFrame, PointColourThroughTheColourDialog) {
    Start();
    if (HasFatalFailure()) return;
    Group& g = SelectedLine();
    Frame->GetDocument().CurrentColour = {1, 0, 0};
    Click(PixelOf(0, 0));
    ASSERT_EQ(Popups.size(), 1u);
    wxColour preset;
    wxTEST_DIALOG(View->OnPopupCommand(237), AcceptPreset(&preset));
    EXPECT_EQ(preset, wxColour(255, 0, 0));
    EXPECT_TRUE(History().Contains("--Point-Color--"));
    EXPECT_EQ(g.lines.Item(0).c1->r, 1.0f);
    EXPECT_EQ(g.lines.Item(0).c1->g, 0.0f);
    EXPECT_EQ(g.lines.Item(0).c2->g, 1.0f);
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Command:");
}

TEST_F(GripFrame, MenuStartsTex) {
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    TriangleData t;
    t.SetVertex1(0, 0, 0);
    t.SetVertex2(1, 0, 0);
    t.SetVertex3(0, 1, 0);
    doc.CurrentGroup->AddTriangle(t);
    doc.SelectedTriangles = {0};
    SendMenu(160);
    EXPECT_TRUE(History().Contains("--Proyect Texture--"));
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Texture pick offset [scaleU<1.0000>/scaleV<1.0000>]:");
    EXPECT_EQ(doc.PreviewKind, 11);
    SendOwn(EVT_CMDLINE_TEXT, "Cancel");
    EXPECT_EQ(doc.PreviewKind, 0);
}

}  // namespace

// Point > Texture opens the texture point picker over the frame; its answer reaches the corner.
TEST_F(GripFrame, PointTextureThroughThePicker) {
    Start();
    if (HasFatalFailure()) return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const wxString picture = wxFileName::CreateTempFileName("marbolt-pick") + ".png";
    ASSERT_TRUE(wxImage(4, 2).SaveFile(picture, wxBITMAP_TYPE_PNG));
    DocumentState& doc = Frame->GetDocument();
    doc.TextureFiles.Add(picture);
    Group& g = *doc.CurrentGroup;
    TriangleData t;
    t.SetVertex1(0, 0, 0);
    t.SetVertex2(1, 0, 0);
    t.SetVertex3(0, 1, 0);
    t.SetTexture(1);
    g.AddTriangle(t);
    g.triangles[0].t[0] = g.AddTexCoord(0.5f, 0.5f);
    doc.SelectedTriangles = {0};
    doc.GripBasePoint = {0, 0, 0, 1};
    wxTEST_DIALOG(SendOwn(EVT_CMDLINE_TEXT, "grippointtexture"), PickAtStart());
    wxRemoveFile(picture);
    EXPECT_FALSE(History().Contains("texture picker not available"));
    EXPECT_EQ(g.triangles[0].t[0]->u, 0.0f);
    EXPECT_EQ(g.triangles[0].t[0]->v, 0.0f);
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Command:");
}
