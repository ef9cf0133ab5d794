// File > Open, Save and Save As through the real frame, with the file dialogs and message boxes
// answered by the toolkit's test hook.
#include <sys/stat.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>

#include <climits>
#include <cmath>
#include <string>

#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "../files/zkv_test_model.h"
#include "files/zkv_file.h"
#include "frame_fixture.h"
#include "model/camera.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "panels/groupl.h"
#include "view/tutform_area.h"
#include "model/viewport.h"

namespace {

// The lines of the main drawing of a model file; -1 when the file does not read.
int StoredLineCount(const wxString& path) {
    ZkvContent content;
    if (ZkvFile::ReadBinaryFile(path, content) != ZkvFile::kRead) return -1;
    return static_cast<int>(content.objects[0].lines.size() / kZkvLineRefs);
}

int Occurrences(const wxString& text, const wxString& part) {
    int count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Cancels a file dialog and keeps whether it would ask before replacing an existing file; the
// toolkit's chooser asks that itself and stays open after No.
class ExpectReplaceQuestion : public wxExpectModalBase<wxFileDialog, ExpectReplaceQuestion> {
public:
    explicit ExpectReplaceQuestion(bool* asks) : Asks(asks) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override {
        *Asks = dialog->HasFdFlag(wxFD_OVERWRITE_PROMPT);
        return wxID_CANCEL;
    }

private:
    bool* Asks;
};

class FileFrameTest : public ScratchDirFrameTest {
protected:
    FileFrameTest() : ScratchDirFrameTest("marbolt-files-") {}

    void SaveAs(const wxString& path) { wxTEST_DIALOG(SendMenu(109), ExpectFile(path)); }

    void OpenPath(const wxString& path) {
        wxCommandEvent open(wxEVT_NULL, 0);
        open.SetString(path);
        Frame->OnOpen(open);
    }

    // Lets the frame made with a start argument show itself and open the file; true once the
    // title names it.
    bool WaitForStartOpen(const wxString& path) {
        return PumpUntil([&] { return Frame->GetTitle() == "Marbolt CAD--" + path; });
    }

    int DrawnLines() { return Frame->GetDocument().CurrentGroup->lines.GetCount(); }
    wxString HistoryText() { return Frame->GetHistoryPanel()->GetHistoryText(); }
    wxString Recent(int slot) {
        return wxConfigBase::Get()->Read(wxString::Format("/MainWindow/File%d", slot), wxString());
    }
};

}  // namespace

// A name typed by mistake must not replace another model without a question: Save As and the
// Yes of the save question both use a dialog that asks.
TEST_F(FileFrameTest, SaveAsAsksBeforeReplacingAFile) {
    MakeFrame();
    const wxString other = PathOf("other.zkv");
    DrawLine(0);
    SaveAs(other);
    const std::string before = FileBytes(other);
    ASSERT_FALSE(before.empty());
    DrawLine(5);
    bool asks = false;
    wxTEST_DIALOG(SendMenu(109), ExpectReplaceQuestion(&asks));
    EXPECT_TRUE(asks) << "Save As";
    asks = false;
    wxTEST_DIALOG(SendMenu(111), wxExpectModal<wxMessageDialog>(wxYES), ExpectReplaceQuestion(&asks));
    EXPECT_TRUE(asks) << "Yes to the save question";
    EXPECT_EQ(FileBytes(other), before);

    // A name typed without its extension is asked about under the name the file gets: No shows
    // the dialog again, Yes replaces.
    wxString shown;
    wxTEST_DIALOG(SendMenu(109), ExpectFile(PathOf("other")), ExpectMessage(wxID_NO, &shown),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(shown, "File '" + other + "' already exists, do you really want to overwrite it?");
    EXPECT_EQ(FileBytes(other), before);
    wxTEST_DIALOG(SendMenu(109), ExpectFile(PathOf("other")), ExpectMessage(wxID_YES, &shown));
    EXPECT_EQ(StoredLineCount(other), 2);
}

// Answering Yes and then cancelling the name keeps the work on screen; No opens the file.
TEST_F(FileFrameTest, YesWithoutASaveOpensNothing) {
    MakeFrame();
    const wxString model = PathOf("two.zkv");
    DrawLine(0);
    DrawLine(5);
    SaveAs(model);
    ASSERT_EQ(StoredLineCount(model), 2);
    // Saved: New has nothing to ask.
    wxString asked;
    wxTEST_DIALOG(SendMenu(111), ExpectMessage(wxID_NO, &asked).Optional());
    EXPECT_EQ(asked, "");
    DrawLine(9);

    wxTEST_DIALOG(OpenPath(model), wxExpectModal<wxMessageDialog>(wxYES),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(DrawnLines(), 1);
    EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD");
    EXPECT_FALSE(Frame->GetStartFileName().IsOk());

    wxTEST_DIALOG(OpenPath(model), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(DrawnLines(), 2);
    EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD--" + model);
    EXPECT_EQ(Frame->GetStartFileName().GetFullPath(), model);
    EXPECT_EQ(Frame->GetDocument().StartDirectory, Dir + "/");
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), 0);
    wxString history = HistoryText();
    EXPECT_EQ(history.Trim(false), "--Open file--");
}

// A file that does not read changes nothing: the next Save still writes the model's own file.
TEST_F(FileFrameTest, FailedOpenKeepsModelNameAndTitle) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file at all
        const char* message;
        const char* reason;  // what the history says in brackets after the path; none when empty
    };
    const std::string magic = "ZKV1";
    const std::string version5("\x00\x00\xa0\x40", 4), version4("\x00\x00\x80\x40", 4);
    MakeFrame();
    const wxString model = PathOf("A.zkv");
    DrawLine(0);
    SaveAs(model);
    DrawLine(3);
    const std::string saved = FileBytes(model);
    const Case cases[] = {
        {"damaged.zkv", magic + version5 + std::string("\x00\x00\x01\x00\xff\xff\xff\x7f", 8),
         "Error: Open failed", "damaged"},
        {"cut.zkv", saved.substr(0, saved.size() / 2), "Error: Open failed", "damaged"},
        {"older.zkv", magic + version4 + std::string(40, '\0'), "Error: ZKV version error", ""},
        {"missing.zkv", "", "Error: Open failed", "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString bad = PathOf(c.name);
        if (!c.bytes.empty()) WriteBytes(bad, c.bytes);
        const wxString before = HistoryText();
        wxString shown;
        wxTEST_DIALOG(OpenPath(bad), wxExpectModal<wxMessageDialog>(wxNO), ExpectMessage(wxID_OK, &shown));
        EXPECT_EQ(shown, c.message);
        EXPECT_EQ(HistoryText(), before + (*c.reason ? "\nOpen failed: " + bad + " (" + c.reason + ")" : wxString()));
        EXPECT_EQ(DrawnLines(), 2);
        EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD--" + model);
        EXPECT_EQ(Frame->GetStartFileName().GetFullPath(), model);
        EXPECT_NE(Frame->GetEngine()->GetUndoIndex(), 0);
        EXPECT_EQ(FileBytes(bad), c.bytes);
    }
    // Through the dialog as well, and the failed file does not become a recent one.
    wxString shown;
    wxTEST_DIALOG(SendMenu(110), wxExpectModal<wxMessageDialog>(wxNO), ExpectFile(PathOf("damaged.zkv")),
                  ExpectMessage(wxID_OK, &shown));
    EXPECT_EQ(shown, "Error: Open failed");
    EXPECT_EQ(Recent(1), "");

    SendMenu(108);
    EXPECT_EQ(StoredLineCount(model), 2);
    EXPECT_EQ(FileBytes(PathOf("damaged.zkv")), cases[0].bytes);
}

// A DXF file replaces the model, zoomed to its extents, and is not ours to write over; a refused
// one says why in the history and leaves model, title and zoom as they were.
TEST_F(FileFrameTest, OpensDxfFilesAndRefusesDamagedOnes) {
    MakeFrame();
    const wxString model = PathOf("A.zkv");
    DrawLine(0);
    SaveAs(model);
    DrawLine(3);
    Viewport* active = *Frame->GetDocument().ActiveViewportRef;
    active->HalfHeight = 37;

    const wxString bad = PathOf("bad.dxf");
    const std::string badText = "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnan\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
                                "0\nENDSEC\n0\nEOF\n";
    WriteBytes(bad, badText);
    const wxString before = HistoryText();
    wxString shown;
    wxTEST_DIALOG(OpenPath(bad), wxExpectModal<wxMessageDialog>(wxNO), ExpectMessage(wxID_OK, &shown));
    EXPECT_EQ(shown, "Open file failed " + bad);
    EXPECT_TRUE(HistoryText().StartsWith(before + "\nError: bad.dxf line "));
    EXPECT_EQ(DrawnLines(), 2);
    EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD--" + model);
    EXPECT_EQ(active->HalfHeight, 37);
    EXPECT_NE(Frame->GetEngine()->GetUndoIndex(), 0);

    const wxString dxf = PathOf("x.dxf");
    const std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n"
                             " 30\r\n0.0\r\n 11\r\n100.0\r\n 21\r\n0.0\r\n 31\r\n0.0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    WriteBytes(dxf, text);
    const wxString kept = HistoryText();
    wxTEST_DIALOG(OpenPath(dxf), wxExpectModal<wxMessageDialog>(wxNO));
    ASSERT_EQ(DrawnLines(), 1);
    EXPECT_DOUBLE_EQ(Frame->GetDocument().CurrentGroup->lines.Item(0).v2->x, 100.0);
    EXPECT_EQ(HistoryText(), kept);
    EXPECT_NE(active->HalfHeight, 37);  // zoomed to the line's extents
    EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD--" + dxf);
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), 0);
    wxTEST_DIALOG(SendMenu(108), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(FileBytes(dxf), text);
}

