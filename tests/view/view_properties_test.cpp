// The viewport menu's properties entry: the dialog is shown for real over the canvas, answered
// from inside its modal loop, and what OK or Cancel leaves behind is read from the viewport, the
// document and the painted pixels.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/viewprop.h"
#include "interaction_fixture.h"
#include "modal_answer.h"

namespace {

class ViewPropertiesTest : public InteractionTest {
protected:
    void SetUp() override {
        // The dialog's modal loop would paint the canvases of earlier tests, whose frames wait
        // for an idle time to be deleted and whose documents are gone: delete them first.
        wxTheApp->ProcessIdle();
        InteractionTest::SetUp();
        if (HasFatalFailure()) return;
        Rec.Bind(EVT_FOCUS_CMDLINE, [this](wxCommandEvent&) { ++FocusRequests; });
        Dialog = View->GetViewPropDialog();
        ASSERT_NE(Dialog, nullptr);
    }

    void TearDown() override {
        InteractionTest::TearDown();
        wxTheApp->ProcessIdle();
    }

    // Picks the properties entry of the viewport menu; once the dialog's modal loop runs,
    // fill() works it and the given button ends it.
    void ChooseProperties(int button, const std::function<void()>& fill) {
        wxDialog* dialog = Dialog;
        const auto answered = AnswerWhenModal(dialog, [dialog, button, fill] {
            fill();
            wxWindow* end = dialog->FindWindow(button);
            wxCommandEvent click(wxEVT_BUTTON, button);
            click.SetEventObject(end);
            end->GetEventHandler()->ProcessEvent(click);
        });
        wxCommandEvent pick(wxEVT_MENU, 252);
        View->GetEventHandler()->ProcessEvent(pick);
        EXPECT_TRUE(*answered);
    }

    void Type(const char* normalSize, const char* nearPlane, const char* farPlane) {
        Dialog->GetNormalSizeField()->ChangeValue(normalSize);
        Dialog->GetNearField()->ChangeValue(nearPlane);
        Dialog->GetFarField()->ChangeValue(farPlane);
    }

    static bool SameMatrix(const double a[16], const double b[16]) { return std::equal(a, a + 16, b); }

