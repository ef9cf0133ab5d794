// File > Insert and File > Export through the real frame, with the file dialogs and message
// boxes answered by the toolkit's test hook.
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../files/tagged40b_file.h"
#include "../files/zkv_test_model.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "frame_fixture.h"
#include "model/camera.h"
#include "model/font_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/placement_range.h"
#include "model/triangle_data.h"
#include "panels/groupl.h"
#include "view/tutform_area.h"

namespace {

const float kWhite[3] = {1, 1, 1};

void WriteModel(const wxString& path, TestModel& model) {
    const std::vector<uint8_t> bytes = model.Write();
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

// Files each native reader takes and the range check that ends every read refuses: linked groups
// placed past the range (binary 5.0), a text laid out past it (text 4.0 and tagged 4.0b).
std::vector<std::pair<const char*, std::string>> NativeFilesPastTheRange() {
    TestModel linked;
    Group* parent = linked.store.NewGroup();
    Group* child = linked.store.NewGroup();
    LineData line;
    line.Set(0, 0, 0, 1, 0, 0);
    child->AddLine(line);
    linked.store.Link(parent, child);
    parent->position[0] = 1e308;
    child->position[0] = 1e308;
    const std::vector<uint8_t> linkedBytes = linked.Write();
    TestModel text;
    const double at[3] = {1.7e308, 0, 0};
    text.main.AddText("WW", at, 1, 0, 2, 0, 1e306, kWhite, nullptr, "stdtext");
    const std::vector<uint8_t> text40b = TextFile40b("WW", 1.7e308, 1e306);
    return {{"far.zkv", std::string(linkedBytes.begin(), linkedBytes.end())},
            {"far40.zkv", ZkvFile::WriteText40(text.doc, 0, 1)},
            {"far40b.zkv", std::string(text40b.begin(), text40b.end())}};
}

class InsertFrameTest : public ScratchDirFrameTest {
protected:
    InsertFrameTest() : ScratchDirFrameTest("marbolt-insert-") {}

    void SetUp() override {
        ScratchDirFrameTest::SetUp();
        InstallFontFileLoader();
        wxFileName::Mkdir(Dir + "/in", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }

    // A group of the store with one line, entered in group edit mode.
    Group* EditGroup() {
        DocumentState& d = Frame->GetDocument();
        Group* g = d.Store->NewGroup();
        LineData line;
        line.Set(0, 0, 0, 0, 5, 0);
        g->AddLine(line);
        Frame->GetGroupListPage()->LoadGroups();
        Frame->GetEngine()->EnterGroupEdit(g);
        EXPECT_EQ(d.CurrentGroup, g);
        return g;
    }

    void Insert(const wxString& path) { wxTEST_DIALOG(SendMenu(105), ExpectFile(path)); }
    void OpenPath(const wxString& path) {
        wxCommandEvent open(wxEVT_NULL, 0);
        open.SetString(path);
        Frame->OnOpen(open);
    }
    void Type(const char* text) { SendOwn(EVT_CMDLINE_TEXT, text); }
    wxString HistoryText() { return Frame->GetHistoryPanel()->GetHistoryText(); }
    int GroupRows() { return Frame->GetGroupListPage()->GetGroupList()->GetItemCount(); }
    // The model as Save would write it, without the view.
    std::string ModelImage() {
        DocumentState& d = Frame->GetDocument();
        std::vector<uint8_t> out;
        ZkvFile::WriteBinary(out, *Frame->GetEngine()->TopDrawing(), *d.Store, d.TextureFiles, ZkvViewSettings());
        return std::string(out.begin(), out.end());
    }
};

}  // namespace

// The same binary file twice: its groups twice, its textures once, a texture number past the
// file's list none; the title and the zoom stay and each Insert is one undo level.
TEST_F(InsertFrameTest, BinaryFileTwice) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    DrawLine();
    wxTEST_DIALOG(SendMenu(109), ExpectFile(PathOf("model.zkv")));
    const wxString title = Frame->GetTitle();
    Viewport* active = *d.ActiveViewportRef;
    active->HalfHeight = 37;
    const int undo = Frame->GetEngine()->GetUndoIndex();

    TestModel source;
    AddUnitTriangle(source.main, 3);
    AddUnitTriangle(source.main, 2);
    LineData line;
    line.Set(0, 0, 0, 2, 2, 2);
    source.store.NewGroup()->AddLine(line);
    source.doc.TextureFiles.Add("/x/one.png");
    source.doc.TextureFiles.Add("/x/two.png");
    const wxString path = PathOf("in/source.zkv");
    WriteModel(path, source);

    Insert(path);
    Insert(path);
    ASSERT_EQ(d.Store->GetCount(), 4);
    EXPECT_EQ(GroupRows(), 4);
    ASSERT_EQ(d.TextureFiles.size(), 2u);
    EXPECT_EQ(d.TextureFiles[0], PathOf("in/one.png"));
    EXPECT_EQ(d.TextureFiles[1], PathOf("in/two.png"));
    for (int i : {0, 2}) {
        const Group& drawing = *d.Store->Item(i);
        ASSERT_EQ(drawing.triangles.GetCount(), 2);
        EXPECT_EQ(drawing.triangles[0].texture, 0);
        EXPECT_EQ(drawing.triangles[1].texture, 2);
    }
    EXPECT_EQ(d.StartDirectory, PathOf("in/"));
    EXPECT_EQ(Frame->GetTitle(), title);
    EXPECT_EQ(Frame->GetStartFileName().GetFullPath(), PathOf("model.zkv"));
    EXPECT_EQ(active->HalfHeight, 37);
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), undo + 2);
}