// A DXF file that ends inside an entity brings the entities before it, through Open and Insert
// alike, and says where it ended.
TEST_F(FileFrameTest, CutDxfFileBringsItsWholeEntitiesAndSaysWhere) {
    MakeFrame();
    const wxString dxf = PathOf("cut.dxf");
    WriteBytes(dxf, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 11\r\n100.0\r\n"
                    " 21\r\n0.0\r\n  0\r\nLINE\r\n 10\r\n5.0\r\n 20\r\n5.0\r\n");
    const wxString warning = "\nWarning: cut.dxf ends early, at line 20; what was cut off there is left out";
    wxString before = HistoryText();
    OpenPath(dxf);
    ASSERT_EQ(DrawnLines(), 1);
    EXPECT_DOUBLE_EQ(Frame->GetDocument().CurrentGroup->lines.Item(0).v2->x, 100.0);
    EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD--" + dxf);
    EXPECT_EQ(HistoryText(), before + warning);

    before = HistoryText();
    wxTEST_DIALOG(SendMenu(105), ExpectFile(dxf));
    ASSERT_EQ(DrawnLines(), 2);
    EXPECT_DOUBLE_EQ(Frame->GetDocument().CurrentGroup->lines.Item(1).v2->x, 100.0);
    EXPECT_EQ(HistoryText(), before + warning);
}

