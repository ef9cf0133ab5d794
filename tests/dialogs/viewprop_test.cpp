// The viewport properties dialog driven for real: shown modally, its fields and buttons worked
// from inside its own modal loop, and read back as the view reads it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "document/document_state.h"
#include "dialogs/viewprop.h"
#include "model/viewport.h"
#include "modal_answer.h"

namespace {

class ViewpropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows of earlier tests wait for an idle time to be deleted; the modal loops below
        // would otherwise still deliver their events.
        wxTheApp->ProcessIdle();
        Parent = new wxFrame(nullptr, wxID_ANY, "viewprop test");
        Dialog = new Viewprop(Parent, wxID_ANY, "Viewport Properties");
    }

    void TearDown() override {
        Parent->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Shows the dialog modally; once its loop runs, answer() works it and must end it.
    int ShowAndAnswer(const std::function<void()>& answer) {
        const auto answered = AnswerWhenModal(Dialog, answer);
        const int result = Dialog->ShowModal();
        EXPECT_TRUE(*answered);
        return result;
    }

    void Click(wxWindow* button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    void ClickId(int id) { Click(Dialog->FindWindow(id)); }

    // Loads the dialog from vp, shows it, lets fill() change it and presses OK or Cancel; after
    // OK the values are read back into vp and Background, as the view does.
    int Edit(Viewport& vp, bool ok, const std::function<void()>& fill = [] {}) {
        Dialog->SetData(Background, vp);
        const int result = ShowAndAnswer([&] {
            fill();
            ClickId(ok ? wxID_OK : wxID_CANCEL);
        });
        if (result != 0) Dialog->GetData(Background, vp);
        return result;
    }

    // The chooser answers with a fixed colour and keeps the colour it was offered.
    void AnswerColours(int result, const wxColour& chosen) {
        Dialog->ChooseColour = [this, result, chosen](wxColourData& data) {
            Offered.push_back(data.GetColour());
            if (result == wxID_OK) data.SetColour(chosen);
            return result;
        };
    }

    static std::string Face(wxWindow* button) {
        return button->GetBackgroundColour().GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
    }

    wxFrame* Parent = nullptr;
    Viewprop* Dialog = nullptr;
    ColourRecord Background;
    std::vector<wxColour> Offered;
};

TEST_F(ViewpropTest, OkUnchangedShowsSixDecimalsAndWritesTheValuesBackRounded) {
    Viewport vp;
    vp.NormalSize = 0.1234567f;
    vp.NearPlane = -1000.0f;
    vp.FarPlane = 1000.0f;
    vp.GridColour[0] = 0.5f;
    vp.ShowGrid = 0, vp.ShowNormals = 1, vp.Lighting = 0, vp.ShowLinks = 1, vp.ShadeMode = 2;
    Background = {0.2f, 1.0f, 0.0f};
    wxString shown[3];
    EXPECT_EQ(Edit(vp, true, [&] {
                  shown[0] = Dialog->GetNormalSizeField()->GetValue();
                  shown[1] = Dialog->GetNearField()->GetValue();
                  shown[2] = Dialog->GetFarField()->GetValue();
              }),
              1);
    EXPECT_EQ(shown[0], "0.123457");
    EXPECT_EQ(shown[1], "-1000.000000");
    EXPECT_EQ(shown[2], "1000.000000");
    EXPECT_EQ(vp.NormalSize, 0.123457f);
    EXPECT_EQ(vp.NearPlane, -1000.0f);
    EXPECT_EQ(vp.FarPlane, 1000.0f);
    EXPECT_EQ(vp.GridColour[0], 0.5f);
    EXPECT_EQ(vp.GridColour[1], 0.2f);
    EXPECT_EQ(vp.ShowGrid, 0);
    EXPECT_EQ(vp.ShowNormals, 1);
    EXPECT_EQ(vp.Lighting, 0);
    EXPECT_EQ(vp.ShowLinks, 1);
    EXPECT_EQ(vp.ShadeMode, 2);
    EXPECT_EQ(Background.r, 0.2f);
    EXPECT_EQ(Background.g, 1.0f);
    EXPECT_EQ(Background.b, 0.0f);
}

TEST_F(ViewpropTest, TypedFieldsAreConvertedWithoutBeingRejected) {
    struct Case {
        const char* typed;
        float expected;
    };
    // An empty or unreadable field is 0; a readable start counts; past the float range is infinite.
    const Case cases[] = {{"", 0.0f},       {"abc", 0.0f},  {"2.5abc", 2.5f},
                          {"-3e2", -300.0f}, {" 7", 7.0f},   {"1e39", INFINITY}};
    for (const Case& c : cases) {
        Viewport vp;
        vp.NearPlane = -5;
        EXPECT_EQ(Edit(vp, true,
                       [&] {
                           Dialog->GetNormalSizeField()->ChangeValue(c.typed);
                           Dialog->GetFarField()->ChangeValue(c.typed);
                       }),
                  1);
        EXPECT_EQ(vp.NormalSize, c.expected) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(vp.FarPlane, c.expected) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(vp.NearPlane, -5.0f) << "untouched near field";
    }
}

TEST_F(ViewpropTest, FlagsAndShadeModeFollowTheControls) {
    Viewport vp;
    EXPECT_EQ(Edit(vp, true,
                   [&] {
                       EXPECT_TRUE(Dialog->GetShowGridBox()->GetValue());
                       EXPECT_FALSE(Dialog->GetShowNormalsBox()->GetValue());
                       EXPECT_TRUE(Dialog->GetLightingBox()->GetValue());
                       EXPECT_FALSE(Dialog->GetShowLinksBox()->GetValue());
                       EXPECT_EQ(Dialog->GetShadeBox()->GetSelection(), 1);
                       Dialog->GetShowGridBox()->SetValue(false);
                       Dialog->GetShowNormalsBox()->SetValue(true);
                       Dialog->GetLightingBox()->SetValue(false);
                       Dialog->GetShowLinksBox()->SetValue(true);
                       Dialog->GetShadeBox()->SetSelection(0);
                   }),
              1);
    EXPECT_EQ(vp.ShowGrid, 0);
    EXPECT_EQ(vp.ShowNormals, 1);
    EXPECT_EQ(vp.Lighting, 0);
    EXPECT_EQ(vp.ShowLinks, 1);
    EXPECT_EQ(vp.ShadeMode, 0);
}

TEST_F(ViewpropTest, ShadeModeWithoutAChoiceKeepsThePreviousSelection) {
    // The dialog is reused: each showing starts from the last one's choice when the mode names none.
    struct Case {
        uint8_t mode;
        int shown;
    };
    const Case cases[] = {{2, 2}, {7, 2}, {0, 0}, {255, 0}, {1, 1}, {3, 1}};
    for (const Case& c : cases) {
        Viewport vp;
        vp.ShadeMode = c.mode;
        int selection = -1;
        EXPECT_EQ(Edit(vp, true, [&] { selection = Dialog->GetShadeBox()->GetSelection(); }), 1);
        EXPECT_EQ(selection, c.shown) << "mode " << int(c.mode);
        EXPECT_EQ(vp.ShadeMode, c.shown) << "mode " << int(c.mode);
    }
}

TEST_F(ViewpropTest, ColourComponentsBecomeFaceBytesByTruncation) {
    struct Case {
        float component;
        int face;
    };
    // Components outside 0 to 1 (from a file) keep the low 8 bits of their integer part.
    const Case cases[] = {{1.0f, 255}, {0.2f, 51},  {0.5f, 127},   {0.0f, 0},
                          {127 / 255.0f, 127}, {0.999f, 254}, {1.2f, 50}, {-0.2f, 205}};
    for (const Case& c : cases) {
        const float rgb[3] = {c.component, 0, c.component};
        const wxColour face = Viewprop::FaceColour(rgb);
        EXPECT_EQ(face.Red(), c.face) << c.component;
        EXPECT_EQ(face.Blue(), c.face) << c.component;
        EXPECT_EQ(face.Alpha(), 255);
    }
    // The buttons show the loaded colours and the chooser starts from them.
    Viewport vp;
    vp.GridColour[0] = vp.GridColour[1] = vp.GridColour[2] = 0.2f;
    Background = {1.0f, 0.2f, 0.0f};
    Dialog->SetData(Background, vp);
    EXPECT_EQ(Face(Dialog->GetBackgroundButton()), "rgb(255, 51, 0)");
    EXPECT_EQ(Face(Dialog->GetGridButton()), "rgb(51, 51, 51)");
    AnswerColours(wxID_CANCEL, *wxBLACK);
    ClickId(Viewprop::ID_BACKGROUND_COLOUR);
    ClickId(Viewprop::ID_GRID_COLOUR);
    ASSERT_EQ(Offered.size(), 2u);
    EXPECT_EQ(Offered[0], wxColour(255, 51, 0));
    EXPECT_EQ(Offered[1], wxColour(51, 51, 51));
}

TEST_F(ViewpropTest, PickedColoursReachTheCallerOnlyThroughOk) {
    Viewport vp;
    Background = {0, 0, 0};
    AnswerColours(wxID_OK, wxColour(10, 20, 30));
    EXPECT_EQ(Edit(vp, true, [&] { ClickId(Viewprop::ID_BACKGROUND_COLOUR); }), 1);
    EXPECT_EQ(Background.r, 10 / 255.0f);
    EXPECT_EQ(Background.g, 20 / 255.0f);
    EXPECT_EQ(Background.b, 30 / 255.0f);
    EXPECT_EQ(vp.GridColour[0], 0.2f);

    // A grid colour picked and then cancelled leaves the viewport alone, and the next showing
    // offers the viewport's own colour again.
    AnswerColours(wxID_OK, wxColour(255, 0, 0));
    EXPECT_EQ(Edit(vp, false,
                   [&] {
                       ClickId(Viewprop::ID_GRID_COLOUR);
                       EXPECT_EQ(Face(Dialog->GetGridButton()), "rgb(255, 0, 0)");
                   }),
              0);
    EXPECT_EQ(vp.GridColour[0], 0.2f);
    EXPECT_EQ(vp.GridColour[1], 0.2f);
    std::string face;
    EXPECT_EQ(Edit(vp, true, [&] { face = Face(Dialog->GetGridButton()); }), 1);
    EXPECT_EQ(face, "rgb(51, 51, 51)");
    EXPECT_EQ(vp.GridColour[0], 0.2f);

    // A chooser closed without OK changes neither the colour nor the button.
    AnswerColours(wxID_CANCEL, wxColour(255, 0, 0));
    EXPECT_EQ(Edit(vp, true, [&] { ClickId(Viewprop::ID_GRID_COLOUR); }), 1);
    EXPECT_EQ(vp.GridColour[0], 0.2f);
    EXPECT_EQ(Face(Dialog->GetGridButton()), "rgb(51, 51, 51)");
}

TEST_F(ViewpropTest, TitleBarCloseIsCancel) {
    Viewport vp;
    Dialog->SetData(Background, vp);
    EXPECT_EQ(ShowAndAnswer([&] {
                  Dialog->GetNearField()->ChangeValue("5");
                  Dialog->Close();
              }),
              0);
}

// Answers the toolkit's colour dialog and records the colour it was opened with.
class ExpectColourDialog : public wxExpectModalBase<wxColourDialog, ExpectColourDialog> {
public:
    ExpectColourDialog(int answer, wxColour* offered) : Answer(answer), Offered(offered) {}

protected:
    int OnInvoked(wxColourDialog* dialog) const override {
        *Offered = dialog->GetColourData().GetColour();
        return Answer;
    }

private:
    int Answer;
    wxColour* Offered;
};

TEST_F(ViewpropTest, ColourButtonsOpenTheToolkitColourDialogByDefault) {
    Viewport vp;
    Background = {1.0f, 0.2f, 0.0f};
    Dialog->SetData(Background, vp);
    wxColour offered;
    wxTEST_DIALOG(ClickId(Viewprop::ID_BACKGROUND_COLOUR), ExpectColourDialog(wxID_OK, &offered));
    EXPECT_EQ(offered, wxColour(255, 51, 0));
    wxTEST_DIALOG(ClickId(Viewprop::ID_GRID_COLOUR), ExpectColourDialog(wxID_CANCEL, &offered));
    EXPECT_EQ(offered, wxColour(51, 51, 51));
    // Taking the offered colour unchanged keeps 1.0 and 0.2 exactly.
    Dialog->GetData(Background, vp);
    EXPECT_EQ(Background.r, 1.0f);
    EXPECT_EQ(Background.g, 0.2f);
    EXPECT_EQ(Background.b, 0.0f);
    EXPECT_EQ(vp.GridColour[0], 0.2f);
}

}  // namespace