// "u" takes back the Insert and nothing before it; a model changed only by an Insert is a
// changed model when the window closes.
TEST_F(InsertFrameTest, UndoTakesBackTheInsertAlone) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    TestModel source;
    AddUnitTriangle(*source.store.NewGroup(), 0);
    const wxString path = PathOf("in/one.zkv");
    WriteModel(path, source);

    Insert(path);
    ASSERT_EQ(d.Store->GetCount(), 1);
    wxString shown;
    wxTEST_DIALOG(EXPECT_FALSE(CloseFrame()), ExpectMessage(wxID_CANCEL, &shown));
    EXPECT_EQ(shown, "Do you want save your changes?");

    DrawLine();
    Insert(path);
    ASSERT_EQ(d.Store->GetCount(), 2);
    Type("u");
    EXPECT_EQ(d.Store->GetCount(), 1);
    EXPECT_EQ(d.CurrentGroup->lines.GetCount(), 1) << "the line drawn before the Insert";
    EXPECT_EQ(GroupRows(), 1);
}

// A main drawing of texts only inserted into an empty store is kept, as the first root.
TEST_F(InsertFrameTest, MainDrawingOfTextsIntoAnEmptyStore) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    TestModel source;
    const double p[3] = {1, 1, 0};
    source.main.AddText("label", p, 1, 0, 2, 0, 1, kWhite, nullptr, "stdtext");
    const wxString path = PathOf("in/texts.zkv");
    WriteModel(path, source);
    Insert(path);
    ASSERT_EQ(d.Store->GetCount(), 1);
    EXPECT_EQ(d.Store->FirstRoot(), d.Store->Item(0));
    EXPECT_EQ(d.Store->Item(0)->texts.GetCount(), 1);
    EXPECT_EQ(GroupRows(), 1);
}