// A write that runs out of room reports the failure and leaves the file that was there.
TEST_F(FileFrameTest, SaveThatCannotWriteKeepsTheOldFile) {
    MakeFrame();
    const wxString model = PathOf("A.zkv");
    DrawLine();
    SaveAs(model);
    const std::string before = FileBytes(model);
    ASSERT_FALSE(before.empty());
    for (int i = 1; i <= 2000; ++i) DrawLine(i * 2.0);

    wxString shown;
    {
        FileSizeLimit limit(before.size() + 512);
        ASSERT_TRUE(limit.Set());
        wxTEST_DIALOG(SendMenu(108), ExpectMessage(wxID_OK, &shown));
    }

    EXPECT_EQ(shown, "Create file failed " + model);
    EXPECT_EQ(Occurrences(HistoryText(), "--Save file--"), 1);
    EXPECT_EQ(FileBytes(model), before);
    wxArrayString left;
    wxDir::GetAllFiles(Dir, &left);
    EXPECT_EQ(left.size(), 1u);
    // With room again the same Save goes through.
    SendMenu(108);
    EXPECT_EQ(StoredLineCount(model), 2001);
}

// A path given relative to the working directory keeps naming the same file after it changes.
TEST_F(FileFrameTest, RelativePathSurvivesChangeOfDirectory) {
    MakeFrame();
    const wxString model = PathOf("rel.zkv");
    SaveAs(model);
    SendMenu(111);
    ASSERT_TRUE(wxSetWorkingDirectory(Dir));
    OpenPath("rel.zkv");
    EXPECT_EQ(Frame->GetStartFileName().GetFullPath(), model);
    EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD--" + model);
    ASSERT_TRUE(wxSetWorkingDirectory(StartDir));
    DrawLine();
    SendMenu(108);
    EXPECT_EQ(StoredLineCount(model), 1);
    EXPECT_FALSE(wxFileName::FileExists(StartDir + "/rel.zkv"));
}

