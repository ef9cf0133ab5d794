// The undo ring: levels taken by commands, restored by undo, the change count the frame reads,
// and the engine's own cancel inside a transparent view command.
#include "engine_fixture.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
// The benchmarks' reader of the heap in use serves the ring's memory test too.
#include "../../bench/resident.h"

namespace {

struct RingCase {
    int runs;
    int undos;
    bool reset;
    int lines;
    const char* lastUndo;  // the last history line of the last "u", or null
    bool changed;
};

// A grid of 2 x cells x cells triangles.
void FillGrid(Group& g, int cells) {
    TriangleData t;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const double a[3] = {double(i), double(j), 0}, b[3] = {i + 1.0, double(j), 1};
            const double c[3] = {i + 1.0, j + 1.0, 0}, d[3] = {double(i), j + 1.0, 1};
            for (const double* third : {c, d}) {
                t.SetVertex1(a);
                t.SetVertex2(third == c ? b : c);
                t.SetVertex3(third);
                g.AddTriangle(t);
            }
        }
}

}  // namespace

// The heap in use is measured around the levels: a level that will not be restored frees its
// copy, and a slot that last copied a large model keeps no room for it once it copies a small one.
TEST_F(EngineTest, UndoLevelsGiveTheirCopiesBack) {
    const double empty = bench::HeapInUseBytes();
    FillGrid(Drawing, 150);
    const double model = bench::HeapInUseBytes();
    Engine->SaveUndo(0);
    Engine->SaveUndo(0);
    const double copies = bench::HeapInUseBytes() - model;
    ASSERT_GT(copies, 1 * bench::kMiB);
    Engine->ResetUndoIndex();
    EXPECT_LT(bench::HeapInUseBytes() - model, copies / 16) << "after the ring was emptied";
    EXPECT_EQ(Engine->GetUndoIndex(), 0);
    Type("u");
    EXPECT_EQ(Events.LastHistory(), "**Max Undo level reached**");

    Engine->SaveUndo(0);
    Drawing.Clear();
    for (int i = 0; i < CmdEngine::UndoRingSize; ++i) Engine->SaveUndo(0);
    EXPECT_LT(bench::HeapInUseBytes() - empty, copies / 16) << "after every slot copied the emptied drawing";
}

TEST_F(EngineTest, UndoRingRestoresUpToTenLevels) {
    const RingCase cases[] = {
        {1, 1, false, 0, nullptr, false},
        {10, 0, false, 10, nullptr, true},
        {11, 11, false, 1, "**Max Undo level reached**", true},
        {3, 1, true, 3, "**Max Undo level reached**", false},
    };
    for (const RingCase& c : cases) {
        Drawing.Clear();
        Engine->ResetUndoIndex();
        for (int i = 0; i < c.runs; ++i) {
            const wxString y = wxString::Format("%d", i);
            Type("line");
            Type("0," + y);
            Type("1," + y);
            Type("");
        }
        if (c.reset) Engine->ResetUndoIndex();
        for (int i = 0; i < c.undos; ++i) {
            Events.Log.clear();
            Type("u");
        }
        EXPECT_EQ(Drawing.lines.GetCount(), c.lines) << c.runs;
        if (c.lastUndo) {
            EXPECT_EQ(Events.LastHistory(), c.lastUndo) << c.runs;
        }
        EXPECT_EQ(Engine->ModelChanged(), c.changed) << c.runs;
        EXPECT_FALSE(Engine->IsRunning());
    }
}

TEST_F(EngineTest, UndoRestoresTheStateBeforeTheCommand) {
    TypeAll({"line", "0,0", "1,0", ""});
    TypeAll({"line", "5,5", "6,6", "7,7", ""});
    ASSERT_EQ(Drawing.lines.GetCount(), 3);
    Events.Log.clear();
    Type("undo");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"--UNDO--"}));
    ASSERT_EQ(Drawing.lines.GetCount(), 1);
    ExpectLine(0, 0, 0, 0, 1, 0, 0);
    EXPECT_EQ(Events.CountMenu(ID_SYNC_VIEW_GROUP), 1);
    EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
    EXPECT_EQ(Engine->GetUndoCount(), 1);
    EXPECT_EQ(Events.Prompt(), "Command:");
}

TEST_F(EngineTest, UndoInsideACommandIsTheCommandsInput) {
    TypeAll({"line", "0,0", "1,0"});
    Type("u");
    EXPECT_TRUE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoCount(), 1);
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
}

