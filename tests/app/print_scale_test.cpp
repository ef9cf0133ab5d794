// The print scale and the page setup in the real frame: the dialog worked from inside its own
// modal loop, the page setup answered through the frame's hook, and the print window, the unit
// and the page count read back.
#include <functional>
#include <utility>
#include <vector>

#include <wx/choice.h>
#include <wx/cmndata.h>
#include <wx/modalhook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/sel_print_scale.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "files/model_file.h"
#include "frame_fixture.h"
#include "modal_answer.h"

namespace {

// Letter paper in whole millimetres, the frame's start paper.
constexpr double PW = 215, PH = 279;

// Answers every message box with OK and keeps its caption and text; other dialogs show as usual.
class BoxCatcher : public wxModalDialogHook {
public:
    BoxCatcher() { Register(); }
    ~BoxCatcher() override { Unregister(); }
    std::vector<std::pair<wxString, wxString>> Boxes;

protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box) return wxID_NONE;
        Boxes.emplace_back(box->GetCaption(), box->GetMessage());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// What the dialog showed when it opened.
struct Shown {
    wxString texts[3];
    int unit = -1;
    int pages = -1;
};

class PrintScaleFrameTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        MakeFrame();
        Dialog = Frame->GetPrintScaleDialog();
    }

    DocumentState& Doc() { return Frame->GetDocument(); }

    // Opens the print scale from its menu item; once the dialog runs, edit() works it and the
    // button with the given id ends it. Returns what the dialog showed.
    Shown Scale(int button, const std::function<void()>& edit = [] {}) {
        Shown shown;
        const auto answered = AnswerWhenModal(Dialog, [&] {
            wxTextCtrl* fields[3] = {Dialog->GetPaperField(), Dialog->GetDrawingField(),
                                     Dialog->GetScaleFactorField()};
            for (int k = 0; k < 3; ++k) shown.texts[k] = fields[k]->GetValue();
            shown.unit = Dialog->GetUnitChoice()->GetSelection();
            shown.pages = Dialog->GetPagesSpin()->GetValue();
            edit();
            wxCommandEvent click(wxEVT_BUTTON, button);
            click.SetEventObject(Dialog->FindWindow(button));
            Dialog->GetEventHandler()->ProcessEvent(click);
        });
        SendMenu(294);
        EXPECT_TRUE(*answered);
        return shown;
    }

    void ChooseInches() { Dialog->GetUnitChoice()->SetSelection(1); }
    void SetPages(int n) { Dialog->GetPagesSpin()->SetValue(n); }

    double Width() { return Doc().PrintWindow.x1 - Doc().PrintWindow.x0; }
    double Height() { return Doc().PrintWindow.y1 - Doc().PrintWindow.y0; }

    bool SameWindow(const PrintWindowRecord& a, const PrintWindowRecord& b) {
        return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    }

    SelPrintScale* Dialog = nullptr;
};

TEST_F(PrintScaleFrameTest, UntouchedOkKeepsTheExactScale) {
    const Shown shown = Scale(wxID_OK);
    EXPECT_EQ(shown.texts[0], "1.000000");
    EXPECT_EQ(shown.texts[1], "0.046512");
    EXPECT_EQ(shown.texts[2], "1.000000");
    EXPECT_EQ(shown.unit, 0);
    EXPECT_EQ(shown.pages, 1);
    EXPECT_EQ(Width(), 10.0);
    EXPECT_DOUBLE_EQ(Height(), 10 * PH / PW);
    EXPECT_EQ(Doc().DrawingUnits, 1 / 21.5);

    // A tiny scale survives an untouched OK too: its six-decimal text would read as 0.
    Doc().DrawingUnits = 4.8e-7;
    Scale(wxID_OK);
    EXPECT_EQ(Doc().DrawingUnits, 4.8e-7);
    EXPECT_DOUBLE_EQ(Width(), 4.8e-7 * PW);
}

TEST_F(PrintScaleFrameTest, InchesScaleThePaperUnits) {
    Scale(wxID_OK, [&] { ChooseInches(); });
    EXPECT_DOUBLE_EQ(Width(), 10 / 25.4);
    EXPECT_DOUBLE_EQ(Height(), 10 / 25.4 * PH / PW);
    EXPECT_EQ(Dialog->UnitIndex, 1);

    // An edited field is read as typed.
    Scale(wxID_OK, [&] { Dialog->GetDrawingField()->SetValue("2"); });
    EXPECT_DOUBLE_EQ(Doc().DrawingUnits, 2);
    EXPECT_DOUBLE_EQ(Width(), 2 * PW / 25.4);
}