// Save leaves group edit mode: the model's offset is saved, and an offset set inside the mode
// moves the edited group.
TEST_F(FileFrameTest, SaveInGroupEditKeepsTheModelOffset) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    Group* edited = d.Store->NewGroup();
    LineData line;
    line.Set(0, 0, 0, 1, 0, 0);
    edited->AddLine(line);
    const double modelOffset[3] = {1, 2, 3};
    std::copy(modelOffset, modelOffset + 3, d.OriginOffset);
    Frame->GetEngine()->EnterGroupEdit(edited);
    ASSERT_EQ(d.CurrentGroup, edited);
    EXPECT_EQ(d.OriginOffset[0], 0);
    d.OriginOffset[0] = 0.5;  // as an origin set inside the mode leaves it

    const wxString model = PathOf("offset.zkv");
    SaveAs(model);
    EXPECT_EQ(d.GroupEditFlag, 0);
    EXPECT_EQ(d.CurrentGroup, Frame->GetEngine()->TopDrawing());
    ZkvContent content;
    ASSERT_EQ(ZkvFile::ReadBinaryFile(model, content), ZkvFile::kRead);
    ASSERT_TRUE(content.hasView);
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(content.view.originOffset[axis], modelOffset[axis]);
    ASSERT_EQ(content.objects.size(), 2u);
    const std::vector<double>& v = content.objects[1].vertices;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(std::min(v[0], v[3]), 0.5);
    EXPECT_EQ(std::max(v[0], v[3]), 1.5);
}

