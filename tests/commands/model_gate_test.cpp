// The one gate every change of the model ends at: whatever a command does, the model is left with
// every point and text finite where it is seen, or exactly as it was before the change with no
// undo level left behind and "Data reject" shown.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <wx/colordlg.h>

#include "command_fixture.h"
#include "model/font_file.h"
#include "model/placement_range.h"

namespace {

class ModelGateTest : public CommandTest {
protected:
    void SetUp() override {
        InstallFontFileLoader();
        // Text input answers Hi at once and the colour dialog answers cancel, so commands that ask
        // for either run without a window.
        Engine->AskText = [](wxString& text) {
            text = "Hi";
            return 1;
        };
        Engine->ChooseColour = [](wxColourData&) { return static_cast<int>(wxID_CANCEL); };
    }

    // Adds a group with one line from (x0, 0) to (x1, 1).
    Group* GroupWithLine(double x0, double x1) {
        Group* g = Store.NewGroup();
        LineData d;
        d.Set(x0, 0, 0, x1, 1, 0);
        g->AddLine(d);
        return g;
    }
    // Sets only the x position. The group is marked dirty so the next UpdateWorldMatrices, which
    // callers run afterwards, picks up the new placement.
    static void Place(Group& g, double x) {
        g.position[0] = x;
        g.ApplyPosition();
        g.dirty = 1;
    }

    // What the frame does when group edit ends: the main drawing is current again.
    void LeaveEdit() {
        // LeaveGroupEdit runs only while group edit is on, but the main drawing is reattached
        // either way, so the next case starts from it.
        if (Document.GroupEditFlag) Engine->LeaveGroupEdit();
        Document.CurrentGroup = &Drawing;
        Engine->AttachDrawing();
    }

    // Every number and word the model holds, in order, with the links and the group-edit state.
    struct Print {
        std::vector<double> numbers;
        std::vector<wxString> words;
        // Both parts must match, so a change to any number or to any text string makes two prints
        // differ.
        bool operator==(const Print& o) const { return numbers == o.numbers && words == o.words; }
    };
    Print Take() const {
        Print p;
        // Links and element ends are kept as indices rather than pointers, so prints compare by
        // structure, with -1 standing for a missing link.
        auto add = [&](const Group& g) {
            auto& n = p.numbers;
            n.insert(n.end(), g.position, g.position + 3);
            n.insert(n.end(), g.rotation, g.rotation + 3);
            n.push_back(g.id);
            n.push_back(g.parent ? g.parent->index : -1);
            n.push_back(g.firstChild ? g.firstChild->index : -1);
            n.push_back(g.next ? g.next->index : -1);
            for (const Vertex& v : g.iv) n.insert(n.end(), {v.x, v.y, v.z});
            for (const Line& l : g.lines)
                n.insert(n.end(), {static_cast<double>(g.iv.Index(l.v1)), static_cast<double>(g.iv.Index(l.v2))});
            for (const Triangle& t : g.triangles)
                for (const Vertex* v : t.v) n.push_back(g.iv.Index(v));
            for (const Arc& a : g.arcs)
                for (const Vertex* v : {a.centre, a.start, a.end}) n.push_back(g.iv.Index(v));
            for (const CadText& t : g.texts) {
                n.insert(n.end(), {static_cast<double>(g.iv.Index(t.insertion)), t.height, t.angle});
                p.words.push_back(t.text);
            }
            n.insert(n.end(), {static_cast<double>(g.lines.GetCount()), static_cast<double>(g.triangles.GetCount()),
                               static_cast<double>(g.arcs.GetCount()), static_cast<double>(g.texts.GetCount())});
        };
        // TopDrawing is read rather than the current drawing, so during group edit the main
        // drawing is still recorded, and the edited group is recorded through the store.
        add(*Engine->TopDrawing());
        for (int i = 0; i < Store.GetCount(); ++i) add(*Store.Item(i));
        p.numbers.insert(p.numbers.end(), Document.OriginOffset, Document.OriginOffset + 3);
        p.numbers.push_back(Document.GroupEditFlag);
        p.numbers.push_back(Store.GetCount());
        return p;
    }