// A file that is refused tells why and changes nothing: not the model, the start directory, the
// textures, group edit mode, the undo position or the command that runs.
TEST_F(InsertFrameTest, RefusedFilesInGroupEditChangeNothing) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    d.TextureFiles.Add(PathOf("t.png"));
    d.StartDirectory = Dir + "/";
    Group* edited = EditGroup();

    TestModel nanSource;
    LineData line;
    line.Set(1234.5678, 0, 0, 1, 0, 0);
    nanSource.store.NewGroup()->AddLine(line);
    std::vector<uint8_t> nanBytes = nanSource.Write();
    const double mark = 1234.5678, nan = std::numeric_limits<double>::quiet_NaN();
    auto at = std::search(nanBytes.begin(), nanBytes.end(), reinterpret_cast<const uint8_t*>(&mark),
                          reinterpret_cast<const uint8_t*>(&mark) + 8);
    ASSERT_NE(at, nanBytes.end());
    std::memcpy(&*at, &nan, 8);

    std::string stl(80, ' ');
    stl += std::string("\x03\0\0\0", 4) + std::string(100, '\0');
    struct Case {
        const char* name;
        std::string bytes;  // empty: a directory of that name, which cannot be read
        const char* line;   // how the line after "Insert failed: <path> " starts, or none
        const char* box;    // "%s" stands for the path; none when the reader shows none
    };
    const Case cases[] = {
        {"nan.zkv", std::string(nanBytes.begin(), nanBytes.end()), "(damaged)", "Open failed"},
        {"damaged.zkv", "ver3data=4.0\nn\nn\nn\n[LINES]\nnan,0,0,1,1,1,1,1,1,1,1,1,0,0\n[END]\n",
         "(line 6: a number is not finite or out of range)", "Open failed"},
        {"damaged40b.zkv", std::string("ver3data=4.0b\n\0\0\0\0\0\x05\0\0\0", 24),
         "(byte 19: the length is out of range)", "Open failed"},
        {"folder.zkv", "", "(cannot open)", "Open failed"},
        {"old.zkv", "ver3data=3.0\n", nullptr, "Error: Only loads \"version 4.0 or 5.0\" files"},
        {"other.zkv", "hello\n", nullptr, "Error: It is not a Marbolt file"},
        {"damaged.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnan\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n",
         "(line 8: not a finite number)", "Open file failed %s"},
        {"binary.dxf", std::string("Maker Binary DXF\r\n\x1a\0\0\0SECTION\0", 30), "(line 1: a binary DXF file cannot be read)",
         "Open file failed %s"},
        {"damaged.obj", "v 0 0 0\nv nan 0 0\nv 1 1 1\nf 1 2 3\n", "(line 2: ", nullptr},
        {"folder.obj", "", "(cannot open)", "Open failed %s"},
        {"damaged.STL", stl, "(byte 80: 3 facets do not fit in the file)", nullptr},
        {"cut.stl", "solid a\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nendloop\nendfacet\n", "(line ", nullptr},
        {"other.3ds", std::string("\x3d\x3d\x06\0\0\0", 6), "(not a 3DS file)", "This is not a 3ds file"},
        {"cut.3DS", std::string("\x4d\x4d\x64\0\0\0", 6), "(byte ", nullptr},
    };
    Type("line");
    ASSERT_TRUE(Frame->GetEngine()->IsRunning());
    const std::string model = ModelImage();
    const int undo = Frame->GetEngine()->GetUndoIndex();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = PathOf(wxString("in/") + c.name);
        if (c.bytes.empty())
            wxFileName::Mkdir(path);
        else
            WriteBytes(path, c.bytes);
        const wxString before = HistoryText();
        wxString shown;
        if (c.box) {
            wxTEST_DIALOG(SendMenu(105), ExpectFile(path), ExpectMessage(wxID_OK, &shown));
        } else {
            Insert(path);
        }
        wxString box(c.box ? c.box : "");
        box.Replace("%s", path);
        EXPECT_EQ(shown, box);
        const wxString added = HistoryText().Mid(before.length());
        if (c.line) {
            // The reader's own progress lines may come first.
            const wxString last = added.AfterLast('\n');
            EXPECT_TRUE(last.StartsWith("Insert failed: " + path + " " + c.line)) << added;
            EXPECT_TRUE(last.EndsWith(")")) << added;
        } else {
            EXPECT_EQ(added, "");
        }
        EXPECT_EQ(d.GroupEditFlag, 1);
        EXPECT_EQ(d.CurrentGroup, edited);
        EXPECT_TRUE(Frame->GetEngine()->IsRunning());
        EXPECT_EQ(ModelImage(), model);
        EXPECT_EQ(d.StartDirectory, Dir + "/");
        ASSERT_EQ(d.TextureFiles.size(), 1u);
        EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), undo);
    }
}

// A good file cancels the command that runs and leaves group edit, only once it has been read.
TEST_F(InsertFrameTest, GoodFileEndsTheCommandAndGroupEdit) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    Group* edited = EditGroup();
    d.OriginOffset[0] = 0.5;  // an origin set inside the mode moves the edited group when it ends
    Type("line");
    const wxString path = PathOf("in/r12.dxf");
    WriteBytes(path, FileBytes(MARBOLT_FIXTURE_DIR "/r12_polylines.dxf"));
    Insert(path);
    EXPECT_FALSE(Frame->GetEngine()->IsRunning());
    EXPECT_TRUE(HistoryText().Contains("**Cancel**"));
    EXPECT_EQ(d.GroupEditFlag, 0);
    Group* top = Frame->GetEngine()->TopDrawing();
    EXPECT_EQ(d.CurrentGroup, top);
    EXPECT_GT(top->lines.GetCount(), 0);
    EXPECT_EQ(edited->lines.GetCount(), 1);
    EXPECT_DOUBLE_EQ(edited->lines[0].v1->x, 0.5);
}

