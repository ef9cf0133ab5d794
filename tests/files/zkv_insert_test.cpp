// Merging a binary model file into a model that already holds groups and textures, as File >
// Insert does, and the files that must change nothing.
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <set>

#include "model/camera.h"
#include "model/font_file.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "zkv_test_model.h"

namespace {

// Colour for the texts and arcs these tests add.
const float kWhite[3] = {1, 1, 1};

// Writes bytes to path in binary mode. wxFFile closes the file when out leaves scope, so the file
// is complete before an insert reads it.
void WriteBytes(const wxString& path, const std::vector<uint8_t>& bytes) {
    wxFFile out(path, "wb");
    out.Write(bytes.data(), bytes.size());
}

// A unit line along x that starts at x, so each group holds geometry and groups differ by where it
// sits.
void AddLine(Group& g, double x) {
    LineData l;
    l.Set(x, 0, 0, x + 1, 0, 0);
    g.AddLine(l);
}

// Each test gets its own temporary directory named after it. SetUp creates it with any missing
// parents, and TearDown removes it with its contents, so files written by one test never reach
// another.
class ZkvInsert : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFontFileLoader();
        Dir = wxFileName::GetTempDir() + "/marbolt-insert-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        wxFileName::Mkdir(Dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    void TearDown() override { wxFileName::Rmdir(Dir, wxPATH_RMDIR_RECURSIVE); }

    // A model file whose main drawing holds a triangle with the file's second texture, a group
    // with a linked child (the file's own ids 300 and 301) and a camera bound to a viewport.
    wxString WriteSource() {
        TestModel source;
        // Texture 2 is the second name in this model's list, b.png, added below.
        AddUnitTriangle(source.main, 2);
        Group* parent = source.store.NewGroup();
        parent->SetName("parent");
        AddLine(*parent, 0);
        parent->position[0] = 5;
        Group* child = source.store.NewGroup();
        child->SetName("child");
        // The child is given drawFlags 3. After insertion, the test expects 15.
        child->drawFlags = 3;
        AddLine(*child, 2);
        // Makes child a child of parent, so after insertion only parent appears among the roots.
        source.store.Link(parent, child);
        Camera* cam = source.store.NewCamera();
        cam->SetName("cam");
        // The binding to the source's viewport is not expected to survive insertion. The test
        // checks that the camera arrives with none.
        cam->SetViewport(&source.viewports[1]);
        // a.png is texture 1 and b.png texture 2, both in a directory other than the inserted
        // file's.
        source.doc.TextureFiles.Add("/elsewhere/a.png");
        source.doc.TextureFiles.Add("/elsewhere/b.png");
        const wxString path = Dir + "source.zkv";
        WriteBytes(path, source.Write());
        return path;
    }

    wxString Dir;
};

// Names of the root groups in next order, starting from FirstRoot. The cap of 100 ends the walk if
// the next links form a ring, so a broken store fails the comparison instead of hanging.
std::vector<wxString> RootNames(const GroupStore& store) {
    std::vector<wxString> names;
    for (const Group* g = store.FirstRoot(); g != nullptr && names.size() < 100; g = g->next)
        names.push_back(g->GetName());
    return names;
}

}  // namespace

