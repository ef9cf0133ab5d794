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
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/pick_tex.h"
#include "modal_answer.h"
#include "pump_until.h"

namespace {

// The least a picture is shown across, however thin the texture.
constexpr int kLeastAcross = 16;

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
        PumpUntil([&] { return window->IsShownOnScreen() && paints > 0; });
        wxYield();
    }

    wxFrame* Parent = nullptr;
};

TEST_F(PickTexTest, MotionShowsTheCoordinateAndAClickEndsWithIt) {
    const wxImage picture(64, 32);
    double uv[2] = {-1, -1};
    PickTex dialog(Parent, wxID_ANY, "Pick Tex", &picture, uv);
    const auto answered = AnswerWhenModal(&dialog, [&] {
        const wxRect shown = dialog.GetPanel()->PictureRect();
        Mouse(dialog, wxEVT_MOTION, shown.x, shown.y);
        EXPECT_EQ(dialog.GetCoordinateLabel()->GetLabel(), "U0.000000,V1.000000");
        EXPECT_EQ(dialog.GetPxU()->GetValue(), "0.000000");
        EXPECT_EQ(dialog.GetPxV()->GetValue(), "255.000000");
        Mouse(dialog, wxEVT_LEFT_DOWN, shown.GetRight(), shown.GetBottom());
    });
    EXPECT_EQ(dialog.ShowModal(), 1);
    EXPECT_TRUE(*answered);
    EXPECT_DOUBLE_EQ(uv[0], 1);
    EXPECT_DOUBLE_EQ(uv[1], 0);
}

