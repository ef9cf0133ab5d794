// Every edit of what Save writes counts as a change, whichever way it is made: File > New asks
// before it drops it, and Undo gives back the model as it was opened. Save answers the question
// until the model differs from the file again.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colourdata.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../files/zkv_test_model.h"
#include "dialogs/tex_form.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "files/zkv_file.h"
#include "frame_fixture.h"
#include "list_events.h"
#include "modal_answer.h"
#include "model/camera.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "panels/camera_panel.h"
#include "panels/gr_panel.h"
#include "panels/groupl.h"
#include "panels/line_panel.h"

namespace {

const wxString kQuestion = "Do you want save your changes?";

class UnsavedEditTest : public ScratchDirFrameTest {
protected:
    UnsavedEditTest() : ScratchDirFrameTest("marbolt-unsaved-") {}

    DocumentState& Doc() { return Frame->GetDocument(); }
    GroupStore& Store() { return *Doc().Store; }
    Group& Drawing() { return *Doc().CurrentGroup; }
    int IndexOfId(int id) { return Store().IndexOfId(id); }

    void Type(const wxString& text) { SendOwn(EVT_CMDLINE_TEXT, text); }
    void SaveAs(const wxString& path) { wxTEST_DIALOG(SendMenu(109), ExpectFile(path)); }

    // Opens a model; a question about the model before it is answered No.
    void Open(const wxString& path) {
        wxString ignored;
        wxCommandEvent open(wxEVT_NULL, 0);
        open.SetString(path);
        wxTEST_DIALOG(Frame->OnOpen(open), ExpectMessage(wxID_NO, &ignored).Optional());
    }

    // File > New answered with `answer` when it asks; the question it showed, empty for none.
    wxString New(int answer) {
        wxString shown;
        wxTEST_DIALOG(SendMenu(111), ExpectMessage(answer, &shown).Optional());
        return shown;
    }

    // Whether File > Open asks before it drops the model. It is answered Cancel, and a file that
    // is not there is opened, so the model stays either way.
    bool OpenAsks() {
        wxString first, second;
        wxCommandEvent open(wxEVT_NULL, 0);
        open.SetString(PathOf("missing.zkv"));
        wxTEST_DIALOG(Frame->OnOpen(open), ExpectMessage(wxID_CANCEL, &first).Optional(),
                      ExpectMessage(wxID_OK, &second).Optional());
        return first == kQuestion;
    }

    // What Save writes of the model: every group, the texture list and the origin offset.
    std::string ModelImage() {
        ZkvViewSettings view;
        std::memcpy(view.originOffset, Doc().OriginOffset, sizeof view.originOffset);
        std::vector<uint8_t> out;
        ZkvFile::WriteBinary(out, *Frame->GetEngine()->TopDrawing(), Store(), Doc().TextureFiles, view);
        return std::string(out.begin(), out.end());
    }

    static void AddLine(Group& g, double y) {
        LineData line;
        line.Set(0, y, 0, 1, y, 0);
        g.AddLine(line);
    }

    // The main drawing with two lines, the first in block 1 "walls"; groups "roof" (id 300) and
    // "eaves" (301), each with a line; a camera (302).
    void BuildModel() {
        AddLine(Drawing(), 0);
        AddLine(Drawing(), 1);
        Drawing().lineAttrs[0].blockIds[0] = 1;
        Drawing().SetBlockName(1, "walls");
        Group* roof = Store().NewGroup();
        roof->SetName("roof");
        AddLine(*roof, 2);
        Group* eaves = Store().NewGroup();
        eaves->SetName("eaves");
        AddLine(*eaves, 3);
        Store().NewCamera();
        ASSERT_EQ(IndexOfId(302), 2);
    }

    void SelectLine(int pos) {
        Doc().SelectedLines = {pos};
        Drawing().lineAttrs[pos].state = 2;
        SendMenu(ID_SHOW_PROPERTIES);
    }
    void SelectGroup(int id) {
        const int pos = IndexOfId(id);
        Doc().SelectedGroups = {pos};
        Store().Item(pos)->state = 2;
        SendMenu(ID_SHOW_PROPERTIES);
    }
    void Apply(PropertyPage* page) {
        wxCommandEvent click(wxEVT_BUTTON, page->GetApplyId());
        click.SetEventObject(page->FindWindow(page->GetApplyId()));
        page->GetEventHandler()->ProcessEvent(click);
    }
    // The end of a label edit in a list row, as the control raises it.
    static void Rename(IdList* list, int id, const wxString& label) {
        const long row = list->FindRow(id);
        ASSERT_GE(row, 0);
        EndLabelEdit(list, row, label);
    }
    static void Click(wxDialog& dialog, int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        dialog.GetEventHandler()->ProcessEvent(click);
    }
    // File > Texture files, adding the file at path to the list.
    void AddTextureFile(const wxString& path) {
        AnswerNextModal<TexForm> answer([&](TexForm& dialog) {
            wxTEST_DIALOG(Click(dialog, TexForm::ID_ADD_TEXTURE), ExpectFile(path));
            Click(dialog, wxID_OK);
        });
        SendMenu(222);
        EXPECT_TRUE(answer.Answered());
    }
};

}  // namespace