// The same file is inserted twice. Its groups come in twice with new ids, but its textures come in
// once, matched by name within the inserted file's directory.
TEST_F(ZkvInsert, SameFileTwiceAddsGroupsTwiceAndTexturesOnce) {
    const wxString path = WriteSource();
    TestModel m;
    Group* own = m.store.NewGroup();  // takes id 300, which the file's first group carries too
    own->SetName("own");
    AddLine(*own, 9);
    // Already in the model under the inserted file's directory, so the file's b.png matches it and
    // is not added. a.png is added by the first insert and matched by the second.
    m.doc.TextureFiles.Add(Dir + "b.png");
    m.doc.CameraScale = 2.0f;

    ZkvFile file;
    ASSERT_EQ(file.InsertBinary(path, m.doc, nullptr), ZkvFile::kRead);
    ASSERT_EQ(file.InsertBinary(path, m.doc, nullptr), ZkvFile::kRead);

    // Insert points StartDirectory at the inserted file's directory.
    EXPECT_EQ(m.doc.StartDirectory, Dir);
    ASSERT_EQ(m.doc.TextureFiles.size(), 2u);
    EXPECT_EQ(m.doc.TextureFiles[0], Dir + "b.png");
    EXPECT_EQ(m.doc.TextureFiles[1], Dir + "a.png");

    // The saved main drawing, the group, its child and the camera, twice.
    ASSERT_EQ(m.store.GetCount(), 9);
    // First own, then for each insert the unnamed main drawing, parent and cam. child hangs under
    // parent, giving 1 + 2 * 4 = 9 groups.
    const std::vector<wxString> roots{"own", "", "parent", "cam", "", "parent", "cam"};
    EXPECT_EQ(RootNames(m.store), roots);
    std::set<int> ids;
    // Each group's index must match its position, and every id must be 300 or more and unique. So
    // the file's ids 300 and 301 are given new ones instead of clashing with own's 300.
    for (int i = 0; i < m.store.GetCount(); ++i) {
        const Group& g = *m.store.Item(i);
        EXPECT_EQ(g.index, i);
        EXPECT_GE(g.GetId(), 300);
        ids.insert(g.GetId());
        if (g.GetName() == "") {
            ASSERT_EQ(g.triangles.GetCount(), 1);
            // Trace: the file's texture 2 is its b.png, which becomes Dir + b.png, already the
            // model's entry 1.
            EXPECT_EQ(g.triangles[0].texture, 1) << "the file's b.png is the model's first texture";
        }
        if (g.GetName() == "child") {
            EXPECT_EQ(g.drawFlags, 15);
            ASSERT_NE(g.parent, nullptr);
            EXPECT_EQ(g.parent->GetName(), "parent");
            // The link is kept both ways: child points at parent, and parent's firstChild points
            // at child.
            EXPECT_EQ(g.parent->firstChild, &g);
            // The world matrix follows the parent's placement.
            EXPECT_DOUBLE_EQ(g.worldMatrix[12], 5.0);
        }
        // Cameras arrive without a viewport but with geometry of their own.
        if (auto* cam = dynamic_cast<const Camera*>(&g)) {
            EXPECT_EQ(cam->GetViewport(), nullptr);
            EXPECT_GT(cam->lines.GetCount() + cam->triangles.GetCount(), 0) << "its glyph";
        }
    }
    EXPECT_EQ(ids.size(), 9u);
}

// Trace of {0, 1, 2, 3, 1000} to {0, 2, 3, 0, 0}. 0 stays 0. The file's 1 and 2 are appended after
// the model's first.png and become 2 and 3. 3 and 1000 have no entry in the file's two-name list
// and become 0.
TEST_F(ZkvInsert, TextureNumbersOutsideTheFileListBecomeZero) {
    TestModel source;
    for (int texture : {0, 1, 2, 3, 1000}) AddUnitTriangle(source.main, texture);
    source.doc.TextureFiles.Add("/x/one.png");
    source.doc.TextureFiles.Add("/x/two.png");
    const wxString path = Dir + "textures.zkv";
    WriteBytes(path, source.Write());

    TestModel m;
    m.doc.TextureFiles.Add("/model/first.png");
    ZkvFile file;
    ASSERT_EQ(file.InsertBinary(path, m.doc, nullptr), ZkvFile::kRead);
    // The source has no stored groups, so only its main drawing arrives, as a single group.
    ASSERT_EQ(m.store.GetCount(), 1);
    std::vector<int> textures;
    const Group& g = *m.store.Item(0);
    for (int i = 0; i < g.triangles.GetCount(); ++i) textures.push_back(g.triangles[i].texture);
    EXPECT_EQ(textures, (std::vector<int>{0, 2, 3, 0, 0}));
}

