// The texture files dialog shown for real: its rows and thumbnails, adding, changing and removing
// files through answered file dialogs, files from elsewhere refused, pictures that cannot be read
// (a FIFO among them) shown as placeholders, and the list OK hands back.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/testing.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "../app/frame_fixture.h"
#include "dialogs/tex_form.h"
#include "modal_answer.h"

namespace {

const wxString kRefused = "Texture files must be in the same directory as the ZKV saved file:";

class TexFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxTheApp->ProcessIdle();
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
        Parent = new wxFrame(nullptr, wxID_ANY, "texture files test");
        Root = wxFileName::CreateTempFileName("marbolt-texfiles");
        wxRemoveFile(Root);
        wxMkdir(Root);
        D = Root + "/D/";
        E = Root + "/E/";
        wxMkdir(D);
        wxMkdir(E);
        Picture(D + "a.png", 200, 0, 0);
        Picture(D + "c.png", 0, 0, 200);
        Picture(E + "e.png", 0, 200, 200);
        Picture(E + "b-c.png", 200, 200, 0);
        wxFile(D + "bad.png", wxFile::write).Write("no picture");
        ASSERT_EQ(mkfifo((D + "pipe.png").fn_str(), 0600), 0);
    }

    void TearDown() override {
        Parent->Destroy();
        wxTheApp->ProcessIdle();
        wxFileName::Rmdir(Root, wxPATH_RMDIR_RECURSIVE);
    }

    // A test-written picture of one colour.
    static void Picture(const wxString& path, unsigned char r, unsigned char g, unsigned char b) {
        wxImage image(8, 8);
        image.SetRGB(wxRect(0, 0, 8, 8), r, g, b);
        ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    }

    static void Click(TexForm& dialog, int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        dialog.GetEventHandler()->ProcessEvent(click);
    }
    static void Select(TexForm& dialog, long row) {
        dialog.GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // Add or Change answered with a file; a refusal's text is kept in Refusal.
    void ChooseFile(TexForm& dialog, int button, const wxString& path) {
        Refusal.clear();
        wxTEST_DIALOG(Click(dialog, button), ExpectFile(path), ExpectMessage(wxID_OK, &Refusal).Optional());
    }

    static std::vector<std::string> Labels(TexForm& dialog) {
        std::vector<std::string> labels;
        for (long row = 0; row < dialog.GetList()->GetItemCount(); ++row)
            labels.push_back(dialog.GetList()->GetItemText(row).ToStdString());
        return labels;
    }

    // The colour in the middle of a row's thumbnail as "r,g,b", and whether the row shows it.
    static std::string Thumb(TexForm& dialog, long row) {
        wxListItem item;
        item.SetId(row);
        item.SetMask(wxLIST_MASK_IMAGE);
        dialog.GetList()->GetItem(item);
        if (item.GetImage() != row) return "row shows image " + std::to_string(item.GetImage());
        const wxImage image = dialog.GetThumbnails()->GetBitmap(static_cast<int>(row)).ConvertToImage();
        if (image.GetWidth() != 64 || image.GetHeight() != 64) return "not 64 x 64";
        return std::to_string(image.GetRed(32, 32)) + "," + std::to_string(image.GetGreen(32, 32)) + "," +
               std::to_string(image.GetBlue(32, 32));
    }

    static std::vector<std::string> Strings(const wxArrayString& list) {
        std::vector<std::string> out;
        for (const wxString& s : list) out.push_back(s.ToStdString());
        return out;
    }

    // Shows the dialog; work() runs inside its loop and must end it.
    static int Show(TexForm& dialog, const std::function<void()>& work) {
        const auto answered = AnswerWhenModal(&dialog, work);
        const int result = dialog.ShowModal();
        EXPECT_TRUE(*answered);
        return result;
    }

    wxFrame* Parent = nullptr;
    wxString Root, D, E;
    wxString Refusal;
};

const std::string kRed = "200,0,0", kBlue = "0,0,200", kYellow = "200,200,0", kGreen = "0,255,0";