TEST_F(PrintScaleFrameTest, LandscapePageSetupTurnsTheWindow) {
    int offered = -1;
    Frame->ChoosePageSetup = [&](wxPageSetupDialogData& data) {
        offered = data.GetPrintData().GetOrientation();
        data.GetPrintData().SetOrientation(wxLANDSCAPE);
        return static_cast<int>(wxID_OK);
    };
    SendMenu(292);
    EXPECT_EQ(offered, wxPORTRAIT);
    EXPECT_EQ(Frame->GetPrintData()->GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(Frame->GetPageSetupData()->GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_DOUBLE_EQ(Width(), PH / 21.5);
    EXPECT_DOUBLE_EQ(Height(), 10);

    // Scale values that give no window keep the window through a page setup.
    const PrintWindowRecord before = Doc().PrintWindow;
    Doc().DrawingUnits = 0;
    Frame->ChoosePageSetup = [](wxPageSetupDialogData& data) {
        data.GetPrintData().SetOrientation(wxPORTRAIT);
        return static_cast<int>(wxID_OK);
    };
    SendMenu(292);
    EXPECT_EQ(Frame->GetPrintData()->GetOrientation(), wxPORTRAIT);
    EXPECT_TRUE(SameWindow(Doc().PrintWindow, before));
}

TEST_F(PrintScaleFrameTest, CancelAndPickWindowChangeNothing) {
    const PrintWindowRecord before = Doc().PrintWindow;
    Frame->GetView()->SetFocus();
    Scale(wxID_CANCEL, [&] {
        ChooseInches();
        SetPages(7);
        Dialog->GetPaperField()->SetValue("3");
    });
    EXPECT_TRUE(SameWindow(Doc().PrintWindow, before));
    EXPECT_EQ(Dialog->UnitIndex, 0);
    EXPECT_EQ(Doc().PageCount, 1);
    EXPECT_EQ(Doc().PaperUnits, 1.0);
    EXPECT_EQ(wxWindow::FindFocus(), Frame->GetHistoryPanel()->GetEditCmd());
    // The next showing shows the document again, not the cancelled edit.
    const Shown shown = Scale(wxID_CANCEL);
    EXPECT_EQ(shown.unit, 0);
    EXPECT_EQ(shown.pages, 1);
    EXPECT_EQ(shown.texts[0], "1.000000");

    Scale(SelPrintScale::ID_PICK_WINDOW, [&] { Dialog->GetPaperField()->SetValue("3"); });
    EXPECT_TRUE(SameWindow(Doc().PrintWindow, before));
    EXPECT_EQ(Doc().PaperUnits, 1.0);
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "pickpoint 1:");
    EXPECT_TRUE(Frame->GetEngine()->IsRunning());
}

TEST_F(PrintScaleFrameTest, ValuesThatGiveNoWindowAreRefused) {
    const struct {
        int field;  // 0 paper, 1 drawing, 2 factor
        const char* text;
        const char* message;
    } cases[] = {
        {0, "0", "Paper Units, Drawing Units and Scale Factor must be numbers above 0"},
        {0, "", "Paper Units, Drawing Units and Scale Factor must be numbers above 0"},
        {0, "1e999", "Paper Units, Drawing Units and Scale Factor must be numbers above 0"},
        {1, "-1", "Paper Units, Drawing Units and Scale Factor must be numbers above 0"},
        {2, "0", "Paper Units, Drawing Units and Scale Factor must be numbers above 0"},
        // Each a number, together no window: the width overflows.
        {0, "1e-300", "The print window is empty"},
    };
    const PrintWindowRecord before = Doc().PrintWindow;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in field " + std::to_string(c.field));
        if (c.field == 0 && std::string(c.text) == "1e-300") Doc().DrawingUnits = 1e300;
        const double drawingUnits = Doc().DrawingUnits;
        BoxCatcher boxes;
        Scale(wxID_OK, [&] {
            wxTextCtrl* fields[3] = {Dialog->GetPaperField(), Dialog->GetDrawingField(),
                                     Dialog->GetScaleFactorField()};
            fields[c.field]->SetValue(c.text);
            ChooseInches();
            SetPages(5);
        });
        ASSERT_EQ(boxes.Boxes.size(), 1u);
        EXPECT_EQ(boxes.Boxes[0].first, "Error");
        EXPECT_EQ(boxes.Boxes[0].second, c.message);
        EXPECT_TRUE(SameWindow(Doc().PrintWindow, before));
        EXPECT_EQ(Doc().PaperUnits, 1.0);
        EXPECT_EQ(Doc().DrawingUnits, drawingUnits);
        EXPECT_EQ(Doc().ScaleFactor, 1.0);
        EXPECT_EQ(Dialog->UnitIndex, 0);
        EXPECT_EQ(Doc().PageCount, 1);
    }
}

TEST_F(PrintScaleFrameTest, EachShowingStartsFromTheDocumentsUnitAndPages) {
    // A model saved with inches and six pages, its window made for inches.
    Scale(wxID_OK, [&] {
        ChooseInches();
        SetPages(6);
    });
    ASSERT_EQ(Doc().PageCount, 6);
    const PrintWindowRecord saved = Doc().PrintWindow;
    const wxString path = wxFileName::GetTempDir() + "/marbolt-print-scale.zkv";
    ZkvViewSettings view;
    view.TakeFromDocument(Doc());
    view.unitIndex = 1;
    ASSERT_TRUE(ModelFile::Save(path, Doc(), view, Frame));

    // Millimetres and one page shown last, then the file opened.
    Scale(wxID_OK, [&] {
        Dialog->GetUnitChoice()->SetSelection(0);
        SetPages(1);
    });
    ASSERT_EQ(Dialog->UnitIndex, 0);
    SendMenu(110, 0, path);
    wxRemoveFile(path);
    ASSERT_EQ(Dialog->UnitIndex, 1);
    ASSERT_EQ(Doc().PageCount, 6);
    ASSERT_TRUE(SameWindow(Doc().PrintWindow, saved));
    Shown shown = Scale(wxID_OK);
    EXPECT_EQ(shown.unit, 1);
    EXPECT_EQ(shown.pages, 6);
    EXPECT_TRUE(SameWindow(Doc().PrintWindow, saved));
    EXPECT_EQ(Dialog->UnitIndex, 1);
    EXPECT_EQ(Doc().PageCount, 6);

    // New starts the page count again at 1, and so does the next showing.
    Scale(wxID_OK, [&] { SetPages(4); });
    SendMenu(111);
    shown = Scale(wxID_CANCEL);
    EXPECT_EQ(shown.pages, 1);
    EXPECT_EQ(Doc().PageCount, 1);
}

}  // namespace