// The saved main drawing stays a group of its own unless it holds nothing at all.
TEST_F(ZkvInsert, MainDrawingKeptUnlessEmpty) {
    // text and arc choose what the main drawing holds, and stored says whether a named group is
    // added. roots is the expected list of root names after the insert.
    struct Case {
        const char* name;
        bool text, arc, stored;
        std::vector<wxString> roots;
    };
    // The main drawing becomes an unnamed root whenever it holds a text or an arc, even with no
    // lines. An empty one is dropped, so the last case adds nothing at all.
    const Case cases[] = {
        {"texts only", true, false, false, {""}},
        {"arcs only", false, true, false, {""}},
        {"texts and a group", true, false, true, {"", "stored"}},
        {"empty, a group", false, false, true, {"stored"}},
        {"empty", false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel source;
        const double p[3] = {1, 2, 0}, rim[3] = {2, 2, 0};
        if (c.text) source.main.AddText("note", p, 1, 0, 2, 0, 1, kWhite, nullptr, "stdtext");
        if (c.arc) source.main.AddArc(p, rim, rim, 2, kWhite, nullptr);
        if (c.stored) {
            Group* g = source.store.NewGroup();
            g->SetName("stored");
            AddLine(*g, 0);
        }
        const wxString path = Dir + "main.zkv";
        WriteBytes(path, source.Write());

        TestModel m;
        ZkvFile file;
        ASSERT_EQ(file.InsertBinary(path, m.doc, nullptr), ZkvFile::kRead);
        EXPECT_EQ(RootNames(m.store), c.roots);
        EXPECT_EQ(m.store.GetCount(), static_cast<int>(c.roots.size()));
        // The unnamed root for the main drawing comes first, ahead of any stored group.
        if (c.text) {
            EXPECT_EQ(m.store.FirstRoot()->texts.GetCount(), 1);
        }
        if (c.arc) {
            EXPECT_EQ(m.store.FirstRoot()->arcs.GetCount(), 1);
        }
    }
}

// The hook runs once the file has parsed, before anything changes, and is told whether the file
// adds a group; the merge goes after whatever the hook left in the store.
TEST_F(ZkvInsert, HookRunsBeforeTheModelChanges) {
    // First an empty model file is inserted, then the source. Each insert runs the hook once.
    const wxString path = WriteSource();
    TestModel empty;
    const wxString emptyPath = Dir + "empty.zkv";
    WriteBytes(emptyPath, empty.Write());

    TestModel m;
    std::vector<bool> told;
    // Records the flag, checks the model still shows what it held before this insert, then adds a
    // group of its own, which the merged groups must follow.
    auto hook = [&](bool adds) {
        told.push_back(adds);
        EXPECT_EQ(m.doc.StartDirectory, "/before/");
        EXPECT_TRUE(m.doc.TextureFiles.empty());
        m.store.NewGroup()->SetName("by the hook");
    };
    ZkvFile file;
    m.doc.StartDirectory = "/before/";
    ASSERT_EQ(file.InsertBinary(emptyPath, m.doc, nullptr, hook), ZkvFile::kRead);
    // The first insert may have moved StartDirectory. Resetting it lets the second hook's check
    // see the value from before that insert.
    m.doc.StartDirectory = "/before/";
    ASSERT_EQ(file.InsertBinary(path, m.doc, nullptr, hook), ZkvFile::kRead);
    // The empty file adds no group, so its hook is told false but still runs. The source adds
    // groups, so its hook is told true.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    // Both hook groups come first, because the empty insert added nothing after its hook's group.
    // The source's unnamed main drawing, parent and cam follow the second hook's group.
    const std::vector<wxString> roots{"by the hook", "by the hook", "", "parent", "cam"};
    EXPECT_EQ(RootNames(m.store), roots);
}

// A value that is not finite anywhere in the geometry, a placement, a text or a camera makes
// the file damaged for Open and for Insert; so do links outside the store. Nothing changes.
TEST_F(ZkvInsert, DamagedFilesChangeNothing) {
    // Each field gets a value found nowhere else in the file, then that value is spoilt.
    constexpr double kMark = 1234.5678;
    // kMark as a float, for the fields stored in four bytes.
    constexpr float kMarkF = 1234.5678f;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<void(TestModel&)> fill;
        bool single;  // the mark is a float
        double bad;
    };
    // Builds a fill that adds one line from x0 to x1 on the x axis, so kMark can sit at either
    // end.
    auto line = [](double x0, double x1) {
        return [=](TestModel& s) {
            LineData l;
            l.Set(x0, 0, 0, x1, 0, 0);
            s.main.AddLine(l);
        };
    };
    const Case cases[] = {
        {"vertex", line(kMark, 0), false, nan},
        {"vertex inf", line(0, kMark), false, -inf},
        {"colour",
         [](TestModel& s) {
             LineData l;
             l.Set(0, 0, 0, 1, 0, 0);
             l.SetColour1(kMarkF, 0, 0);
             s.main.AddLine(l);
         },
         true, nan},
        {"normal",
         [](TestModel& s) {
             TriangleData t;
             t.SetVertex1(0, 0, 0);
             t.SetVertex2(1, 0, 0);
             t.SetVertex3(0, 1, 0);
             t.SetNormal1(kMarkF, 0, 0);
             s.main.AddTriangle(t);
         },
         true, nan},
        {"uv",
         [](TestModel& s) {
             TriangleData t;
             t.SetVertex1(0, 0, 0);
             t.SetVertex2(1, 0, 0);
             t.SetVertex3(0, 1, 0);
             t.SetTexCoord2(kMarkF, 0);
             s.main.AddTriangle(t);
         },
         true, inf},
        {"position", [](TestModel& s) { s.store.NewGroup()->position[1] = kMark; }, false, nan},
        {"rotation", [](TestModel& s) { s.store.NewGroup()->rotation[2] = kMark; }, false, inf},
        {"alpha", [](TestModel& s) { s.store.NewGroup()->alpha = kMarkF; }, true, nan},
        {"text height",
         [](TestModel& s) {
             const double p[3] = {0, 0, 0};
             s.main.AddText("h", p, 1, 0, 2, 0, kMark, kWhite, nullptr, "stdtext");
         },
         false, nan},
        {"text angle",
         [](TestModel& s) {
             const double p[3] = {0, 0, 0};
             s.main.AddText("a", p, 1, 0, 2, kMark, 1, kWhite, nullptr, "stdtext");
         },
         false, inf},
        {"camera fov", [](TestModel& s) { s.store.NewCamera()->fov = kMark; }, false, nan},
        {"camera near", [](TestModel& s) { s.store.NewCamera()->near = kMark; }, false, nan},
        {"camera far", [](TestModel& s) { s.store.NewCamera()->far = kMark; }, false, inf},
        {"camera separation", [](TestModel& s) { s.store.NewCamera()->separation = kMark; }, false, nan},
        {"camera position", [](TestModel& s) { s.store.NewCamera()->position[0] = kMark; }, false, nan},
    };
    // For each field: write a file holding kMark there, find its bytes, and check the unspoilt
    // file reads. Then overwrite them with the bad value and require both ParseBinary and
    // InsertBinary to refuse the file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel source;
        c.fill(source);
        std::vector<uint8_t> bytes = source.Write();
        uint8_t mark[8], bad[8];
        const size_t size = c.single ? 4 : 8;
        if (c.single) {
            // NaN and infinity keep their kind when narrowed to float, so the four-byte field also
            // gets a non-finite value.
            const float m = kMarkF, b = static_cast<float>(c.bad);
            std::memcpy(mark, &m, 4);
            std::memcpy(bad, &b, 4);
        } else {
            std::memcpy(mark, &kMark, 8);
            std::memcpy(bad, &c.bad, 8);
        }
        const auto at = std::search(bytes.begin(), bytes.end(), mark, mark + size);
        ASSERT_NE(at, bytes.end());
        // A second match would leave it unclear which field was spoilt, so the mark must appear
        // exactly once.
        ASSERT_EQ(std::search(at + 1, bytes.end(), mark, mark + size), bytes.end()) << "the mark is unique";
        ZkvContent content;
        // The clean file must read, so the later refusal comes from the spoilt value alone.
        ASSERT_EQ(ZkvFile::ParseBinary(bytes, content), ZkvFile::kRead) << "before it is spoilt";
        std::copy(bad, bad + size, at);
        EXPECT_EQ(ZkvFile::ParseBinary(bytes, content), ZkvFile::kDamaged) << "Open";

        const wxString path = Dir + "bad.zkv";
        WriteBytes(path, bytes);
        TestModel m;
        AddLine(*m.store.NewGroup(), 0);
        m.doc.TextureFiles.Add("/t/one.png");
        m.doc.StartDirectory = "/before/";
        // The model's bytes before the insert. After the refused insert, Write must give them back
        // unchanged.
        const std::vector<uint8_t> before = m.Write();
        bool hooked = false;
        ZkvFile file;
        // The hook must not run, because a damaged file is refused before the hook would be told
        // anything.
        EXPECT_EQ(file.InsertBinary(path, m.doc, nullptr, [&](bool) { hooked = true; }), ZkvFile::kDamaged);
        EXPECT_EQ(file.LastRefusal(), "damaged");
        EXPECT_FALSE(hooked);
        EXPECT_EQ(m.Write(), before);
        EXPECT_EQ(m.doc.StartDirectory, "/before/");
    }
}