    Viewprop* Dialog = nullptr;
    int FocusRequests = 0;
};

TEST_F(ViewPropertiesTest, OkAppliesTheValuesAndProjectsAgain) {
    Viewport& vp = Active();
    ASSERT_EQ(View->IsSingleViewport(), 1);
    vp.RectWidth = 10;  // the whole client comes back in single mode
    Dialog->ChooseColour = [](wxColourData& data) {
        data.SetColour(wxColour(0, 0, 255));
        return static_cast<int>(wxID_OK);
    };
    ChooseProperties(wxID_OK, [&] {
        Type("0.5", "-10", "50");
        Dialog->GetShowGridBox()->SetValue(false);
        wxCommandEvent click(wxEVT_BUTTON, Viewprop::ID_BACKGROUND_COLOUR);
        Dialog->GetBackgroundButton()->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(vp.NormalSize, 0.5f);
    EXPECT_EQ(vp.NearPlane, -10.0f);
    EXPECT_EQ(vp.FarPlane, 50.0f);
    EXPECT_EQ(vp.ShowGrid, 0);
    EXPECT_EQ(vp.RectWidth, 400);
    EXPECT_EQ(vp.RectHeight, 300);
    // The orthographic depth terms of the new planes.
    EXPECT_NEAR(vp.ProjectionMatrix[10], -2.0 / 60, 1e-7);
    EXPECT_NEAR(vp.ProjectionMatrix[14], -40.0 / 60, 1e-7);
    EXPECT_NEAR(vp.ProjectionMatrix[0], 0.1 * 300 / 400, 1e-7);
    EXPECT_FLOAT_EQ(Doc.BackgroundColour.b, 1.0f);
    EXPECT_EQ(FocusRequests, 1);
    Paint();
    EXPECT_TRUE(Near(Pixel(200, 150), {0, 0, 255})) << Pixel(200, 150)[2];
}

TEST_F(ViewPropertiesTest, UnusableDepthRangeOrNormalSizeKeepsThePreviousValues) {
    struct Case {
        const char* nearPlane;
        const char* farPlane;
    };
    // Equal planes (an emptied pair is 0 and 0), and planes that are not finite numbers.
    const Case cases[] = {{"5", "5"}, {"", ""}, {"nan", "100"}, {"-1e39", "100"}, {"-100", "inf"}};
    Viewport& vp = Active();
    for (const Case& c : cases) {
        vp.NearPlane = -20.0f;
        vp.FarPlane = 30.0f;
        vp.NormalSize = 0.25f;
        View->Reproject(vp);
        double before[16];
        std::copy(vp.ProjectionMatrix, vp.ProjectionMatrix + 16, before);
        ChooseProperties(wxID_OK, [&] { Type("inf", c.nearPlane, c.farPlane); });
        EXPECT_EQ(vp.NearPlane, -20.0f) << c.nearPlane << " " << c.farPlane;
        EXPECT_EQ(vp.FarPlane, 30.0f) << c.nearPlane << " " << c.farPlane;
        EXPECT_EQ(vp.NormalSize, 0.25f);
        EXPECT_TRUE(SameMatrix(before, vp.ProjectionMatrix)) << c.nearPlane << " " << c.farPlane;
        Paint();
    }
    // A single usable plane is taken with the other one as it was.
    ChooseProperties(wxID_OK, [&] { Type("0.25", "-20", "40"); });
    EXPECT_EQ(vp.FarPlane, 40.0f);
    EXPECT_NEAR(vp.ProjectionMatrix[10], -2.0 / 60, 1e-7);
}

TEST_F(ViewPropertiesTest, NormalSizeThatIsNoLengthAboveZeroIsRefusedWithOneLine) {
    struct Case {
        const char* text;
        float after;
        bool refused;
    };
    const Case cases[] = {{"", 0.2f, true},    {"abc", 0.2f, true}, {"1e400", 0.2f, true},
                          {"-5", 0.2f, true},  {"0", 0.2f, true},   {"0.25", 0.25f, false}};
    Viewport& vp = Active();
    for (const Case& c : cases) {
        vp.NormalSize = 0.2f;
        Rec.History.clear();
        ChooseProperties(wxID_OK, [&] { Type(c.text, "-10", "50"); });
        EXPECT_EQ(vp.NormalSize, c.after) << '"' << c.text << '"';
        const std::vector<std::string> refusal = {"Data reject: Normal size"};
        EXPECT_EQ(Rec.History, c.refused ? refusal : std::vector<std::string>()) << '"' << c.text << '"';
    }
    // The refused depth pair gets the same kind of line.
    Rec.History.clear();
    ChooseProperties(wxID_OK, [&] { Type("0.5", "5", "5"); });
    EXPECT_EQ(Rec.History,
              std::vector<std::string>{"Data reject: Near depth clipping plane, Far depth clipping plane"});
    EXPECT_EQ(vp.NormalSize, 0.5f);
}

TEST_F(ViewPropertiesTest, CancelChangesNothingButGivesTheFocusBack) {
    Viewport& vp = Active();
    const Viewport before = vp;
    Doc.BackgroundColour = {0.1f, 0.2f, 0.3f};
    Dialog->ChooseColour = [](wxColourData& data) {
        data.SetColour(wxColour(255, 0, 0));
        return static_cast<int>(wxID_OK);
    };
    ChooseProperties(wxID_CANCEL, [&] {
        Type("3", "-1", "1");
        Dialog->GetLightingBox()->SetValue(false);
        wxCommandEvent click(wxEVT_BUTTON, Viewprop::ID_GRID_COLOUR);
        Dialog->GetGridButton()->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(vp.NearPlane, before.NearPlane);
    EXPECT_EQ(vp.FarPlane, before.FarPlane);
    EXPECT_EQ(vp.NormalSize, before.NormalSize);
    EXPECT_EQ(vp.Lighting, before.Lighting);
    EXPECT_EQ(vp.GridColour[0], before.GridColour[0]);
    EXPECT_TRUE(SameMatrix(before.ProjectionMatrix, vp.ProjectionMatrix));
    EXPECT_EQ(Doc.BackgroundColour.r, 0.1f);
    EXPECT_EQ(FocusRequests, 1);
}

}  // namespace