// The fixtures of every format read into the model and reach the lists; an STL file, whose
// reader answers 1, goes to the current group without a reload.
TEST_F(InsertFrameTest, FixturesOfEveryFormatRead) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    Insert(MARBOLT_FIXTURE_DIR "/older_text.zkv");
    EXPECT_EQ(d.StartDirectory, wxString(MARBOLT_FIXTURE_DIR "/"));
    int groups = d.Store->GetCount();
    EXPECT_GT(groups, 0);
    EXPECT_EQ(GroupRows(), groups);
    ASSERT_EQ(d.TextureFiles.size(), 1u);
    Insert(MARBOLT_FIXTURE_DIR "/older_tagged.zkv");
    EXPECT_GT(d.Store->GetCount(), groups);
    EXPECT_EQ(GroupRows(), d.Store->GetCount());
    EXPECT_EQ(d.TextureFiles.size(), 2u);
    Insert(MARBOLT_FIXTURE_DIR "/entities_only.dxf");
    EXPECT_GT(d.CurrentGroup->lines.GetCount() + d.CurrentGroup->triangles.GetCount(), 0);
    for (const char* fixture : {MARBOLT_FIXTURE_DIR "/textured_box.obj", MARBOLT_FIXTURE_DIR "/two_meshes.3ds"}) {
        SCOPED_TRACE(fixture);
        groups = d.Store->GetCount();
        Insert(fixture);
        EXPECT_GT(d.Store->GetCount(), groups);
        EXPECT_EQ(GroupRows(), d.Store->GetCount());
    }
    EXPECT_TRUE(HistoryText().Contains("Objects loaded=2"));
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), 5);
}

// STL in group edit: the mode is left and the facets go to the main drawing.
TEST_F(InsertFrameTest, StlInGroupEditGoesToTheMainDrawing) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    Group* edited = EditGroup();
    const wxString path = PathOf("in/two.stl");
    WriteBytes(path, "solid two\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                     "endloop\nendfacet\nfacet normal 0 0 1\nouter loop\nvertex 1 0 0\nvertex 1 1 0\nvertex 0 1 0\n"
                     "endloop\nendfacet\nendsolid two\n");
    Insert(path);
    EXPECT_EQ(d.GroupEditFlag, 0);
    Group* top = Frame->GetEngine()->TopDrawing();
    EXPECT_EQ(d.CurrentGroup, top);
    EXPECT_EQ(top->triangles.GetCount(), 2);
    EXPECT_EQ(edited->triangles.GetCount(), 0);
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), 1);
}

// A type the extension does not name exactly reads nothing and says so; Cancel does nothing.
// Neither leaves group edit.
TEST_F(InsertFrameTest, UnknownTypeAndCancelKeepGroupEdit) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    Group* edited = EditGroup();
    const wxString path = PathOf("in/x.Stl");
    WriteBytes(path, "solid x\nendsolid x\n");
    const std::string model = ModelImage();
    wxString before = HistoryText();
    Insert(path);
    EXPECT_EQ(HistoryText(), before + "\nInsert failed: " + path + " (unknown file type)");
    before = HistoryText();
    wxTEST_DIALOG(SendMenu(105), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(HistoryText(), before);
    EXPECT_EQ(d.GroupEditFlag, 1);
    EXPECT_EQ(d.CurrentGroup, edited);
    EXPECT_EQ(ModelImage(), model);
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), 0);
    EXPECT_EQ(wxWindow::FindFocus(), Frame->GetHistoryPanel()->GetEditCmd());
}

// A name without a known extension writes nothing and says what it needs; the block rows are
// reloaded and the command line has the focus.
TEST_F(InsertFrameTest, ExportWithoutAKnownExtension) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    DrawLine();
    SelectionList* blocks = Frame->GetGroupListPage()->GetSelectionList();
    ASSERT_EQ(blocks->GetItemCount(), 0);
    d.CurrentGroup->lineAttrs[0].blockIds[0] = 4;  // not yet in the rows
    const wxString path = PathOf("part");
    const wxString before = HistoryText();
    Frame->GetView()->SetFocus();
    wxTEST_DIALOG(SendMenu(106), ExpectFile(path));
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_EQ(HistoryText(), before + "\nNothing exported: " + path + " needs .zkv, .dxf, .obj or .stl");
    EXPECT_EQ(blocks->GetItemCount(), 1);
    EXPECT_EQ(wxWindow::FindFocus(), Frame->GetHistoryPanel()->GetEditCmd());
}