// Files that are no readable 5.0 model at all, and links that point outside the file's store.
TEST_F(ZkvInsert, RefusedFilesGiveTheirCodes) {
    // A store of two linked groups gives a first-root field and a parent link to damage. Each file
    // is written to the same path and must be refused with its own code, leaving the model and
    // StartDirectory as they were.
    TestModel source;
    Group* a = source.store.NewGroup();
    AddLine(*a, 0);
    Group* b = source.store.NewGroup();
    source.store.Link(a, b);
    const std::vector<uint8_t> good = source.Write();
    // The texture list's first-root field, and the first group header's parent link.
    const size_t firstRoot = 8 + 8 + 8;
    // The first stored group's parent link: past object 0, its object and header frames, kind,
    // id, draw flags, name, two reserved words and the previous and next links.
    const size_t object0 = 16 + GetU32(good, 20);
    const size_t object1 = object0 + GetU32(good, object0 + 4);
    const size_t parentLink = object1 + 16 + 12 + 64 + 8 + 8;
    // These asserts confirm the derived offsets land on their fields before any damage: the first
    // root is 0, and the first stored group, a root, has parent -1.
    ASSERT_EQ(GetU32(good, firstRoot), 0u);
    ASSERT_EQ(GetU32(good, parentLink), 0xffffffffu) << "a root has no parent";

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int result;
    };
    std::vector<Case> cases;
    // Eight-byte files with a spoilt magic or an older version need no body to get their codes.
    cases.push_back({"no magic", {'Z', 'K', 'V', '2', 0, 0, 0xa0, 0x40}, ZkvFile::kNotZkv});
    cases.push_back({"version 4", {'Z', 'K', 'V', '1', 0, 0, 0x80, 0x40}, ZkvFile::kBadVersion});
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1500), ZkvFile::kDamaged});
    std::vector<uint8_t> bytes = good;
    // With two stored groups, 2 is one past the last index.
    PutU32(bytes, firstRoot, 2);
    cases.push_back({"first root past the store", bytes, ZkvFile::kDamaged});
    bytes = good;
    // 0xfffffffe read as a signed value is -2, while -1 alone stands for none.
    PutU32(bytes, firstRoot, 0xfffffffe);
    cases.push_back({"first root below -1", bytes, ZkvFile::kDamaged});
    bytes = good;
    PutU32(bytes, parentLink, 7);
    cases.push_back({"parent past the store", bytes, ZkvFile::kDamaged});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = Dir + "refused.zkv";
        WriteBytes(path, c.bytes);
        TestModel m;
        AddLine(*m.store.NewGroup(), 0);
        const std::vector<uint8_t> before = m.Write();
        ZkvFile file;
        EXPECT_EQ(file.InsertBinary(path, m.doc, nullptr), c.result);
        EXPECT_EQ(m.Write(), before);
        EXPECT_TRUE(m.doc.StartDirectory.empty());
    }
    TestModel m;
    ZkvFile file;
    // A path that does not exist gives kCannotOpen, not a parse code.
    EXPECT_EQ(file.InsertBinary(Dir + "missing.zkv", m.doc, nullptr), ZkvFile::kCannotOpen);
}