// Only a file chosen in the dialog enters the recent files, at the front unless already there.
TEST_F(FileFrameTest, RecentFilesFollowTheDialog) {
    MakeFrame();
    for (const char* name : {"A.zkv", "B.zkv", "C.zkv", "D.zkv"}) SaveAs(PathOf(name));
    struct Step {
        const char* opened;
        const char* recent[3];
    };
    const Step steps[] = {
        {"A.zkv", {"A.zkv", "", ""}},
        {"B.zkv", {"B.zkv", "A.zkv", ""}},
        {"C.zkv", {"C.zkv", "B.zkv", "A.zkv"}},
        {"B.zkv", {"C.zkv", "B.zkv", "A.zkv"}},
        {"D.zkv", {"D.zkv", "C.zkv", "B.zkv"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.opened);
        wxTEST_DIALOG(SendMenu(110), ExpectFile(PathOf(step.opened)));
        EXPECT_EQ(Frame->GetStartFileName().GetFullPath(), PathOf(step.opened));
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(Recent(slot + 1), *step.recent[slot] ? PathOf(step.recent[slot]) : wxString());
    }
    OpenPath(PathOf("A.zkv"));
    EXPECT_EQ(Frame->GetStartFileName().GetFullPath(), PathOf("A.zkv"));
    EXPECT_EQ(Recent(1), PathOf("D.zkv"));
}

// Save, Open and Save again give the same file; the lists, the status field and the title
// follow the opened model.
TEST_F(FileFrameTest, OpenedModelSavesTheSameFile) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    DrawLine(0);
    d.CurrentGroup->lineAttrs[0].blockIds[0] = 7;
    Group* stored = d.Store->NewGroup();
    stored->name = "Door";
    LineData line;
    line.Set(2, 2, 2, 3, 3, 3);
    stored->AddLine(line);
    Camera* camera = d.Store->NewCamera();
    camera->SetName("Eye");
    camera->SetViewport(Frame->GetView()->GetViewport(2));
    d.VisibilityMask = 1;
    d.OriginOffset[2] = 4.25;
    const wxString first = PathOf("first.zkv"), second = PathOf("second.zkv");
    SaveAs(first);
    wxString asked;
    wxTEST_DIALOG(SendMenu(111), ExpectMessage(wxID_NO, &asked).Optional());
    EXPECT_EQ(asked, "") << "saved: nothing to ask";
    ASSERT_EQ(d.Store->GetCount(), 0);

    OpenPath(first);
    ASSERT_EQ(d.Store->GetCount(), 2);
    // The camera looks through viewport 2 again and has its glyph to be drawn with.
    auto* opened = dynamic_cast<Camera*>(d.Store->Item(1));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Frame->GetView()->GetViewport(2)->ViewCamera, opened);
    EXPECT_GT(opened->lines.GetCount(), 0);
    EXPECT_EQ(d.OriginOffset[2], 4.25);
    EXPECT_EQ(Frame->GetStatusBar()->GetStatusText(4), "HIDE TRIANGLES");
    GroupList* groups = Frame->GetGroupListPage()->GetGroupList();
    ASSERT_EQ(groups->GetItemCount(), 2);
    EXPECT_EQ(groups->GetItemText(0), "Door");
    EXPECT_EQ(groups->GetItemText(1), "Eye");
    SelectionList* blocks = Frame->GetGroupListPage()->GetSelectionList();
    ASSERT_EQ(blocks->GetItemCount(), 1);
    EXPECT_EQ(blocks->GetItemData(0), 7u);
    SaveAs(second);
    EXPECT_EQ(FileBytes(first), FileBytes(second));
}

// The first start argument is opened as File > Open would; further arguments are ignored.
TEST_F(FileFrameTest, StartArgumentOpensTheModel) {
    MakeFrame();
    const wxString model = PathOf("start.zkv");
    DrawLine(0);
    DrawLine(3);
    SaveAs(model);
    ASSERT_EQ(StoredLineCount(model), 2);
    Frame->Destroy();
    Frame = nullptr;
    wxTheApp->ProcessPendingEvents();

    MakeFrame({model, PathOf("second.zkv")});
    ASSERT_TRUE(WaitForStartOpen(model));
    EXPECT_EQ(DrawnLines(), 2);
    EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD--" + model);
    EXPECT_EQ(HistoryText().Trim(false), "--Open file--");
}