// Export writes the whole model, the group being edited included, and leaves the model's file
// name, start directory, title and undo position as they were.
TEST_F(InsertFrameTest, ExportWritesAndKeepsTheDocument) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    DrawLine(3);
    wxTEST_DIALOG(SendMenu(109), ExpectFile(PathOf("model.zkv")));
    DrawLine(7);
    Group* edited = EditGroup();
    AddUnitTriangle(*edited, 0);
    const wxString title = Frame->GetTitle();
    const wxString start = d.StartDirectory;
    const int undo = Frame->GetEngine()->GetUndoIndex();
    ASSERT_NE(undo, 0);

    for (const char* name : {"a.zkv", "a.DXF", "a.obj", "a.STL"}) {
        SCOPED_TRACE(name);
        const wxString path = PathOf(wxString("in/") + name);
        bool asks = false;
        wxTEST_DIALOG(SendMenu(106), ExpectFile(path, &asks));
        EXPECT_TRUE(asks);
        EXPECT_EQ(d.GroupEditFlag, 0);
        EXPECT_NE(d.CurrentGroup, edited);
        const std::string written = FileBytes(path);
        EXPECT_FALSE(written.empty());
        EXPECT_EQ(Frame->GetStartFileName().GetFullPath(), PathOf("model.zkv"));
        EXPECT_EQ(d.StartDirectory, start);
        EXPECT_EQ(Frame->GetTitle(), title);
        EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), undo);
        Frame->GetEngine()->EnterGroupEdit(edited);
    }
    EXPECT_EQ(FileBytes(PathOf("in/a.zkv")).rfind("ver3data=4.0\r\n", 0), 0u);
    EXPECT_EQ(FileBytes(PathOf("in/a.STL")).size(), 134u) << "one facet";

    // What was exported reads back: two drawn lines and the edited group's, and its triangle.
    Frame->GetEngine()->LeaveGroupEdit();
    wxTEST_DIALOG(SendMenu(111), wxExpectModal<wxMessageDialog>(wxNO));
    Insert(PathOf("in/a.DXF"));
    EXPECT_EQ(d.CurrentGroup->lines.GetCount(), 3);
    EXPECT_EQ(d.CurrentGroup->triangles.GetCount(), 1);
    Insert(PathOf("in/a.STL"));
    EXPECT_EQ(d.CurrentGroup->triangles.GetCount(), 2);
    Insert(PathOf("in/a.obj"));
    ASSERT_EQ(d.Store->GetCount(), 1);
    EXPECT_EQ(d.Store->Item(0)->triangles.GetCount(), 1);
}

// An export whose file Open would refuse writes nothing, leaves a file already there as it was,
// and tells the user why and what to do; the same model exports to the formats that hold it.
TEST_F(InsertFrameTest, ExportThatWouldNotReadBackIsRefused) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    // A text as far down as the range check takes it, hanging from its bottom row: DXF stands
    // it at its baseline, past the range.
    const double at[3] = {0, -9.9999999865714289e299, 0};
    d.CurrentGroup->AddText("A", at, 1, 0, 2, 0, 1e290, kWhite, nullptr, "stdtext");
    // An arc far smaller than the rounding where the origin offset puts it: ZKV 4.0 would bring
    // its radius back as that rounding, past the limit.
    d.OriginOffset[1] = 1e170;
    const double half = (std::nextafter(1e170, 2e170) - 1e170) / 2;
    const double c[3] = {0, half - 1e139, 0}, e[3] = {0, half - 1e139 + 1e140, 0};
    d.CurrentGroup->AddArc(c, e, e, 2, kWhite, nullptr);
    ASSERT_TRUE(ModelStaysFinite(d.CurrentGroup, *d.Store, nullptr, nullptr, d.OriginOffset));

    const struct {
        const char* name;
        const char* reason;
    } refused[] = {{"a.dxf", "Nothing exported: DXF cannot bring this model back; read again, it would hold a text "
                             "out of the range of numbers."},
                   {"a.zkv", "Nothing exported: ZKV 4.0 cannot bring this model back; read again, it would hold an "
                             "arc's radius out of the range of numbers."}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        const wxString path = PathOf(wxString("in/") + r.name);
        WriteBytes(path, "kept");
        wxString shown;
        wxTEST_DIALOG(SendMenu(106), ExpectFile(path), ExpectMessage(wxID_OK, &shown));
        EXPECT_TRUE(shown.StartsWith(r.reason)) << shown;
        EXPECT_TRUE(shown.Contains("ZKV 5.0")) << shown;
        EXPECT_EQ(FileBytes(path), "kept");
        ASSERT_TRUE(wxRemoveFile(path));
        wxTEST_DIALOG(SendMenu(106), ExpectFile(path), ExpectMessage(wxID_OK, &shown));
        EXPECT_FALSE(wxFileExists(path));
    }
    const wxString obj = PathOf("in/a.obj");
    wxTEST_DIALOG(SendMenu(106), ExpectFile(obj));
    EXPECT_TRUE(wxFileExists(obj));
}