// At every picture size, after the user makes the dialog as small as it goes and after a wide
// resize, the row of the label and the fields stands above the picture area, which fills the rest
// of the client area. The picture in it keeps the texture's proportions, centred, and the screen
// shows it there; a point of the picture picks the texture coordinate it shows, the margins beside
// it pick nothing.
TEST_F(PickTexTest, PictureKeepsItsProportionsAndPicksWhatItShows) {
    for (const wxSize size : {wxSize(64, 64), wxSize(400, 300), wxSize(16, 200)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        wxImage picture(size.x, size.y);
        picture.SetRGB(wxRect(0, 0, size.x, size.y), 0, 0, 255);
        // Bands an eighth high at the top and the bottom, so that they survive scaling down, and
        // a yellow mark a quarter wide and high right of the middle.
        picture.SetRGB(wxRect(0, 0, size.x, size.y / 8), 255, 0, 0);
        picture.SetRGB(wxRect(0, size.y - size.y / 8, size.x, size.y / 8), 0, 255, 0);
        const wxRect mark(size.x / 2, size.y / 4, size.x / 4, size.y / 4);
        picture.SetRGB(mark, 255, 255, 0);
        double uv[2] = {-1, -1};
        PickTex dialog(Parent, wxID_ANY, "Pick Tex", &picture, uv);
        const auto paints = CountPaints(dialog);
        const auto check = [&] {
            const wxRect client(dialog.GetClientSize());
            const wxRect area = dialog.GetPanel()->GetRect();
            EXPECT_EQ(area.GetLeft(), 0);
            EXPECT_EQ(area.GetWidth(), client.GetWidth());
            EXPECT_EQ(area.GetBottom(), client.GetBottom()) << "no empty strip below the picture area";
            EXPECT_GE(area.GetHeight(), 32) << "room to pick in";
            const std::vector<wxWindow*> row{dialog.GetCoordinateLabel(), dialog.GetPxU(), dialog.GetPxV()};
            for (wxWindow* control : row) {
                EXPECT_FALSE(control->GetRect().Intersects(area)) << "a control at y " << control->GetRect().y;
                EXPECT_TRUE(client.Contains(control->GetRect()));
                EXPECT_GE(control->GetSize().x, control->GetBestSize().x);
                EXPECT_GE(control->GetSize().y, control->GetBestSize().y);
            }

            // The texture's proportions to a pixel, as large as the area lets it be, centred; a
            // side that would be thinner than the least across is stretched to it.
            const wxRect shown = dialog.GetPanel()->PictureRect();
            EXPECT_GE(std::min(shown.width, shown.height), kLeastAcross);
            if (std::min(shown.width, shown.height) > kLeastAcross) {
                EXPECT_LE(std::abs(shown.width * size.y - shown.height * size.x), std::max(size.x, size.y))
                    << shown.width << " x " << shown.height;
            }
            EXPECT_TRUE(shown.width == area.width || shown.height == area.height)
                << shown.width << " x " << shown.height << " in " << area.width << " x " << area.height;
            EXPECT_LE(std::abs(2 * shown.x + shown.width - area.width), 1);
            EXPECT_LE(std::abs(2 * shown.y + shown.height - area.height), 1);

            // What the screen shows along the middle row and the middle column of the area. A
            // loaded display may show the paint a little after it was handled: read until it does.
            const int middleX = area.x + shown.x + shown.width / 2;
            std::string top, bottom;
            int left = -1, right = -1;
            wxImage screen;
            PumpUntil([&] {
                screen = OnScreen(&dialog);
                top = ColourAt(screen, middleX, area.y + shown.y);
                bottom = ColourAt(screen, middleX, area.y + shown.GetBottom());
                const int y = area.y + shown.y + shown.height * 3 / 4 - 1;  // below the mark
                left = right = -1;
                for (int x = 0; x < client.width; ++x) {
                    if (ColourAt(screen, x, y) != "0,0,255") continue;
                    if (left < 0) left = x;
                    right = x;
                }
                return top == "255,0,0" && bottom == "0,255,0" && left == area.x + shown.x &&
                       right == area.x + shown.GetRight();
            });
            EXPECT_EQ(top, "255,0,0") << "the top of the picture";
            EXPECT_EQ(bottom, "0,255,0") << "its bottom";
            EXPECT_EQ(left, area.x + shown.x) << "its left edge";
            EXPECT_EQ(right, area.x + shown.GetRight()) << "its right edge";

            // The corners pick the corners of the texture.
            Mouse(dialog, wxEVT_MOTION, shown.x, shown.y);
            EXPECT_EQ(dialog.GetCoordinateLabel()->GetLabel(), "U0.000000,V1.000000");
            Mouse(dialog, wxEVT_MOTION, shown.GetRight(), shown.GetBottom());
            EXPECT_EQ(dialog.GetCoordinateLabel()->GetLabel(), "U1.000000,V0.000000");
            EXPECT_EQ(dialog.GetPxU()->GetValue(), "255.000000");
            EXPECT_EQ(dialog.GetPxV()->GetValue(), "0.000000");
            // The middle of the mark where the screen shows it picks the middle of the mark.
            if (shown.width >= 16 && shown.height >= 16) {
                double sumX = 0, sumY = 0;
                int count = 0;
                for (int y = area.y; y <= area.GetBottom(); ++y)
                    for (int x = 0; x < client.width; ++x)
                        if (screen.GetRed(x, y) == 255 && screen.GetGreen(x, y) == 255 && screen.GetBlue(x, y) == 0)
                            sumX += x, sumY += y, ++count;
                ASSERT_GT(count, 0) << "the mark is on screen";
                const int x = static_cast<int>(std::lround(sumX / count)) - area.x;
                const int y = static_cast<int>(std::lround(sumY / count)) - area.y;
                Mouse(dialog, wxEVT_MOTION, x, y);
                const double u = (mark.x + mark.width / 2.0) / size.x, v = 1 - (mark.y + mark.height / 2.0) / size.y;
                EXPECT_NEAR(uv[0], u, 2.0 / shown.width) << "at " << x << ", " << y;
                EXPECT_NEAR(uv[1], v, 2.0 / shown.height) << "at " << x << ", " << y;
            }
            // Beside the picture nothing is picked.
            const wxString before = dialog.GetCoordinateLabel()->GetLabel();
            if (shown.x > 0) Mouse(dialog, wxEVT_MOTION, shown.x - 1, shown.y + shown.height / 2);
            if (shown.y > 0) Mouse(dialog, wxEVT_MOTION, shown.x + shown.width / 2, shown.y - 1);
            Mouse(dialog, wxEVT_MOTION, shown.GetRight() + 1, shown.GetBottom() + 1);
            EXPECT_EQ(dialog.GetCoordinateLabel()->GetLabel(), before);
        };
        const auto answered = AnswerWhenModal(&dialog, [&] {
            Settle(&dialog, *paints);
            check();
            for (const wxSize client : {wxSize(20, 20), wxSize(700, 200), wxSize(300, 500)}) {
                SCOPED_TRACE(testing::Message() << "client " << client.x << " x " << client.y);
                *paints = 0;
                dialog.SetClientSize(client);
                Settle(&dialog, *paints);
                check();
            }
            // A click in the margin does not end the dialog; one on the picture does.
            const wxRect shown = dialog.GetPanel()->PictureRect();
            Mouse(dialog, wxEVT_LEFT_DOWN, shown.GetRight() + 1, shown.GetBottom() + 1);
            EXPECT_TRUE(dialog.IsModal());
            Mouse(dialog, wxEVT_LEFT_DOWN, shown.x + shown.width / 2, shown.y);
        });
        EXPECT_EQ(dialog.ShowModal(), 1);
        EXPECT_TRUE(*answered);
        EXPECT_DOUBLE_EQ(uv[1], 1);
    }
}

// The read-outs stand apart: neighbours in the row keep a gap, and the widest coordinate text
// fits its label, at the first size and at the least size.
TEST_F(PickTexTest, ReadOutsStandApart) {
    const wxImage picture(64, 64);
    double uv[2] = {-1, -1};
    PickTex dialog(Parent, wxID_ANY, "Pick Tex", &picture, uv);
    const auto paints = CountPaints(dialog);
    const auto check = [&] {
        const wxRect shown = dialog.GetPanel()->PictureRect();
        // Near u 27 / 63 and v 36 / 63: every decimal shows.
        Mouse(dialog, wxEVT_MOTION, shown.x + 27 * (shown.width - 1) / 63, shown.y + 27 * (shown.height - 1) / 63);
        wxStaticText* label = dialog.GetCoordinateLabel();
        ASSERT_EQ(label->GetLabel().length(), wxString("U0.428571,V0.571429").length()) << label->GetLabel();
        EXPECT_LE(label->GetTextExtent(label->GetLabel()).x, label->GetSize().x) << label->GetLabel();
        const std::vector<wxWindow*> row{label, dialog.GetPxULabel(), dialog.GetPxU(), dialog.GetPxVLabel(),
                                         dialog.GetPxV()};
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            const wxRect a = row[i]->GetRect(), b = row[i + 1]->GetRect();
            EXPECT_FALSE(a.Intersects(b)) << i;
            EXPECT_GE(b.GetLeft() - a.GetRight() - 1, 4) << "gap after read-out " << i;
        }
        // The coordinate's text itself ends well before the next label.
        EXPECT_GE(dialog.GetPxULabel()->GetRect().x - (label->GetRect().x + label->GetTextExtent(label->GetLabel()).x),
                  4);
    };
    const auto answered = AnswerWhenModal(&dialog, [&] {
        Settle(&dialog, *paints);
        check();
        *paints = 0;
        dialog.SetClientSize(20, 20);
        Settle(&dialog, *paints);
        check();
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_TRUE(*answered);
}

TEST_F(PickTexTest, TitleBarCloseIsCancel) {
    const wxImage picture(64, 32);
    double uv[2] = {0, 0};
    PickTex dialog(Parent, wxID_ANY, "Pick Tex", &picture, uv);
    AnswerWhenModal(&dialog, [&] { dialog.Close(); });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

// A texture one pixel thin, or one pixel in all, is shown at least a strip across at the first
// size, in a flat dialog and in a wide one; the screen shows its colours along it, its corners pick
// the texture's corners and a click picks the coordinate it shows.
TEST_F(PickTexTest, ThinPicturesStayPickableInBothDirections) {
    for (const wxSize size : {wxSize(1024, 1), wxSize(1, 1024), wxSize(1, 1)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        // Red the first half along the long side (the top where it runs down), green the rest.
        wxImage picture(size.x, size.y);
        picture.SetRGB(wxRect(0, 0, size.x, size.y), 0, 255, 0);
        picture.SetRGB(wxRect(0, 0, std::max(size.x / 2, 1), std::max(size.y / 2, 1)), 255, 0, 0);
        const bool alongX = size.x > 1;
        double uv[2] = {-1, -1};
        PickTex dialog(Parent, wxID_ANY, "Pick Tex", &picture, uv);
        const auto paints = CountPaints(dialog);
        // A point a fraction along the picture's long side, in the middle across it.
        const auto along = [&](double t) {
            const wxRect shown = dialog.GetPanel()->PictureRect();
            return alongX ? wxPoint(shown.x + static_cast<int>(t * (shown.width - 1)), shown.y + shown.height / 2)
                          : wxPoint(shown.x + shown.width / 2, shown.y + static_cast<int>(t * (shown.height - 1)));
        };
        const auto check = [&] {
            const wxRect area = dialog.GetPanel()->GetRect();
            const wxRect shown = dialog.GetPanel()->PictureRect();
            EXPECT_GE(shown.width, kLeastAcross) << shown.width << " x " << shown.height;
            EXPECT_GE(shown.height, kLeastAcross) << shown.width << " x " << shown.height;
            EXPECT_TRUE(wxRect(area.GetSize()).Contains(shown));
            if (size.x * size.y > 1) {
                std::string first, second;
                PumpUntil([&] {
                    const wxImage screen = OnScreen(&dialog);
                    const wxPoint a = along(0.25) + area.GetTopLeft(), b = along(0.75) + area.GetTopLeft();
                    first = ColourAt(screen, a.x, a.y);
                    second = ColourAt(screen, b.x, b.y);
                    return first == "255,0,0" && second == "0,255,0";
                });
                EXPECT_EQ(first, "255,0,0") << "a quarter along";
                EXPECT_EQ(second, "0,255,0") << "three quarters along";
            }
            Mouse(dialog, wxEVT_MOTION, shown.x, shown.y);
            EXPECT_EQ(dialog.GetCoordinateLabel()->GetLabel(), "U0.000000,V1.000000");
            Mouse(dialog, wxEVT_MOTION, shown.GetRight(), shown.GetBottom());
            EXPECT_EQ(dialog.GetCoordinateLabel()->GetLabel(), "U1.000000,V0.000000");
        };
        const auto answered = AnswerWhenModal(&dialog, [&] {
            Settle(&dialog, *paints);
            check();
            for (const wxSize client : {wxSize(300, 15), wxSize(900, 40), wxSize(20, 20)}) {
                SCOPED_TRACE(testing::Message() << "client " << client.x << " x " << client.y);
                *paints = 0;
                dialog.SetClientSize(client);
                Settle(&dialog, *paints);
                check();
            }
            const wxPoint p = along(0.75);
            Mouse(dialog, wxEVT_LEFT_DOWN, p.x, p.y);
        });
        EXPECT_EQ(dialog.ShowModal(), 1);
        EXPECT_TRUE(*answered);
        const double u = alongX ? 0.75 : 0.5, v = alongX ? 0.5 : 0.25;
        const wxRect shown = dialog.GetPanel()->PictureRect();
        EXPECT_NEAR(uv[0], u, 1.0 / (shown.width - 1) + 1e-9);
        EXPECT_NEAR(uv[1], v, 1.0 / (shown.height - 1) + 1e-9);
    }
}

}  // namespace