// A file named at start is shown as File > Open shows it: a drawing zoomed to its extents, a
// model with the view it was saved with. Opened before the view had its size, a drawing far
// from the origin showed as a patch near it.
TEST_F(FileFrameTest, StartArgumentShowsTheModelAsOpenDoes) {
    const wxString drawing = PathOf("plan.dxf");
    WriteBytes(drawing,
               "0\nSECTION\n2\nENTITIES\n"
               "0\nLINE\n8\n0\n10\n1000\n20\n2000\n30\n0\n11\n1600\n21\n2400\n31\n0\n"
               "0\nLINE\n8\n0\n10\n1000\n20\n2400\n30\n0\n11\n1300\n21\n2000\n31\n0\n"
               "0\nENDSEC\n0\nEOF\n");
    const wxString model = PathOf("plan.zkv");
    MakeFrame();
    DrawLine(40);
    Viewport& saved = **Frame->GetDocument().ActiveViewportRef;
    saved.HalfHeight = 37;
    saved.ViewMatrix[12] = -25;
    SaveAs(model);
    Frame->Destroy();
    Frame = nullptr;
    wxTheApp->ProcessPendingEvents();

    for (const wxString& path : {drawing, model}) {
        SCOPED_TRACE(path.ToStdString());
        MakePaintedFrame();
        OpenPath(path);
        wxYield();
        const Viewport opened = **Frame->GetDocument().ActiveViewportRef;
        Frame->Destroy();
        Frame = nullptr;
        wxTheApp->ProcessPendingEvents();

        // As the program starts: events run before the frame is shown.
        MakeFrame({path}, false);
        wxYield();
        Frame->Show();
        ASSERT_TRUE(WaitForStartOpen(path));
        wxYield();
        const Viewport& started = **Frame->GetDocument().ActiveViewportRef;
        EXPECT_EQ(started.RectWidth, opened.RectWidth);
        EXPECT_EQ(started.RectHeight, opened.RectHeight);
        EXPECT_NEAR(started.HalfHeight, opened.HalfHeight, 1e-9 * opened.HalfHeight);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(started.ViewMatrix[i], opened.ViewMatrix[i], 1e-9 * (1 + std::fabs(opened.ViewMatrix[i])))
                << "view matrix " << i;
            EXPECT_NEAR(started.ProjectionMatrix[i], opened.ProjectionMatrix[i],
                        1e-9 * (1 + std::fabs(opened.ProjectionMatrix[i])))
                << "projection " << i;
        }
        Frame->Destroy();
        Frame = nullptr;
        wxTheApp->ProcessPendingEvents();
    }
}

// A frame whose view is never painted (one started minimised, say) still opens the file named at
// start once it is shown; the drawing is fitted to its extents at the view's first paint, as Open
// fits it.
TEST_F(FileFrameTest, StartArgumentOpensBeforeTheViewIsPainted) {
    const wxString drawing = PathOf("plan.dxf");
    WriteBytes(drawing,
               "0\nSECTION\n2\nENTITIES\n"
               "0\nLINE\n8\n0\n10\n1000\n20\n2000\n30\n0\n11\n1600\n21\n2400\n31\n0\n"
               "0\nENDSEC\n0\nEOF\n");
    MakePaintedFrame();
    OpenPath(drawing);
    wxYield();
    const Viewport opened = **Frame->GetDocument().ActiveViewportRef;
    Frame->Destroy();
    Frame = nullptr;
    wxTheApp->ProcessPendingEvents();

    MakeFrame({drawing}, false);
    TuTFormArea* view = Frame->GetView();
    view->Hide();
    Frame->Show();
    ASSERT_TRUE(WaitForStartOpen(drawing));
    EXPECT_FALSE(view->IsShownOnScreen());
    EXPECT_EQ(DrawnLines(), 1);
    const Viewport& started = **Frame->GetDocument().ActiveViewportRef;
    EXPECT_EQ(started.HalfHeight, 10) << "no fit before the view has a size";

    view->Show();
    Frame->Layout();
    ASSERT_TRUE(PumpUntil([&] { return view->IsShownOnScreen(); }));
    ASSERT_TRUE(view->RenderWithoutSwap());
    ASSERT_EQ(started.RectWidth, opened.RectWidth);
    ASSERT_EQ(started.RectHeight, opened.RectHeight);
    EXPECT_NEAR(started.HalfHeight, opened.HalfHeight, 1e-9 * opened.HalfHeight);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(started.ViewMatrix[i], opened.ViewMatrix[i], 1e-9 * (1 + std::fabs(opened.ViewMatrix[i])))
            << "view matrix " << i;
}

