// The texture point picker: coordinates under the mouse, the click that ends it, the title-bar
// close, and pictures too small to measure.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/pick_tex.h"
#include "modal_answer.h"

namespace {

class PickTexTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxTheApp->ProcessIdle();
        Parent = new wxFrame(nullptr, wxID_ANY, "picker test");
        Parent->Show();
    }
    void TearDown() override {
        Parent->Destroy();
        wxTheApp->ProcessIdle();
    }

    static void Mouse(PickTex& dialog, wxEventType type, int x, int y) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(dialog.GetPanel());
        dialog.GetPanel()->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* Parent = nullptr;
};

TEST_F(PickTexTest, MotionShowsTheCoordinateAndAClickEndsWithIt) {
    const wxImage picture(64, 32);
    double uv[2] = {-1, -1};
    PickTex dialog(Parent, wxID_ANY, "Pick Tex", &picture, uv);
    const auto answered = AnswerWhenModal(&dialog, [&] {
        Mouse(dialog, wxEVT_MOTION, 0, 0);
        EXPECT_EQ(dialog.GetCoordinateLabel()->GetLabel(), "U0.000000,V1.000000");
        EXPECT_EQ(dialog.GetPxU()->GetValue(), "0.000000");
        EXPECT_EQ(dialog.GetPxV()->GetValue(), "255.000000");
        const wxSize shown = dialog.GetPanel()->GetClientSize();
        Mouse(dialog, wxEVT_LEFT_DOWN, shown.x - 1, shown.y - 1);
    });
    EXPECT_EQ(dialog.ShowModal(), 1);
    EXPECT_TRUE(*answered);
    EXPECT_DOUBLE_EQ(uv[0], 1);
    EXPECT_DOUBLE_EQ(uv[1], 0);
}

TEST_F(PickTexTest, TitleBarCloseIsCancel) {
    const wxImage picture(64, 32);
    double uv[2] = {0, 0};
    PickTex dialog(Parent, wxID_ANY, "Pick Tex", &picture, uv);
    AnswerWhenModal(&dialog, [&] { dialog.Close(); });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

TEST_F(PickTexTest, OnePixelPictureIgnoresClicksAndSurvivesAFlatDialog) {
    const wxImage picture(1, 1);
    double uv[2] = {0.25, 0.75};
    PickTex dialog(Parent, wxID_ANY, "Pick Tex", &picture, uv);
    bool stillOpen = false;
    AnswerWhenModal(&dialog, [&] {
        dialog.SetSize(300, 15);
        Mouse(dialog, wxEVT_MOTION, 0, 0);
        Mouse(dialog, wxEVT_LEFT_DOWN, 0, 0);
        stillOpen = dialog.IsModal();
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(uv[0], 0.25);
    EXPECT_EQ(uv[1], 0.75);
}

}  // namespace