// A file whose geometry is not finite does not open either.
TEST_F(InsertFrameTest, OpenRefusesAFileThatIsNotFinite) {
    MakeFrame();
    TestModel source;
    source.main.position[0] = 1234.5678;
    std::vector<uint8_t> bytes = source.Write();
    const double mark = 1234.5678, inf = std::numeric_limits<double>::infinity();
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(&mark),
                          reinterpret_cast<const uint8_t*>(&mark) + 8);
    ASSERT_NE(at, bytes.end());
    std::memcpy(&*at, &inf, 8);
    const wxString path = PathOf("inf.zkv");
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    wxString shown;
    wxCommandEvent open(wxEVT_NULL, 0);
    open.SetString(path);
    wxTEST_DIALOG(Frame->OnOpen(open), ExpectMessage(wxID_OK, &shown));
    EXPECT_EQ(shown, "Error: Open failed");
    EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD");
}

// Files whose every number is finite but whose groups are placed where an element or a text box
// leaves the model's range, or whose arc is too large: Open and Insert refuse them and say why,
// and the model, its title and its undo levels stay as they were. Open sees the model with the
// origin offset the file brings.
TEST_F(InsertFrameTest, FilesPlacedPastTheRangeAreRefused) {
    MakeFrame();
    DrawLine();
    const wxString title = Frame->GetTitle();
    const int undo = Frame->GetEngine()->GetUndoIndex();
    const std::string model = ModelImage();
    const wxString point = "a point out of the range of numbers";
    const wxString placement = "a group's placement or the origin offset out of the range of numbers";
    struct Case {
        const char* name;
        std::function<void(TestModel&)> make;
        wxString reason;
        bool inserts;  // Insert, which keeps the document's origin offset, refuses it too
    };
    const Case cases[] = {
        {"line.zkv",
         [](TestModel& m) {
             Group* g = m.store.NewGroup();
             LineData l;
             l.Set(0.9e300, 0, 0, 0.9e300, 1, 0);
             g->AddLine(l);
             g->position[0] = 0.5e300;
         },
         point, true},
        {"text.zkv",
         [](TestModel& m) {
             Group* g = m.store.NewGroup();
             const double at[3] = {0, 0, 0};
             g->AddText("AB", at, 1, 0, 2, 0, 1e299, kWhite, nullptr, "stdtext");
         },
         "a text out of the range of numbers", true},
        {"circle.zkv",
         [](TestModel& m) {
             const double c[3] = {0, 0, 0}, s[3] = {1e200, 0, 0};
             m.store.NewGroup()->AddArc(c, s, s, 2, kWhite, nullptr);
         },
         "an arc's radius out of the range of numbers", true},
        {"linked.zkv",
         [](TestModel& m) {
             Group* parent = m.store.NewGroup();
             Group* child = m.store.NewGroup();
             LineData l;
             l.Set(0, 0, 0, 1, 0, 0);
             child->AddLine(l);
             ASSERT_EQ(m.store.Link(parent, child), 0);
             // Each position is within the range; the child's, under its parent's, is not.
             parent->position[0] = 0.9e300;
             child->position[0] = 0.9e300;
         },
         placement, true},
        // In range only under the document's origin offset, not under its own.
        {"offset.zkv",
         [](TestModel& m) {
             LineData l;
             l.Set(0.5e300, 0, 0, 0.5e300, 1, 0);
             m.store.NewGroup()->AddLine(l);
             m.doc.OriginOffset[0] = 0.6e300;
         },
         point, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel source;
        c.make(source);
        const wxString path = PathOf(wxString("in/") + c.name);
        WriteModel(path, source);

        wxString shown;
        wxCommandEvent open(wxEVT_NULL, 0);
        open.SetString(path);
        wxTEST_DIALOG(Frame->OnOpen(open), wxExpectModal<wxMessageDialog>(wxNO), ExpectMessage(wxID_OK, &shown));
        EXPECT_EQ(shown, "Open file failed " + path);
        EXPECT_EQ(HistoryText().AfterLast('\n'), wxString("Error: ") + c.name + ": " + c.reason);
        EXPECT_EQ(ModelImage(), model);
        EXPECT_EQ(Frame->GetTitle(), title);
        EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), undo);

        if (!c.inserts) continue;
        Insert(path);
        EXPECT_EQ(HistoryText().AfterLast('\n'), "Insert failed: " + path + " (" + c.reason + ")");
        EXPECT_FALSE(HistoryText().Contains("--UNDO--")) << "a refused read is given back quietly";
        EXPECT_EQ(ModelImage(), model);
        EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), undo);
        EXPECT_EQ(GroupRows(), 0);
    }
}