// Files of the older native versions and files of no kind we read: a good file replaces the
// model, any other changes nothing.
TEST_F(FileFrameTest, OpensOlderVersionsAndRefusesTheRest) {
    MakeFrame();
    const wxString model = PathOf("A.zkv");
    DrawLine(0);
    SaveAs(model);
    DrawLine(3);
    Viewport* active = *Frame->GetDocument().ActiveViewportRef;
    active->HalfHeight = 37;

    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
        const char* historyLine;  // what the history gains
    };
    const std::string refused40b("ver3data=4.0b\n\0\0\0\0\0\0\0\0\0", 23);
    const Case cases[] = {
        {"x.Dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", "Error: It is not a Marbolt file", ""},
        {"old.zkv", "ver3data=3.0\r\n", "Error: Only loads \"version 4.0 or 5.0\" files", ""},
        {"bad.zkv", "ver3data=4.0\nn\nn\nn\n[LINES]\nnan,0,0,1,1,1,1,1,1,1,1,1,0,0\n[END]\n", "Open failed",
         "Error: bad.zkv line 6: a number is not finite or out of range"},
        {"bad40b.zkv", refused40b, "Open failed", "Error: bad40b.zkv byte 19: the length is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = PathOf(c.name);
        WriteBytes(path, c.bytes);
        const wxString before = HistoryText();
        wxString shown;
        wxTEST_DIALOG(OpenPath(path), wxExpectModal<wxMessageDialog>(wxNO), ExpectMessage(wxID_OK, &shown));
        EXPECT_EQ(shown, c.message);
        EXPECT_EQ(HistoryText(), before + (*c.historyLine ? "\n" + wxString(c.historyLine) : wxString()));
        EXPECT_EQ(DrawnLines(), 2);
        EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD--" + model);
        EXPECT_EQ(Frame->GetStartFileName().GetFullPath(), model);
        EXPECT_NE(Frame->GetEngine()->GetUndoIndex(), 0);
        EXPECT_EQ(active->HalfHeight, 37);
    }

    // A good text 4.0 file: its groups are listed; history, zoom and recent files stay.
    const wxString older = PathOf("older.zkv");
    WriteBytes(older,
               "ver3data=4.0\r\nnumlines=2\r\nnumtriangles=0\r\nnumtextures=0\r\n[TEXTURES]\r\n[END]\r\n"
               "[GROUP]\r\n[SIZE]\r\n0,1,0,0,0,0\r\n301,1,0,0,0,0\r\n[NAMES]\r\nroof,\r\n[ID]\r\n301,1\r\n[END]\r\n"
               "[LINES]\r\n0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,1.000000,1.000000,1.000000,"
               "1.000000,1.000000,1.000000,0,0\r\n"
               "0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,1.000000,1.000000,1.000000,"
               "1.000000,1.000000,1.000000,0,301\r\n[END]\r\n");
    const wxString before = HistoryText();
    wxTEST_DIALOG(OpenPath(older), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(DrawnLines(), 0);
    GroupStore& store = *Frame->GetDocument().Store;
    ASSERT_EQ(store.GetCount(), 2);
    EXPECT_EQ(store.Item(1)->GetName(), "roof");
    EXPECT_EQ(Frame->GetGroupListPage()->GetGroupList()->GetItemCount(), 2);
    EXPECT_EQ(HistoryText(), before);
    EXPECT_EQ(active->HalfHeight, 37);
    EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD--" + older);
    EXPECT_EQ(Frame->GetDocument().StartDirectory, Dir + "/");
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), 0);
    EXPECT_EQ(Recent(1), "");
    // The file is not ours to write over: Save asks a name.
    wxTEST_DIALOG(SendMenu(108), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));

    // Through the dialog the file becomes a recent one.
    wxTEST_DIALOG(SendMenu(110), ExpectFile(older));
    EXPECT_EQ(Recent(1), older);
    EXPECT_EQ(store.GetCount(), 2);
}