// An older file: the hook runs after the parse, and the points lose the origin offset the model
// has after it (leaving group edit gives the model its own offset back).
TEST_F(ZkvInsert, OlderFilesTakeTheOffsetAfterTheHook) {
    // insert reads an older fixture into a fresh model whose OriginOffset is set to before. The
    // hook checks that nothing is stored yet, then sets the offset to after. Comparing the written
    // models shows which offset the points took.
    const double kept[3] = {1, 2, 3}, none[3] = {0, 0, 0};
    auto insert = [](const char* fixture, const double before[3], const double after[3]) {
        auto m = std::make_unique<TestModel>();
        std::copy(before, before + 3, m->doc.OriginOffset);
        int hooked = 0;
        ZkvFile file;
        EXPECT_EQ(file.InsertOlder(fixture, m->doc, nullptr,
                                   [&](bool adds) {
                                       EXPECT_TRUE(adds);
                                       // The hook runs after the parse but before any group is
                                       // added.
                                       EXPECT_EQ(m->store.GetCount(), 0);
                                       ++hooked;
                                       std::copy(after, after + 3, m->doc.OriginOffset);
                                   }),
                  ZkvFile::kRead);
        EXPECT_EQ(hooked, 1);
        EXPECT_GT(m->store.GetCount(), 0);
        // StartDirectory becomes the fixture's directory, with a trailing slash.
        EXPECT_EQ(m->doc.StartDirectory, wxString(MARBOLT_FIXTURE_DIR "/"));
        return m;
    };
    for (const char* fixture : {MARBOLT_FIXTURE_DIR "/older_text.zkv", MARBOLT_FIXTURE_DIR "/older_tagged.zkv"}) {
        SCOPED_TRACE(fixture);
        // Reading with kept before and none after must write the same bytes as none throughout, so
        // the offset set by the hook is the one applied. Reading with kept after must differ,
        // which shows the fixture's points are moved by it.
        const std::vector<uint8_t> plain = insert(fixture, none, none)->Write();
        EXPECT_EQ(insert(fixture, kept, none)->Write(), plain);
        EXPECT_NE(insert(fixture, kept, kept)->Write(), plain) << "the offset matters to this file";
    }
}