// A refused Open or Insert gives back all that the read changed on the way: the model, the camera
// a viewport looked through and the start folder, in each native version.
TEST_F(InsertFrameTest, RefusedReadsGiveBackTheViewCameraAndTheStartFolder) {
    MakeFrame();
    DrawLine();
    DocumentState& d = Frame->GetDocument();
    Camera* camera = d.Store->NewCamera();
    camera->SetName("Eye");
    Viewport* looking = Frame->GetView()->GetViewport(2);
    camera->SetupProjection(looking);
    looking->ViewCamera = camera;
    Frame->GetGroupListPage()->LoadGroups();
    // Each file's reader takes it; the range check that ends every read refuses its placed groups
    // or its text.
    d.StartDirectory = Dir + "/";
    const std::string model = ModelImage();
    const int undo = Frame->GetEngine()->GetUndoIndex();

    for (const auto& [name, bytes] : NativeFilesPastTheRange()) {
        const wxString path = PathOf(wxString("sub/") + name);
        wxFileName::Mkdir(Dir + "/sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBytes(path, bytes);
        for (bool insert : {false, true}) {
            SCOPED_TRACE(std::string(name) + (insert ? " inserted" : " opened"));
            if (insert) {
                Insert(path);
            } else {
                wxString shown;
                wxTEST_DIALOG(OpenPath(path), wxExpectModal<wxMessageDialog>(wxNO), ExpectMessage(wxID_OK, &shown));
                EXPECT_EQ(shown, "Open file failed " + path);
            }
            EXPECT_TRUE(HistoryText().AfterLast('\n').Contains(name)) << "refused, and says so";
            EXPECT_TRUE(HistoryText().AfterLast('\n').Contains("out of the range of numbers")) << "by the range check";
            EXPECT_EQ(ModelImage(), model);
            EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), undo);
            EXPECT_EQ(d.StartDirectory, Dir + "/");
            ASSERT_EQ(d.Store->GetCount(), 1);
            auto* eye = dynamic_cast<Camera*>(d.Store->Item(0));
            ASSERT_NE(eye, nullptr);
            EXPECT_EQ(looking->ViewCamera, eye);
            EXPECT_EQ(eye->GetViewport(), looking);
        }
    }
}

// A DXF file read in group edit is read again under the model's own origin offset once the mode
// is left; refused then, it leaves no undo level behind.
TEST_F(InsertFrameTest, DxfRefusedUnderTheModelOffsetLeavesNoUndoLevel) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    d.OriginOffset[0] = 0.9e300;
    EditGroup();
    const int undo = Frame->GetEngine()->GetUndoIndex();
    const wxString path = PathOf("in/far.dxf");
    WriteBytes(path, "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n-1e300\n11\n1\n0\nENDSEC\n0\nEOF\n");
    // The range check that ends every read refuses it and says why in the history, as for every
    // format.
    wxTEST_DIALOG(SendMenu(105), ExpectFile(path));
    EXPECT_EQ(HistoryText().AfterLast('\n'), "Insert failed: " + path + " (a point out of the range of numbers)");
    EXPECT_EQ(Frame->GetEngine()->TopDrawing()->lines.GetCount(), 0);
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), undo);
}

