// The texture point picker: coordinates under the mouse, the click that ends it, the title-bar
// close, and pictures too small to measure.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

    // What the display shows of a window's client area.
    static wxImage OnScreen(wxWindow* window) {
        const wxSize size = window->GetClientSize();
        wxBitmap shot(size);
        wxMemoryDC memory(shot);
        wxClientDC shown(window);
        memory.Blit(0, 0, size.x, size.y, &shown, 0, 0);
        memory.SelectObject(wxNullBitmap);
        return shot.ConvertToImage();
    }

    static std::string ColourAt(const wxImage& image, int x, int y) {
        const wxString colour =
            wxString::Format("%d,%d,%d", image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
        return colour.ToStdString();
    }

    // Counts the paints of the dialog's picture.
    static std::shared_ptr<int> CountPaints(PickTex& dialog) {
        auto paints = std::make_shared<int>(0);
        dialog.GetPanel()->Bind(wxEVT_PAINT, [paints](wxPaintEvent& event) {
            ++*paints;
            event.Skip();
        });
        return paints;
    }

    // Lets the display map the dialog and paint its picture at least once.
    static void Settle(wxWindow* window, const int& paints) {
        for (int i = 0; i < 400 && (!window->IsShownOnScreen() || paints == 0); ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        wxYield();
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

// At every picture size, and after the user makes the dialog as small as it goes, the row of the
// label and the fields stands above the picture: nothing covers the picture, which fills the rest
// of the client area, and the label and fields keep their best size. The picture's top and bottom
// show on screen; its top row picks v = 1, its bottom row v = 0.
TEST_F(PickTexTest, PictureAndFieldsShareTheDialogWithoutOverlap) {
    for (const wxSize size : {wxSize(64, 64), wxSize(400, 300), wxSize(16, 200)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        wxImage picture(size.x, size.y);
        picture.SetRGB(wxRect(0, 0, size.x, size.y), 0, 0, 255);
        // Bands an eighth high at the top and the bottom, so that they survive scaling down.
        picture.SetRGB(wxRect(0, 0, size.x, size.y / 8), 255, 0, 0);
        picture.SetRGB(wxRect(0, size.y - size.y / 8, size.x, size.y / 8), 0, 255, 0);
        double uv[2] = {-1, -1};
        PickTex dialog(Parent, wxID_ANY, "Pick Tex", &picture, uv);
        const auto paints = CountPaints(dialog);
        const auto check = [&] {
            const wxRect client(dialog.GetClientSize());
            const wxRect shown = dialog.GetPanel()->GetRect();
            EXPECT_EQ(shown.GetLeft(), 0);
            EXPECT_EQ(shown.GetWidth(), client.GetWidth());
            EXPECT_EQ(shown.GetBottom(), client.GetBottom()) << "no empty strip below the picture";
            EXPECT_GE(shown.GetHeight(), std::min(size.y, 32)) << "room to pick in";
            const std::vector<wxWindow*> row{dialog.GetCoordinateLabel(), dialog.GetPxU(), dialog.GetPxV()};
            for (wxWindow* control : row) {
                EXPECT_FALSE(control->GetRect().Intersects(shown)) << "a control at y " << control->GetRect().y;
                EXPECT_TRUE(client.Contains(control->GetRect()));
                EXPECT_GE(control->GetSize().x, control->GetBestSize().x);
                EXPECT_GE(control->GetSize().y, control->GetBestSize().y);
            }
            // A loaded display may show the paint a little after it was handled: read until it does.
            const int middle = shown.GetWidth() / 2;
            std::string top, bottom;
            for (int i = 0; i < 400; ++i) {
                const wxImage screen = OnScreen(&dialog);
                top = ColourAt(screen, middle, shown.GetTop());
                bottom = ColourAt(screen, middle, shown.GetBottom());
                if (top == "255,0,0" && bottom == "0,255,0") break;
                wxYield();
                wxMilliSleep(5);
            }
            EXPECT_EQ(top, "255,0,0") << "the top of the picture";
            EXPECT_EQ(bottom, "0,255,0") << "its bottom";
        };
        const auto answered = AnswerWhenModal(&dialog, [&] {
            Settle(&dialog, *paints);
            check();
            Mouse(dialog, wxEVT_MOTION, dialog.GetPanel()->GetSize().x - 1, dialog.GetPanel()->GetSize().y - 1);
            EXPECT_EQ(dialog.GetCoordinateLabel()->GetLabel(), "U1.000000,V0.000000");
            EXPECT_GE(dialog.GetCoordinateLabel()->GetSize().x, dialog.GetCoordinateLabel()->GetBestSize().x);

            *paints = 0;
            dialog.SetClientSize(20, 20);
            Settle(&dialog, *paints);
            check();
            Mouse(dialog, wxEVT_LEFT_DOWN, dialog.GetPanel()->GetSize().x / 2, 0);
        });
        EXPECT_EQ(dialog.ShowModal(), 1);
        EXPECT_TRUE(*answered);
        EXPECT_DOUBLE_EQ(uv[1], 1);
    }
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