// Each older file must be refused with its code, and a damaged one with a message naming where
// reading stopped. The hook must not run, and the model must not change.
TEST_F(ZkvInsert, RefusedOlderFileSaysWhereAndChangesNothing) {
    struct Case {
        std::string bytes;
        int result;
        const char* refusal;
    };
    // The binary case is built with an explicit length of 24, so its zero bytes stay in the
    // string. The last two cases expect an empty refusal text.
    const Case cases[] = {
        {"ver3data=4.0\nn\nn\nn\n[LINES]\nnan,0,0,1,1,1,1,1,1,1,1,1,0,0\n[END]\n", ZkvFile::kDamaged,
         "line 6: a number is not finite or out of range"},
        {std::string("ver3data=4.0b\n\0\0\0\0\0\x05\0\0\0", 24), ZkvFile::kDamaged,
         "byte 19: the length is out of range"},
        {"ver3data=3.0\n", ZkvFile::kBadVersion, ""},
        {"solid nothing\n", ZkvFile::kNotZkv, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const wxString path = Dir + "older.zkv";
        WriteBytes(path, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
        TestModel m;
        AddLine(*m.store.NewGroup(), 0);
        const std::vector<uint8_t> before = m.Write();
        bool hooked = false;
        ZkvFile file;
        EXPECT_EQ(file.InsertOlder(path, m.doc, nullptr, [&](bool) { hooked = true; }), c.result);
        // LastRefusal gives the line or byte where the reader stopped. It is empty for a wrong
        // version or a file that is not a model.
        EXPECT_EQ(file.LastRefusal(), c.refusal);
        EXPECT_FALSE(hooked);
        EXPECT_EQ(m.Write(), before);
        EXPECT_TRUE(m.doc.StartDirectory.empty());
    }
}