// A file that its reader takes and the range check refuses, opened or inserted while the engine is
// idle, while a command waits or in group edit: the model, the undo ring and whether the model
// counts as changed stay as they were, and Save then writes a file that Open takes again.
TEST_F(InsertFrameTest, RefusedReadsInEveryStateLeaveAModelThatSavesAndOpens) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    CmdEngine& engine = *Frame->GetEngine();
    DrawLine();
    Group* edited = d.Store->NewGroup();
    LineData line;
    line.Set(0, 0, 0, 0, 5, 0);
    edited->AddLine(line);
    const wxString model = PathOf("model.zkv");
    wxTEST_DIALOG(SendMenu(109), ExpectFile(model));

    // Single-precision formats (STL, 3DS) cannot hold a number past the range.
    std::vector<std::pair<const char*, std::string>> files = NativeFilesPastTheRange();
    files.emplace_back("far.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n5e300\n20\n0\n11\n1\n21\n0\n0\nENDSEC\n0\nEOF\n");
    files.emplace_back("far.obj", "v 5e300 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const char* const states[] = {"idle", "a command waiting", "group edit"};
    for (const auto& [name, bytes] : files) {
        const wxString path = PathOf(wxString("in/") + name);
        WriteBytes(path, bytes);
        for (const char* state : states)
            for (bool insert : {true, false}) {
                if (!insert && wxString(name).EndsWith(".obj")) continue;  // Open takes ZKV and DXF
                SCOPED_TRACE(std::string(name) + ", " + state + (insert ? ", inserted" : ", opened"));
                wxString question;
                wxTEST_DIALOG(OpenPath(model), ExpectMessage(wxID_NO, &question).Optional());
                const std::string opened = ModelImage();
                // The read ends a waiting command first; one that made nothing leaves no level.
                const int levels = engine.GetUndoCount(), position = engine.GetUndoPosition();
                const bool changed = engine.ModelChanged();
                if (std::string(state) == "a command waiting") {
                    Type("line");
                    Type("0,0,0");
                    ASSERT_TRUE(engine.IsRunning());
                } else if (std::string(state) == "group edit") {
                    engine.EnterGroupEdit(d.Store->Item(0));
                }
                const std::string before = ModelImage();

                if (insert) {
                    Insert(path);
                } else {
                    wxString shown;
                    wxTEST_DIALOG(OpenPath(path), ExpectMessage(wxID_OK, &shown));
                    EXPECT_EQ(shown, "Open file failed " + path);
                }
                EXPECT_TRUE(HistoryText().AfterLast('\n').Contains("out of the range of numbers")) << "refused";
                EXPECT_TRUE(ModelImage() == before) << "nothing of the file stays";
                const bool editing = std::string(state) == "group edit";
                EXPECT_EQ(d.GroupEditFlag, editing ? 1 : 0);
                EXPECT_EQ(d.CurrentGroup, editing ? d.Store->Item(0) : engine.TopDrawing());
                EXPECT_EQ(engine.GetUndoCount(), levels);
                EXPECT_EQ(engine.GetUndoPosition(), position);
                EXPECT_EQ(engine.ModelChanged(), changed);
                EXPECT_TRUE(engine.ModelIsFinite());

                wxString saveMessage;
                wxTEST_DIALOG(SendMenu(108), ExpectMessage(wxID_OK, &saveMessage).Optional());
                EXPECT_EQ(saveMessage, "") << "Save writes the model";
                wxString openMessage;
                wxTEST_DIALOG(OpenPath(model), ExpectMessage(wxID_OK, &openMessage).Optional());
                EXPECT_EQ(openMessage, "") << "and Open takes it again";
                EXPECT_TRUE(ModelImage() == opened);
            }
    }
}

// The second line behind the gate: a model that Open would refuse, put there past the gate, is
// not saved; the file on disk stays byte for byte and the program says why.
TEST_F(InsertFrameTest, SaveRefusesAModelThatOpenWouldRefuse) {
    MakeFrame();
    DrawLine();
    const wxString model = PathOf("model.zkv");
    wxTEST_DIALOG(SendMenu(109), ExpectFile(model));
    wxFFile file(model, "rb");
    wxString stored;
    ASSERT_TRUE(file.ReadAll(&stored, wxConvISO8859_1));
    file.Close();
    struct Case {
        const char* what;
        std::function<void(DocumentState&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a line past the range",
         [](DocumentState& d) {
             LineData far;
             far.Set(5e300, 0, 0, 1, 0, 0);
             d.CurrentGroup->AddLine(far);
         },
         "a point out of the range of numbers"},
        {"a group placed where its line leaves the range",
         [](DocumentState& d) {
             Group* g = d.Store->NewGroup();
             LineData l;
             l.Set(0.9e300, 0, 0, 0.9e300, 1, 0);
             g->AddLine(l);
             g->position[0] = 0.5e300;
             d.Store->ApplyPlacements();
         },
         "a point out of the range of numbers"},
        {"an arc too large",
         [](DocumentState& d) {
             const double c[3] = {0, 0, 0}, s[3] = {1e200, 0, 0};
             d.CurrentGroup->AddArc(c, s, s, 2, kWhite, nullptr);
         },
         "an arc's radius out of the range of numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxString question;
        wxTEST_DIALOG(OpenPath(model), ExpectMessage(wxID_NO, &question).Optional());
        c.make(Frame->GetDocument());
        wxString shown;
        wxTEST_DIALOG(SendMenu(108), ExpectMessage(wxID_OK, &shown));
        EXPECT_TRUE(shown.StartsWith("Nothing saved: the model holds ")) << shown;
        EXPECT_TRUE(shown.Contains(c.reason)) << shown;
        wxFFile after(model, "rb");
        wxString now;
        ASSERT_TRUE(after.ReadAll(&now, wxConvISO8859_1));
        EXPECT_TRUE(now == stored) << "the file stays byte for byte";
    }
}