// A cancelled command's level goes only when nothing changed under it: the gate, not the command,
// decides, so a change made under the level while the command waited stays undoable.
TEST_F(EngineTest, ACancelledCommandKeepsItsLevelWhenTheModelChangedUnderIt) {
    Type("circle");
    EXPECT_FALSE(Engine->ModelChanged()) << "a command that waits has changed nothing yet";
    TypeAll({"3,3", "**Cancel**"});
    EXPECT_EQ(Engine->GetUndoCount(), 0);
    EXPECT_FALSE(Engine->ModelChanged());

    for (const char* command : {"circle", "arc", "sphere", "box", "dlen", "rectangle"}) {
        Engine->ResetUndoIndex();
        Drawing.Clear();
        Type(command);
        LineData line;
        line.Set(0, 0, 0, 1, 0, 0);
        Drawing.AddLine(line);
        Type("**Cancel**");
        EXPECT_EQ(Engine->GetUndoCount(), 1) << command;
        EXPECT_TRUE(Engine->ModelChanged()) << command;
        Type("u");
        EXPECT_EQ(Drawing.lines.GetCount(), 0) << command;
        EXPECT_FALSE(Engine->ModelChanged()) << command;
    }
}

// An edit beside a waiting command ends the command first and takes a level of its own.
TEST_F(EngineTest, AChangeLevelEndsTheWaitingCommand) {
    TypeAll({"line", "0,0", "1,0"});
    ASSERT_EQ(Drawing.lines.GetCount(), 1);
    Engine->TakeChangeLevel();
    EXPECT_FALSE(Engine->IsRunning());
    Drawing.SetName("renamed");
    EXPECT_TRUE(Engine->GateChange());
    EXPECT_EQ(Engine->GetUndoCount(), 2) << "the line's level and the edit's";
    Type("u");
    EXPECT_EQ(Drawing.GetName(), "") << "the edit goes back alone";
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
    Type("u");
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
    EXPECT_FALSE(Engine->ModelChanged());
}

TEST_F(EngineTest, CancelInsideATransparentCommandLeavesNoTransparentMode) {
    if (!Engine->IsCommandBuilt(Engine->CommandCode("'z"))) GTEST_SKIP() << "the zoom command is not built yet";
    TypeAll({"line", "0,0", "'z"});
    ASSERT_EQ(Engine->GetTransparentMode(), 1);
    Type("Cancel");
    EXPECT_EQ(Engine->GetTransparentMode(), 0);
    Events.Log.clear();
    TypeAll({"line", "1,1"});
    EXPECT_EQ(Events.Prompt(), "pickpoint 2 or [Undo]:");
    for (const wxString& line : Events.History()) EXPECT_NE(line, "**Secondary Command not found**");
    EXPECT_EQ(Engine->GetTransparentMode(), 0);
}

TEST_F(EngineTest, ColourGoesToTheSelectionAsOneLevel) {
    TypeAll({"line", "0,0", "1,0", "1,1", ""});
    ASSERT_EQ(Drawing.lines.GetCount(), 2);
    const int levels = Engine->GetUndoCount();

    Engine->ApplyColourToSelection(0x808080);
    EXPECT_EQ(Engine->GetUndoCount(), levels);

    Document.SelectedLines = {1};
    Type("line");
    Engine->ApplyColourToSelection(0x808080);
    EXPECT_EQ(Engine->GetUndoCount(), levels + 1);  // only the level of the running line
    Type("**Cancel**");
    EXPECT_EQ(Engine->GetUndoCount(), levels) << "the line drew nothing";

    Engine->ApplyColourToSelection(0x808080);
    EXPECT_EQ(Engine->GetUndoCount(), levels + 1);
    const Line& coloured = Drawing.lines.Item(1);
    for (const Colour* c : {coloured.c1, coloured.c2}) {
        EXPECT_FLOAT_EQ(c->r, 128.0f / 255.0f);
        EXPECT_FLOAT_EQ(c->g, 128.0f / 255.0f);
        EXPECT_FLOAT_EQ(c->b, 128.0f / 255.0f);
    }
    EXPECT_EQ(coloured.c1, coloured.c2);
    const Line& untouched = Drawing.lines.Item(0);
    EXPECT_FLOAT_EQ(untouched.c1->b, 1.0f);
    // The selection stays, and undo gives the old colour back.
    EXPECT_EQ(Document.SelectedLines, IndexArray{1});
    Type("u");
    EXPECT_FLOAT_EQ(Drawing.lines.Item(1).c1->b, 1.0f);
}

TEST_F(EngineTest, ColourChannelsComeFromThePackedValue) {
    TypeAll({"line", "0,0", "1,0", ""});
    Document.SelectedLines = {0};
    struct Case {
        int32_t rgb;
        float r, g, b;
    };
    const Case cases[] = {{0x000000, 0, 0, 0}, {0xFFFFFF, 1, 1, 1}, {0xFF8000, 1, 128.0f / 255.0f, 0}};
    for (const Case& c : cases) {
        Engine->ApplyColourToSelection(c.rgb);
        const Colour* colour = Drawing.lines.Item(0).c1;
        EXPECT_FLOAT_EQ(colour->r, c.r);
        EXPECT_FLOAT_EQ(colour->g, c.g);
        EXPECT_FLOAT_EQ(colour->b, c.b);
    }
    // Unused colours are purged: only the last one is left.
    EXPECT_EQ(Drawing.colours.GetCount(), 1);
}
