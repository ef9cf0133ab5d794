// The texture choice dialog: row labels, the selected row, the results, and files that are
// missing or no regular file.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>

#include <sys/stat.h>
#include <unistd.h>

#include "dialogs/tex_form_sel.h"
#include "modal_answer.h"

namespace {

// Each test gets a temporary directory holding three 8 by 8 PNG files, t1 to t3, listed in that
// order in Files.
class TexFormSelTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxTheApp->ProcessIdle();
        // Without the image handlers the PNG files could be neither written nor loaded.
        wxInitAllImageHandlers();
        Parent = new wxFrame(nullptr, wxID_ANY, "texture choice test");
        // CreateTempFileName makes a file with a unique name; it is removed and replaced by a
        // directory of the same name.
        Dir = wxFileName::CreateTempFileName("marbolt-tex");
        wxRemoveFile(Dir);
        wxMkdir(Dir);
        for (int i = 1; i <= 3; ++i) {
            // Test-written pictures, one solid colour each.
            wxImage image(8, 8);
            // The red channel is i times 60, so t1, t2 and t3 are 60, 120 and 180 red; the last
            // test relies on t1's 60.
            image.SetRGB(wxRect(0, 0, 8, 8), static_cast<unsigned char>(i * 60), 0, 0);
            const wxString path = Dir + wxString::Format("/t%d.png", i);
            ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
            Files.Add(path);
        }
    }
    void TearDown() override {
        Parent->Destroy();
        wxTheApp->ProcessIdle();
        // The recursive removal also takes the FIFO that one test adds.
        wxFileName::Rmdir(Dir, wxPATH_RMDIR_RECURSIVE);
    }

    int Answer(TexFormSel& dialog, int button) {
        AnswerWhenModal(&dialog, [&] {
            wxCommandEvent click(wxEVT_BUTTON, button);
            dialog.GetEventHandler()->ProcessEvent(click);
        });
        return dialog.ShowModal();
    }
    // The index of the first selected row, or -1 when no row is selected.
    static long Selected(TexFormSel& dialog) {
        return dialog.GetList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }

    wxFrame* Parent = nullptr;
    wxString Dir;
    wxArrayString Files;
};

// The list has a leading "#0" row plus one row per file, so 3 files give 4 rows. A current value
// of 2 selects row 2 and OK returns 3; out-of-range values 7 and -3 select nothing, yet OK still
// returns 8 and -2.
TEST_F(TexFormSelTest, CurrentRowIsSelectedAndTheResultIsTheRowPlusOne) {
    {
        TexFormSel dialog(Parent, wxID_ANY, "Set Texture Files", &Files, 2);
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 4);
        EXPECT_EQ(dialog.GetList()->GetItemText(0), "#0");
        EXPECT_EQ(dialog.GetList()->GetItemText(1), "#1-t1.png");
        EXPECT_EQ(Selected(dialog), 2);
        EXPECT_EQ(Answer(dialog, wxID_OK), 3);
    }
    {
        TexFormSel dialog(Parent, wxID_ANY, "Set Texture Files", &Files, 2);
        EXPECT_EQ(Answer(dialog, wxID_CANCEL), 0);
    }
    for (int current : {7, -3}) {
        TexFormSel dialog(Parent, wxID_ANY, "Set Texture Files", &Files, current);
        EXPECT_EQ(Selected(dialog), -1) << current;
        EXPECT_EQ(Answer(dialog, wxID_OK), current + 1);
    }
}

TEST_F(TexFormSelTest, MissingFileAndFifoGetTheGreySquareInTheirOwnRow) {
    const wxString fifo = Dir + "/pipe.png";
    // The FIFO is given a .png name so it reads like a picture; opening it for reading must not
    // block building the dialog.
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    wxArrayString files = Files;
    files.Insert(Dir + "/missing.png", 0);
    files.Insert(fifo, 1);
    // wxLogNull keeps the failed loads from logging anything while it is in scope.
    wxLogNull quiet;
    TexFormSel dialog(Parent, wxID_ANY, "Set Texture Files", &files, 0);
    // Six images: one for the leading row and one for each of the five files.
    ASSERT_EQ(dialog.GetThumbnails()->GetImageCount(), 6);
    const wxImage grey = dialog.GetThumbnails()->GetBitmap(0).ConvertToImage();
    for (int row : {1, 2}) {
        const wxImage thumb = dialog.GetThumbnails()->GetBitmap(row).ConvertToImage();
        EXPECT_EQ(thumb.GetRed(10, 10), grey.GetRed(10, 10)) << row;
        EXPECT_EQ(thumb.GetRed(10, 10), 250) << row;
    }
    // Row 3 keeps the first readable picture.
    EXPECT_EQ(dialog.GetThumbnails()->GetBitmap(3).ConvertToImage().GetRed(10, 10), 60);
}

}  // namespace