TEST_F(TexFormTest, EditingTheListRowByRow) {
    wxArrayString source;
    source.Add(D + "a.png");
    source.Add(E + "b-c.png");
    TexForm dialog(Parent, wxID_ANY, "Set Texture Files", &source, D);
    const int result = Show(dialog, [&] {
        EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"#1-a.png", "#2-b-c.png"}));
        EXPECT_EQ(dialog.GetThumbnails()->GetImageCount(), 2);
        EXPECT_EQ(Thumb(dialog, 0), kRed);
        EXPECT_EQ(Thumb(dialog, 1), kYellow);

        // From another directory: refused, nothing changes.
        ChooseFile(dialog, TexForm::ID_ADD_TEXTURE, E + "e.png");
        EXPECT_EQ(Refusal, kRefused + D);
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 2);

        // A text file and a FIFO still get their rows, with placeholders, and nothing blocks.
        ChooseFile(dialog, TexForm::ID_ADD_TEXTURE, D + "bad.png");
        ChooseFile(dialog, TexForm::ID_ADD_TEXTURE, D + "pipe.png");
        EXPECT_EQ(Refusal, "");
        EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"#1-a.png", "#2-b-c.png", "#3-bad.png", "#4-pipe.png"}));
        EXPECT_EQ(dialog.GetThumbnails()->GetImageCount(), 4);
        EXPECT_EQ(Thumb(dialog, 2), kGreen);
        EXPECT_EQ(Thumb(dialog, 3), kGreen);

        // Change refuses another directory as Add does, then takes a file of the model's.
        Select(dialog, 0);
        ChooseFile(dialog, TexForm::ID_CHANGE_TEXTURE, E + "e.png");
        EXPECT_EQ(Refusal, kRefused + D);
        EXPECT_EQ(Labels(dialog)[0], "#1-a.png");
        EXPECT_EQ(Thumb(dialog, 0), kRed);
        ChooseFile(dialog, TexForm::ID_CHANGE_TEXTURE, D + "c.png");
        EXPECT_EQ(Labels(dialog)[0], "#1-c.png");
        EXPECT_EQ(Thumb(dialog, 0), kBlue);

        // A cancelled file dialog changes nothing.
        wxTEST_DIALOG(Click(dialog, TexForm::ID_CHANGE_TEXTURE), wxExpectDismissableModal<wxFileDialog>(wxID_CANCEL));
        wxTEST_DIALOG(Click(dialog, TexForm::ID_ADD_TEXTURE), wxExpectDismissableModal<wxFileDialog>(wxID_CANCEL));
        EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"#1-c.png", "#2-b-c.png", "#3-bad.png", "#4-pipe.png"}));

        // Removing the second row numbers the rows after it again and reloads their pictures.
        dialog.GetList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        Select(dialog, 1);
        Click(dialog, TexForm::ID_REMOVE_TEXTURE);
        EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"#1-c.png", "#2-bad.png", "#3-pipe.png"}));
        EXPECT_EQ(dialog.GetThumbnails()->GetImageCount(), 3);
        EXPECT_EQ(Thumb(dialog, 0), kBlue);
        EXPECT_EQ(Thumb(dialog, 1), kGreen);
        EXPECT_EQ(Thumb(dialog, 2), kGreen);

        // Remove and Change without a selected row do nothing.
        Click(dialog, TexForm::ID_REMOVE_TEXTURE);
        Click(dialog, TexForm::ID_CHANGE_TEXTURE);
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 3);
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Strings(dialog.GetPaths()),
              (std::vector<std::string>{(D + "c.png").ToStdString(), (D + "bad.png").ToStdString(),
                                        (D + "pipe.png").ToStdString()}));
}

TEST_F(TexFormTest, OkRebuildsEveryPathInTheModelDirectory) {
    wxArrayString source;
    source.Add(D + "a.png");
    source.Add(E + "b-c.png");
    struct Case {
        wxString directory;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {D, {(D + "a.png").ToStdString(), (D + "b-c.png").ToStdString()}},
        // A model never saved has no directory: the names stay bare.
        {wxString(), {"a.png", "b-c.png"}},
    };
    for (const Case& c : cases) {
        TexForm dialog(Parent, wxID_ANY, "Set Texture Files", &source, c.directory);
        EXPECT_EQ(Show(dialog, [&] { Click(dialog, wxID_OK); }), 1);
        EXPECT_EQ(Strings(dialog.GetPaths()), c.expected);
    }
}

TEST_F(TexFormTest, AddIsRefusedOutsideTheExactModelDirectory) {
    struct Case {
        wxString directory;
        wxString chosen;
        wxString refusal;
    };
    // A model never saved refuses every file and says it must be saved first; a directory
    // spelled in another case is another one.
    const wxString unsaved =
        "The model must be saved first: texture files must be in the same directory as the ZKV saved file.";
    const Case cases[] = {{wxString(), D + "a.png", unsaved},
                          {D.Upper(), D + "a.png", kRefused + D.Upper()},
                          {D, E + "e.png", kRefused + D}};
    wxArrayString none;
    for (const Case& c : cases) {
        TexForm dialog(Parent, wxID_ANY, "Set Texture Files", &none, c.directory);
        EXPECT_EQ(Show(dialog,
                       [&] {
                           ChooseFile(dialog, TexForm::ID_ADD_TEXTURE, c.chosen);
                           Click(dialog, wxID_OK);
                       }),
                  1);
        EXPECT_EQ(Refusal, c.refusal);
        EXPECT_TRUE(dialog.GetPaths().IsEmpty()) << c.directory;
    }
}

TEST_F(TexFormTest, CancelKeepsTheCallersListAndAFullListTakesNoMore) {
    wxArrayString full;
    for (int i = 0; i < 999; ++i) full.Add(D + wxString::Format("missing%d.png", i));
    TexForm dialog(Parent, wxID_ANY, "Set Texture Files", &full, D);
    wxString shown;
    EXPECT_EQ(Show(dialog,
                   [&] {
                       // The box comes before any file dialog.
                       wxTEST_DIALOG(Click(dialog, TexForm::ID_ADD_TEXTURE), ExpectMessage(wxID_OK, &shown));
                       Click(dialog, wxID_CANCEL);
                   }),
              0);
    EXPECT_EQ(shown, "At most 999 texture files");
    EXPECT_EQ(dialog.GetList()->GetItemCount(), 999);
    EXPECT_EQ(full.GetCount(), 999u);
}

}  // namespace