    // Seen as the view draws it: positions and rotations made matrices, the edited group with its
    // origin offset; every element corner and text box finite.
    bool SeenFinite() {
        auto finite = [](const double p[3]) {
            return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
        };
        // Placements are applied and every group is marked dirty before the world matrices are
        // rebuilt. The check therefore sees positions that a command set without refreshing them.
        Store.ApplyPlacements();
        for (int i = 0; i < Store.GetCount(); ++i) Store.Item(i)->dirty = 1;
        Store.UpdateWorldMatrices();
        auto groupFinite = [&](Group& g, bool placed) {
            // The origin offset is added only for the group being edited.
            const bool edited = Document.GroupEditFlag && &g == Engine->CurrentDrawing();
            auto seen = [&](const Vertex* v) {
                double p[3] = {v->x, v->y, v->z};
                if (edited)
                    for (int k = 0; k < 3; ++k) p[k] += Document.OriginOffset[k];
                double out[3] = {p[0], p[1], p[2]};
                // Groups in the store are carried through their world placement, while the top
                // drawing is taken as it is.
                if (placed) g.ToWorld(p, out);
                return finite(out);
            };
            // A world matrix with any non-finite entry fails the check on its own.
            if (!std::all_of(g.worldMatrix, g.worldMatrix + 16, [](double x) { return std::isfinite(x); }))
                return false;
            for (const Line& l : g.lines)
                if (!seen(l.v1) || !seen(l.v2)) return false;
            for (const Triangle& t : g.triangles)
                if (!seen(t.v[0]) || !seen(t.v[1]) || !seen(t.v[2])) return false;
            for (const Arc& a : g.arcs)
                if (!seen(a.centre) || !seen(a.start) || !seen(a.end)) return false;
            for (const CadText& t : g.texts) {
                // A text needs a finite insertion, height and width. Its corners are checked only
                // in the top drawing and only outside group edit.
                if (!seen(t.insertion) || !std::isfinite(t.height) || !std::isfinite(t.width)) return false;
                for (const TextCorner& c : t.Corners()) {
                    Vertex corner;
                    corner.x = c.x, corner.y = c.y, corner.z = c.z;
                    if (!edited && !placed && !seen(&corner)) return false;
                }
            }
            return true;
        };
        if (!groupFinite(*Engine->TopDrawing(), false)) return false;
        for (int i = 0; i < Store.GetCount(); ++i)
            if (!groupFinite(*Store.Item(i), true)) return false;
        return true;
    }