TEST_F(UnsavedEditTest, EveryEditAsksBeforeNewAndUndoGivesTheModelBack) {
    const wxString model = PathOf("model.zkv");
    const wxString texture = PathOf("wood.png");
    ASSERT_TRUE(wxImage(4, 4).SaveFile(texture, wxBITMAP_TYPE_PNG));
    TestModel textured;
    AddUnitTriangle(textured.main, 1);
    textured.doc.TextureFiles.Add(texture);
    const wxString texturedPath = PathOf("textured.zkv");
    const std::vector<uint8_t> texturedBytes = textured.Write();
    WriteBytes(texturedPath, std::string(texturedBytes.begin(), texturedBytes.end()));

    MakeFrame();
    BuildModel();
    SaveAs(model);

    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const std::vector<Case> cases = {
        {"a circle drawn", [&] { Type("circle"), Type("3,3,0"), Type("1"); }},
        {"a line erased", [&] { SelectLine(1), Type("erase"); }},
        {"a line's end on the line page",
         [&] {
             SelectLine(0);
             Frame->GetLinePage()->GetBox(1)->SetValue("0.5");
             Apply(Frame->GetLinePage());
         }},
        {"a line's blocks on the line page",
         [&] {
             SelectLine(0);
             LinePanel* page = Frame->GetLinePage();
             page->EditBlocks = [](Group*, uint8_t ids[4]) {
                 ids[1] = 7;
                 return static_cast<int>(wxID_OK);
             };
             wxCommandEvent click(wxEVT_BUTTON, page->GetBlocksId());
             page->GetEventHandler()->ProcessEvent(click);
             Apply(page);
         }},
        {"a group renamed in the group list",
         [&] { Rename(Frame->GetGroupListPage()->GetGroupList(), 300, "attic"); }},
        {"a block renamed in the block list",
         [&] { Rename(Frame->GetGroupListPage()->GetSelectionList(), 1, "floor"); }},
        {"a group's id on the group page",
         [&] {
             SelectGroup(300);
             Frame->GetGroupPage()->GetIdSpin()->SetValue(350);
             Apply(Frame->GetGroupPage());
         }},
        {"a group's opacity on the group page",
         [&] {
             SelectGroup(300);
             Frame->GetGroupPage()->GetOpacitySpin()->SetValue(40);
             Apply(Frame->GetGroupPage());
         }},
        {"a group's shown kinds on the group page",
         [&] {
             SelectGroup(300);
             Frame->GetGroupPage()->GetFlagBox(0)->SetValue(false);
             Apply(Frame->GetGroupPage());
         }},
        {"a group's position on the group page",
         [&] {
             SelectGroup(300);
             Frame->GetGroupPage()->GetBox(0)->SetValue("7");
             Apply(Frame->GetGroupPage());
         }},
        {"a camera's opacity on the camera page",
         [&] {
             SelectGroup(302);
             Frame->GetCameraPage()->GetOpacitySpin()->SetValue(50);
             Apply(Frame->GetCameraPage());
         }},
        {"a camera's view angle on the camera page",
         [&] {
             SelectGroup(302);
             Frame->GetCameraPage()->GetBox(6)->SetValue("50");
             Apply(Frame->GetCameraPage());
         }},
        {"a camera's stereo on the camera page",
         [&] {
             SelectGroup(302);
             Frame->GetCameraPage()->GetStereoBox()->SetValue(true);
             Apply(Frame->GetCameraPage());
         }},
        {"groups linked",
         [&] {
             Doc().SelectedGroups = {IndexOfId(300)};
             Type("link");
             Doc().SelData.kind = 4;
             Doc().SelData.index = IndexOfId(301);
             Doc().SelData.selected = 1;
             Doc().SelectedGroups.push_back(IndexOfId(301));
             SendOwn(EVT_SELECTION_DATA, "setSelData");
             Frame->GetEngine()->Execute("**Cancel**");
         }},
        {"a selection block made", [&] { SelectLine(1), Type("block"); }},
        {"the origin offset", [&] { Type("oriset"), Type("5,0,0"); }},
        {"the colour button with a line selected",
         [&] {
             SelectLine(0);
             Frame->ChooseColour = [](wxColourData& data) {
                 data.SetColour(wxColour(255, 0, 0));
                 return static_cast<int>(wxID_OK);
             };
             wxCommandEvent click(wxEVT_BUTTON, ID_COLOUR_BUTTON);
             Frame->GetColourButton()->GetEventHandler()->ProcessEvent(click);
         }},
        {"the texture list", [&] { AddTextureFile(texture); }},
        {"a model with a texture inserted", [&] { wxTEST_DIALOG(SendMenu(105), ExpectFile(texturedPath)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(model);
        const std::string opened = ModelImage();
        c.edit();
        ASSERT_FALSE(Frame->GetEngine()->IsRunning());
        const std::string edited = ModelImage();
        // Compared whole, not printed: a model image is a few kilobytes.
        ASSERT_TRUE(edited != opened) << "the edit changes what Save writes";
        EXPECT_EQ(New(wxID_CANCEL), kQuestion);
        EXPECT_TRUE(ModelImage() == edited) << "Cancel keeps the edit";
        Type("u");
        EXPECT_TRUE(ModelImage() == opened) << "undo gives the opened model back";
        EXPECT_EQ(New(wxID_NO), "") << "the model is the file's again";
    }
}

// Save answers the question until the model differs from the file again: by a change, by an undo
// past the save, or by a command that went on after it.
TEST_F(UnsavedEditTest, SaveAnswersTheQuestionUntilTheModelDiffersAgain) {
    MakeFrame();
    Type("circle"), Type("0,0,0"), Type("1");
    SaveAs(PathOf("model.zkv"));
    EXPECT_FALSE(OpenAsks());
    Type("circle"), Type("5,0,0"), Type("1");
    EXPECT_TRUE(OpenAsks());
    SendMenu(108);
    EXPECT_FALSE(OpenAsks());

    // Undone past the save: the model is not the file's, and a new change does not make it so.
    Type("u");
    ASSERT_EQ(Drawing().arcs.GetCount(), 1);
    EXPECT_TRUE(OpenAsks());
    Type("circle"), Type("9,0,0"), Type("1");
    EXPECT_TRUE(OpenAsks());
    SendMenu(108);
    EXPECT_FALSE(OpenAsks());

    // A line strip saved halfway: its next line is a change under the level it took at its start.
    Type("line"), Type("0,0,0"), Type("1,1,0");
    SendMenu(108);
    Type("2,0,0");
    Frame->GetEngine()->Execute("**Cancel**");
    EXPECT_EQ(Drawing().lines.GetCount(), 2);
    EXPECT_TRUE(OpenAsks());

    // A rename to the name the group has changes nothing, and its level is given back.
    Store().NewGroup()->SetName("shed");
    SendMenu(ID_RELOAD_GROUP_ROWS);
    SendMenu(108);
    const int levels = Frame->GetEngine()->GetUndoCount();
    Rename(Frame->GetGroupListPage()->GetGroupList(), Store().Item(0)->GetId(), "shed");
    EXPECT_EQ(Frame->GetEngine()->GetUndoCount(), levels);
    EXPECT_FALSE(OpenAsks());

    // A group turned on its page and saved before a paint: the paint that brings its world
    // matrix up to date under the next command's level is no change.
    SelectGroup(Store().Item(0)->GetId());
    Frame->GetGroupPage()->GetBox(3)->SetValue("30");
    Apply(Frame->GetGroupPage());
    SendMenu(108);
    Type("circle");
    Store().UpdateWorldMatrices();
    SendMenu(ID_CANCEL);
    EXPECT_FALSE(OpenAsks());
}

// An edit made while a command waits counts whatever becomes of the command: ended by Esc or the
// right button, finished, or refused with "Data reject". New asks before it drops the edit, and
// Undo gives the opened model back.
TEST_F(UnsavedEditTest, AnEditBesideAWaitingCommandIsKeptAndAskedAbout) {
    const wxString model = PathOf("model.zkv");
    const wxString texture = PathOf("wood.png");
    ASSERT_TRUE(wxImage(4, 4).SaveFile(texture, wxBITMAP_TYPE_PNG));
    MakeFrame();
    BuildModel();
    SaveAs(model);

    struct Waiting {
        const char* what;
        std::vector<const char*> start;
        std::vector<const char*> finish;  // the rest of its input; empty where not tried
        std::vector<const char*> reject;  // input its change is refused at; empty where not tried
    };
    const std::vector<Waiting> commands = {
        {"arc", {"arc"}, {"0,0,0", "1,1,0", "2,0,0"}, {}},
        {"circle", {"circle"}, {"3,3,0", "1"}, {"0,0,0", "1e152"}},
        {"line", {"line"}, {"0,0,0", "1,0,0", "MouseRButton"}, {"1e300,0,0", "@1e300,0,0"}},
        {"a line strip with a line drawn", {"line", "0,5,0", "1,5,0"}, {"2,5,0", "MouseRButton"},
         {"@1e300,0,0"}},
        {"rectangle", {"rectangle"}, {"0,0,0", "2,1,0"}, {}},
        {"polygon", {"polygon"}, {}, {}},
        {"sphere", {"sphere"}, {}, {}},
        {"box", {"box"}, {}, {}},
        {"camera", {"cam"}, {}, {}},
        {"a camera being placed", {"cam", "0,0,9"}, {"0,0,0"}, {}},
        {"dlen", {"dlen"}, {}, {}},
        {"zoom", {"z"}, {}, {}},
    };
    struct Edit {
        const char* what;
        std::function<void()> make;
        std::function<bool()> holds;
    };
    const std::vector<Edit> edits = {
        {"a camera's opacity on the camera page",
         [&] {
             SelectGroup(302);
             Frame->GetCameraPage()->GetOpacitySpin()->SetValue(40);
             Apply(Frame->GetCameraPage());
         },
         [&] { return IndexOfId(302) >= 0 && Store().Item(IndexOfId(302))->alpha == 0.4f; }},
        {"a group's position on the group page",
         [&] {
             SelectGroup(300);
             Frame->GetGroupPage()->GetBox(0)->SetValue("7");
             Apply(Frame->GetGroupPage());
         },
         [&] { return IndexOfId(300) >= 0 && Store().Item(IndexOfId(300))->position[0] == 7; }},
        {"a line's end on the line page",
         [&] {
             SelectLine(0);
             Frame->GetLinePage()->GetBox(1)->SetValue("0.5");
             Apply(Frame->GetLinePage());
         },
         [&] { return Drawing().lines.GetCount() > 0 && Drawing().lines.Item(0).v1->x == 0.5; }},
        {"a group renamed in the group list", [&] { Rename(Frame->GetGroupListPage()->GetGroupList(), 300, "attic"); },
         [&] { return IndexOfId(300) >= 0 && Store().Item(IndexOfId(300))->GetName() == "attic"; }},
        {"a block renamed in the block list",
         [&] { Rename(Frame->GetGroupListPage()->GetSelectionList(), 1, "floor"); },
         [&] { return Drawing().BlockName(1) == "floor"; }},
        {"the texture list", [&] { AddTextureFile(texture); },
         [&] { return Doc().TextureFiles.GetCount() == 1; }},
    };
    const char* const ends[] = {"Esc", "the right button", "finished", "Data reject"};
    CmdEngine& engine = *Frame->GetEngine();
    for (const Waiting& command : commands)
        for (const Edit& edit : edits)
            for (const char* end : ends) {
                const std::string endName = end;
                const std::vector<const char*>& rest = endName == "finished" ? command.finish : command.reject;
                if ((endName == "finished" || endName == "Data reject") && rest.empty()) continue;
                SCOPED_TRACE(std::string(command.what) + ", " + edit.what + ", " + end);
                Open(model);
                const std::string opened = ModelImage();
                for (const char* input : command.start) Type(input);
                ASSERT_TRUE(engine.IsRunning());
                edit.make();
                ASSERT_TRUE(edit.holds()) << "the edit was made";
                if (endName == "Esc") {
                    SendMenu(ID_CANCEL);
                } else if (endName == "the right button") {
                    engine.Execute("MouseRButton");
                } else {
                    for (const char* input : rest) Type(input);
                    engine.Execute("**Cancel**");
                }
                ASSERT_FALSE(engine.IsRunning());
                EXPECT_TRUE(edit.holds()) << "the edit stays";
                EXPECT_EQ(New(wxID_CANCEL), kQuestion);
                EXPECT_TRUE(edit.holds()) << "Cancel keeps the edit";
                // Each undo gives back one change: the command's own, when it made one, and the edit.
                for (int undo = 0; undo < 3 && ModelImage() != opened; ++undo) Type("u");
                EXPECT_FALSE(edit.holds()) << "undo gives the edit back";
                EXPECT_TRUE(ModelImage() == opened) << "undo gives the opened model back";
                EXPECT_EQ(New(wxID_NO), "") << "the model is the file's again";
            }
}