// The text 4.0 writer replaces a file only when all of it was written, and says so otherwise.
TEST_F(FileFrameTest, TextWriterKeepsTheOldFileWhenItCannotWrite) {
    MakeFrame();
    for (int i = 0; i < 2000; ++i) DrawLine(i * 2.0);
    DocumentState& doc = Frame->GetDocument();
    const wxString path = PathOf("export.zkv");
    WriteBytes(path, "before");

    wxString shown;
    bool written = true;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        wxTEST_DIALOG(written = ZkvFile::SaveText40(path, doc, 0, 1, Frame), ExpectMessage(wxID_OK, &shown));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(shown, "Open file failed " + path);
    EXPECT_EQ(FileBytes(path), "before");

    const wxString nowhere = PathOf("missing/new.zkv");
    wxTEST_DIALOG(written = ZkvFile::SaveText40(nowhere, doc, 0, 1, Frame), ExpectMessage(wxID_OK, &shown));
    EXPECT_FALSE(written);
    EXPECT_EQ(shown, "Create file failed " + nowhere);
    EXPECT_FALSE(wxFileExists(nowhere));

    if (geteuid() != 0) {  // permissions do not hold back the superuser
        ASSERT_EQ(chmod(path.fn_str(), 0444), 0);
        wxTEST_DIALOG(written = ZkvFile::SaveText40(path, doc, 0, 1, Frame), ExpectMessage(wxID_OK, &shown));
        EXPECT_FALSE(written);
        EXPECT_EQ(shown, "Open file failed " + path);
        EXPECT_EQ(FileBytes(path), "before");
        chmod(path.fn_str(), 0644);
    }

    EXPECT_TRUE(ZkvFile::SaveText40(path, doc, 0, 1, Frame));
    EXPECT_EQ(FileBytes(path).substr(0, 29), "ver3data=4.0\r\nnumlines=2000\r\n");
}

// An older file opened in group edit is read against the model's own offset, not the one the
// mode sets while it lasts.
TEST_F(FileFrameTest, OlderFileOpenedInGroupEditUsesTheModelOffset) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    Group* edited = d.Store->NewGroup();
    const double modelOffset[3] = {1, 2, 3};
    std::copy(modelOffset, modelOffset + 3, d.OriginOffset);
    Frame->GetEngine()->EnterGroupEdit(edited);
    ASSERT_EQ(d.OriginOffset[0], 0);

    const wxString older = PathOf("older.zkv");
    WriteBytes(older, "ver3data=4.0\nn\nn\nn\n[GROUP]\n[SIZE]\n0,1,0,0,0,0\n[NAMES]\n[ID]\n[END]\n"
                      "[LINES]\n1,2,3,2,2,3,1,1,1,1,1,1,0,0\n[END]\n");
    OpenPath(older);
    EXPECT_EQ(d.GroupEditFlag, 0);
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(d.OriginOffset[axis], modelOffset[axis]);
    ASSERT_EQ(d.Store->GetCount(), 1);
    const Line& line = d.Store->Item(0)->lines[0];
    EXPECT_EQ(line.v1->x + line.v2->x, 1.0);  // (0,0,0) and (1,0,0)
    EXPECT_EQ(line.v1->y + line.v1->z + line.v2->y + line.v2->z, 0.0);
}