    // A drawing and store near the range: lines, a triangle, an arc and a text far out, a group
    // placed at 8.333e299, and a child linked below a parent at -5.556e299; everything selected.
    void NearTheRange() {
        Drawing.Clear();
        Store.Clear();
        MakeLine(5.556e299, 0, 0, 8.333e299, 1, 0);
        MakeLine(-5.556e299, -5.556e299, 0, 0, 1, 0);
        Triangle3({5.556e299, 0, 0, 6.667e299, 0, 0, 5.556e299, 5.556e299, 0});
        const double centre[3] = {5.556e299, 0, 0}, start[3] = {8.333e299, 0, 0};
        const float white[3] = {1, 1, 1};
        Drawing.AddArc(centre, start, start, 2, white, nullptr);
        Document.SelectedArcs = {0};
        Drawing.AddText("Far", centre, 1, 0, 2, 0.0, 5.556e291, white, nullptr, "stdtext");
        Document.SelectedTexts = {0};
        Drawing.SetStateList(2, Document.SelectedLines, 1);
        Drawing.SetStateList(2, Document.SelectedTriangles, 2);
        Drawing.SetStateList(2, Document.SelectedTexts, 6);
        Drawing.SetStateList(2, Document.SelectedArcs, 7);
        // The child's line runs from -5.556e299 to 0. Placed at +5.556e299 below a parent at
        // -5.556e299, it is seen from -5.556e299 to 0, so the start is finite.
        Place(*GroupWithLine(0, 1), 8.333e299);
        Group* parent = GroupWithLine(0, 1);
        Group* child = GroupWithLine(-5.556e299, 0);
        Store.Link(parent, child);
        Place(*parent, -5.556e299);
        Place(*child, 5.556e299);
        Store.UpdateWorldMatrices();
        // Groups 0 and 1 are selected; the child at index 2 is not.
        Document.SelectedGroups = {0, 1};
        Store.SetStates(2, Document.SelectedGroups);
    }
};

// The reproductions: link, a line inside group edit, unlink.
TEST_F(ModelGateTest, ChangesThatWouldLeaveTheRangeAreGivenBackWhole) {
    struct Case {
        const char* what;
        std::function<void()> build;
        std::vector<const char*> inputs;  // a trailing pick is given by pick
        int pick;
    };
    // Traced: the line drawn at x = 5.556e299 inside a group placed at 8.333e299 would be seen at
    // 1.389e300. Unlinked, the child's line at -5.556e299 keeps only its own -5.556e299 placement,
    // which gives -1.111e300. The group moved to 5.556e299 reaches 1.111e300 once the offset of
    // 5.556e299 is added.
    const Case cases[] = {
        {"link a group at -5.556e299 under a parent at +5.556e299",
         [&] {
             Place(*GroupWithLine(0, 1), -5.556e299);
             Place(*GroupWithLine(0, 1), 5.556e299);
             Store.UpdateWorldMatrices();
             Document.SelectedGroups = {0};
         },
         {"link"}, 1},
        {"a line drawn in group edit of a group placed at 8.333e299",
         [&] {
             Place(*GroupWithLine(0, 1), 8.333e299);
             Store.UpdateWorldMatrices();
             Document.SelectedGroups = {0};
             Type("gedit");
         },
         {"l", "5.556e299,0", "5.556e299,1"}, -1},
        {"unlink a child whose own placement carries it past the range",
         [&] {
             Group* parent = GroupWithLine(0, 1);
             Group* child = GroupWithLine(-5.556e299, 0);
             Store.Link(parent, child);
             Place(*parent, 5.556e299);
             Place(*child, -5.556e299);
             Store.UpdateWorldMatrices();
             Document.SelectedGroups = {1};
         },
         {"unlink"}, -1},
        {"a group moved to 5.556e299 under an origin offset of 5.556e299, where every export adds it",
         [&] {
             GroupWithLine(0, 1);
             Store.UpdateWorldMatrices();
             Document.OriginOffset[0] = 5.556e299;
             Document.SelectedGroups = {0};
         },
         {"move", "@5.556e299,0,0"}, -1},
        {"a text longer than every reader takes, its breaks counted once",
         [&] {
             // This case replaces the fixture's text answer with one long string of repeated
             // letters and line breaks.
             Engine->AskText = [](wxString& text) {
                 text = wxString('A', 60000);
                 for (int i = 0; i < 5537; ++i) text += "\\n";
                 return 1;
             };
         },
         {"text", "0,0,0", "1"}, -1},
    };
    for (const Case& c : cases) {
        // Every case starts empty with no offset and is checked finite first, so any refusal comes
        // from its inputs.
        Store.Clear();
        Drawing.Clear();
        Document.OriginOffset[0] = 0;
        c.build();
        ASSERT_TRUE(SeenFinite()) << c.what;
        const Print before = Take();
        const int depth = Engine->GetUndoIndex();
        for (const char* input : c.inputs) Type(input);
        // A pick of -1 means that the case needs no group pick.
        if (c.pick >= 0) PickGroup(c.pick);
        EXPECT_EQ(Events.LastHistory(), "Data reject") << c.what;
        EXPECT_TRUE(Take() == before) << c.what;
        EXPECT_EQ(Engine->GetUndoIndex(), depth) << c.what << ": no level is left behind";
        EXPECT_FALSE(Engine->IsRunning()) << c.what;
        // The group-edit case leaves the editor open, so each case ends back in the main drawing.
        LeaveEdit();
    }
}

// With all ten levels in use, a refused change still gives back only its own: the ten levels
// before it undo in turn to the empty drawing.
TEST_F(ModelGateTest, ARefusedChangeKeepsTheOldestLevel) {
    // Each line is drawn as its own command, which fills every undo level.
    for (int i = 0; i < CmdEngine::UndoLevels; ++i) TypeAll({"l", "0,0", "1,1", ""});
    ASSERT_EQ(Drawing.lines.GetCount(), CmdEngine::UndoLevels);
    ASSERT_EQ(Engine->GetUndoCount(), CmdEngine::UndoLevels);
    GroupWithLine(0, 1);
    Store.UpdateWorldMatrices();
    Document.OriginOffset[0] = 5.556e299;
    Document.SelectedGroups = {0};
    // The group at 5.556e299 plus the origin offset of 5.556e299 would be seen at 1.111e300, so
    // the move is refused.
    TypeAll({"move", "@5.556e299,0,0"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    // The count is unchanged, so the refused move returned its own level without pushing out the
    // oldest. Undoing once per line therefore empties the drawing, and one more undo reports the
    // limit.
    EXPECT_EQ(Engine->GetUndoCount(), CmdEngine::UndoLevels);
    const size_t lines = Drawing.lines.GetCount();
    for (size_t i = 0; i < lines; ++i) Type("undo");
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
    Type("undo");
    EXPECT_EQ(Events.LastHistory(), "**Max Undo level reached**");
}

// A change that fits passes the gate and keeps its level.
TEST_F(ModelGateTest, ChangesThatFitKeepTheirLevel) {
    // A new line at -5.556e299 inside a group placed at 8.333e299 is seen at 2.777e299 and is
    // kept. Esc ends the line command, and its level stays.
    Place(*GroupWithLine(0, 1), 8.333e299);
    Store.UpdateWorldMatrices();
    Document.SelectedGroups = {0};
    Type("gedit");
    const int depth = Engine->GetUndoIndex();
    TypeAll({"l", "-5.556e299,0", "-5.556e299,1"});
    EXPECT_NE(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->CurrentDrawing()->lines.GetCount(), 2);
    Esc();
    EXPECT_EQ(Engine->GetUndoIndex(), depth + 1);
}

// Every command word, in the main drawing and inside group edit, with answers near the range:
// after every input the model is finite where it is seen; a change the gate refuses leaves the
// model as it was before the command and its level gone.
TEST_F(ModelGateTest, EveryCommandWordKeepsTheModelFinite) {
    // The three runs are given in turn to whatever each command asks: points and relative offsets
    // near the range, the copy and reference options, and large factors.
    const std::vector<std::vector<const char*>> answers = {
        {"5.556e299,5.556e299", "@8.333e299,0", "5.556e299", "@-5.556e299,5.556e299", "1e10"},
        {"c", "5.556e299,0", "@5.556e299,0", "-5.556e299,-5.556e299", "5.556e291"},
        {"r", "0,0", "5.556e299,5.556e299", "45", "8.333e299,0,0"},
    };
    int refused = 0;
    for (bool inGroupEdit : {false, true}) {
        for (const auto& word : Engine->GetCommandWords()) {
            if (word.first == "**Cancel**" || word.first == "cancel" || word.first == "u" || word.first == "undo")
                continue;
            for (const auto& run : answers) {
                // Each run starts in the main drawing with the near-range model rebuilt. In group
                // edit, group 0 is entered and its one line selected.
                LeaveEdit();
                NearTheRange();
                if (inGroupEdit) {
                    Document.SelectedGroups = {0};
                    Type("gedit");
                    ASSERT_EQ(Document.GroupEditFlag, 1);
                    Document.SelectedLines = {0};
                    Engine->CurrentDrawing()->SetStateList(2, Document.SelectedLines, 1);
                }
                ASSERT_TRUE(SeenFinite()) << word.first;
                const Print before = Take();
                const int depth = Engine->GetUndoIndex();
                Type(word.first);
                for (const char* input : run) {
                    // A command that has ended takes no further answers, so the rest of the run is
                    // dropped.
                    if (!Engine->IsRunning()) break;
                    Type(input);
                    // The model is checked after every input, not only at the end, so a partial
                    // change that left the range is caught.
                    ASSERT_TRUE(SeenFinite()) << word.first << " " << input << (inGroupEdit ? " in group edit" : "");
                    // A refusal shows as an ended command, an undo index back at its start, and
                    // Data reject. In that case the whole model must equal the print taken before
                    // the command.
                    if (!Engine->IsRunning() && Engine->GetUndoIndex() == depth &&
                        Events.LastHistory() == "Data reject") {
                        EXPECT_TRUE(Take() == before) << word.first << " " << input;
                        ++refused;
                    }
                }
                if (Engine->IsRunning()) Esc();
                EXPECT_TRUE(SeenFinite()) << word.first;
            }
        }
    }
    // More than ten refusals show that the answers actually reach the gate.
    EXPECT_GT(refused, 10) << "the runs reach the gate";
}

}  // namespace
