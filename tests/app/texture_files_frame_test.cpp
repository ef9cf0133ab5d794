// File > Texture files on the real frame: the dialog gets the saved model's directory, OK replaces
// the texture list and reloads the view's textures (a FIFO among them blocks nothing), Cancel
// changes nothing, and OK in group edit mode cancels a running command before leaving the mode.
#include <functional>

#include <sys/stat.h>

#include <wx/listctrl.h>

#include "dialogs/tex_form.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "frame_fixture.h"
#include "modal_answer.h"
#include "model/group.h"
#include "model/line_data.h"

namespace {

const wxString kUnsaved =
    "The model must be saved first: texture files must be in the same directory as the ZKV saved file.";

class TextureFilesFrameTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Root = wxFileName::CreateTempFileName("marbolt-texframe");
        wxRemoveFile(Root);
        wxMkdir(Root);
        D = Root + "/";
        wxImage image(8, 8);
        image.SetRGB(wxRect(0, 0, 8, 8), 200, 0, 0);
        ASSERT_TRUE(image.SaveFile(D + "a.png", wxBITMAP_TYPE_PNG));
        ASSERT_EQ(mkfifo((D + "pipe.png").fn_str(), 0600), 0);
    }

    void TearDown() override {
        FrameTest::TearDown();
        wxFileName::Rmdir(Root, wxPATH_RMDIR_RECURSIVE);
    }

    static void Click(TexForm& dialog, int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        dialog.GetEventHandler()->ProcessEvent(click);
    }

    // Opens Texture files from the menu, adds the files given (a refusal's text kept in Refusal)
    // and ends the dialog with OK or Cancel.
    void TextureFiles(const std::vector<wxString>& added, bool ok) {
        Refusal.clear();
        AnswerNextModal<TexForm> answer([&](TexForm& dialog) {
            for (const wxString& path : added)
                wxTEST_DIALOG(Click(dialog, TexForm::ID_ADD_TEXTURE), ExpectFile(path),
                              ExpectMessage(wxID_OK, &Refusal).Optional());
            Click(dialog, ok ? wxID_OK : wxID_CANCEL);
        });
        SendMenu(222);
        EXPECT_TRUE(answer.Answered());
    }

    wxString Root, D;
    wxString Refusal;
};

TEST_F(TextureFilesFrameTest, TheSavedModelsDirectoryTakesFilesAndOkReloadsTheTextures) {
    MakePaintedFrame();
    DocumentState& d = Frame->GetDocument();

    // Never saved: the dialog has no directory and refuses every file, saying why.
    TextureFiles({D + "a.png"}, true);
    EXPECT_EQ(Refusal, kUnsaved);
    EXPECT_EQ(d.TextureFiles.GetCount(), 0u);

    wxTEST_DIALOG(SendMenu(109), ExpectFile(D + "model.zkv"));
    TextureFiles({D + "a.png", D + "pipe.png"}, true);
    EXPECT_EQ(Refusal, "");
    ASSERT_EQ(d.TextureFiles.GetCount(), 2u);
    EXPECT_EQ(d.TextureFiles[0], D + "a.png");
    EXPECT_EQ(d.TextureFiles[1], D + "pipe.png");
    EXPECT_EQ(Frame->GetView()->GetLoadedTextureCount(), 2);

    TextureFiles({D + "a.png"}, false);
    EXPECT_EQ(d.TextureFiles.GetCount(), 2u);
    EXPECT_EQ(Frame->GetView()->GetLoadedTextureCount(), 2);
}

TEST_F(TextureFilesFrameTest, OkInGroupEditCancelsTheCommandAndLeavesTheMode) {
    MakePaintedFrame();
    DocumentState& d = Frame->GetDocument();
    CmdEngine* engine = Frame->GetEngine();
    auto type = [&](const char* text) { SendOwn(EVT_CMDLINE_TEXT, text); };
    LineData line;
    line.Set(0, 0, 0, 1, 1, 0);
    d.CurrentGroup->AddLine(line);
    d.SelectedLines.assign(1, 0);
    d.CurrentGroup->SetStateList(2, d.SelectedLines, 1);
    type("g");
    Group* main = d.CurrentGroup;
    d.OriginOffset[0] = 5;
    d.SelectedGroups.assign(1, 0);
    type("gedit");
    ASSERT_EQ(d.GroupEditFlag, 1);
    type("line");
    ASSERT_TRUE(engine->IsRunning());

    // Cancel leaves the mode and the command as they were.
    TextureFiles({}, false);
    EXPECT_EQ(d.GroupEditFlag, 1);
    EXPECT_TRUE(engine->IsRunning());

    TextureFiles({}, true);
    EXPECT_FALSE(engine->IsRunning());
    EXPECT_TRUE(Frame->GetHistoryPanel()->GetHistoryText().Contains("**Cancel**"));
    EXPECT_EQ(d.GroupEditFlag, 0);
    EXPECT_EQ(d.CurrentGroup, main);
    EXPECT_EQ(engine->CurrentDrawing(), main);
    EXPECT_EQ(d.OriginOffset[0], 5);
    // The cancelled command left nothing in the main drawing.
    EXPECT_EQ(main->lines.GetCount(), 0);
}

}  // namespace
