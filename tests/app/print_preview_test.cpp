// Printing for real without a printer: the toolkit's printing loop through its PostScript printer
// into a file, and the preview frame opened from the File menu beside the main window.
#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/generic/printps.h>
#include <wx/print.h>
#include <wx/testing.h>

#include "app/cad_print_out.h"
#include "frame_fixture.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

namespace {

// Answers a message box and keeps its caption and text.
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox> {
public:
    ExpectBox(wxString* caption, wxString* message) : Caption(caption), Message(message) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        *Caption = dialog->GetCaption();
        *Message = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* Caption;
    wxString* Message;
};

class PrintPreviewTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        MakeFrame();
    }

    DocumentState& Doc() { return Frame->GetDocument(); }

    // A line and a triangle on every one of the first pages, in a stored group too.
    void FillPages(Group& g) {
        const PrintWindowRecord& w = Doc().PrintWindow;
        const double width = w.x1 - w.x0, height = w.y1 - w.y0;
        for (int k = 0; k < 4; ++k) {
            const double x = w.x0 + width * (k % 2 + 0.5), y = w.y0 + height * (k / 2 + 0.5);
            LineData line;
            line.Set(x - 1, y, 0, x + 1, y, 0);
            line.SetColour1(1, 0, 0);
            line.SetColour2(1, 0, 0);
            g.AddLine(line);
            TriangleData t;
            t.SetVertex1(x, y + 1, 0);
            t.SetVertex2(x + 1, y + 2, 0);
            t.SetVertex3(x - 1, y + 2, 0);
            t.SetColour1(0, 0, 1);
            g.AddTriangle(t);
        }
    }

    // The preview frames that stand now (not those already being deleted).
    static std::vector<wxPreviewFrame*> PreviewFrames() {
        std::vector<wxPreviewFrame*> found;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* frame = dynamic_cast<wxPreviewFrame*>(w))
                if (!frame->IsBeingDeleted()) found.push_back(frame);
        return found;
    }

    void TearDown() override {
        for (wxPreviewFrame* frame : PreviewFrames()) frame->Destroy();
        FrameTest::TearDown();
    }
};

TEST_F(PrintPreviewTest, ThePrintingLoopPutsEveryPageIntoTheFile) {
    DocumentState& d = Doc();
    d.PageCount = 3;
    FillPages(*d.CurrentGroup);
    const wxString path = wxFileName::GetTempDir() + "/marbolt-print-loop.ps";
    if (wxFileExists(path)) wxRemoveFile(path);

    wxPrintData data(*Frame->GetPrintData());
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(path);
    wxPrintDialogData dialogData(data);
    dialogData.SetFromPage(1);
    dialogData.SetToPage(d.PageCount);
    wxPostScriptPrinter printer(&dialogData);
    CadPrintOut printout(Frame->GetPrintData(), Frame->GetPageSetupData(), &d, "Marbolt Print");
    ASSERT_TRUE(printer.Print(Frame, &printout, false));

    wxString text;
    wxFFile file(path, "rb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_TRUE(file.ReadAll(&text, wxConvISO8859_1));
    file.Close();
    wxRemoveFile(path);
    size_t pages = 0;
    for (size_t at = text.find("%%Page:"); at != wxString::npos; at = text.find("%%Page:", at + 1)) ++pages;
    EXPECT_EQ(pages, 3u);
    // The pages carry the drawing: red strokes and blue fills set as PostScript colours.
    EXPECT_NE(text.find("1.000000 0.000000 0.000000 setrgbcolor"), wxString::npos);
    EXPECT_NE(text.find("0.000000 0.000000 1.000000 setrgbcolor"), wxString::npos);
}

TEST_F(PrintPreviewTest, PreviewStandsBesideTheUsableMainWindow) {
    DocumentState& d = Doc();
    d.PageCount = 4;
    FillPages(*d.CurrentGroup);
    ASSERT_EQ(d.PrintPageShown, 0);
    SendMenu(293);

    const std::vector<wxPreviewFrame*> frames = PreviewFrames();
    ASSERT_EQ(frames.size(), 1u);
    wxPreviewFrame* preview = frames[0];
    EXPECT_EQ(preview->GetTitle(), "Marbolt Print Preview");
    EXPECT_EQ(preview->GetParent(), Frame);
    EXPECT_TRUE(preview->IsShown());
    EXPECT_TRUE(Frame->IsEnabled());
    EXPECT_EQ(d.PrintPageShown, 1);

    wxPrintPreviewBase* pages = preview->GetControlBar()->GetPrintPreview();
    ASSERT_NE(pages, nullptr);
    for (int p = 1; p <= d.PageCount; ++p) EXPECT_TRUE(pages->RenderPage(p)) << p;
    EXPECT_EQ(pages->GetMinPage(), 1);
    EXPECT_EQ(pages->GetMaxPage(), 4);

    // The pages read the document as it is at each repaint: after New emptied the store the
    // stored group is gone, and the page is drawn from what is left.
    FillPages(*d.Store->NewGroup());
    EXPECT_TRUE(pages->RenderPage(1));
    SendMenu(111);
    ASSERT_EQ(d.Store->GetCount(), 0);
    EXPECT_TRUE(pages->RenderPage(1));

    // Closing the preview frees the preview and both printouts (the leak check sees the rest).
    preview->Close();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(PreviewFrames().empty());
}

TEST_F(PrintPreviewTest, AnEmptyWindowOrFactorIsRefused) {
    DocumentState& d = Doc();
    const struct {
        const char* what;
        PrintWindowRecord window;
        double factor;
    } cases[] = {
        {"x1 = x0", {2, 0, 2, 10}, 1},
        {"factor 0", {0, 0, 10, 10}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.PrintWindow = c.window;
        d.ScaleFactor = c.factor;
        d.PrintPageShown = 0;
        wxString caption, message;
        wxTEST_DIALOG(SendMenu(293), ExpectBox(&caption, &message));
        EXPECT_EQ(caption, "Previewing");
        EXPECT_EQ(message, "The print window is empty");
        EXPECT_TRUE(PreviewFrames().empty());
        EXPECT_EQ(d.PrintPageShown, 0);
    }
}

}  // namespace
