// Commands on whole groups and on placed elements keep every point and text in range where it is
// seen: a scale, move, turn, array, group or origin offset that would carry any of them past the
// range of numbers is refused with "Data reject", changes nothing and leaves no level; a new run
// with an answer that fits still works.
#include <functional>
#include <vector>

#include "command_fixture.h"
#include "model/font_file.h"

namespace {

class GroupRangeTest : public CommandTest {
protected:
    // Fonts are loaded for the text cases, and the grip at the origin is the base for scale and
    // rotate.
    void SetUp() override {
        InstallFontFileLoader();
        Grip(0, 0, 0);
    }

    // Adds a group holding one line at z = 0 and returns it.
    Group* GroupWithLine(double x0, double y0, double x1, double y1) {
        Group* g = Store.NewGroup();
        LineData d;
        d.Set(x0, y0, 0, x1, y1, 0);
        g->AddLine(d);
        return g;
    }

    // Every number a command on the drawing or the store could change.
    std::vector<double> Numbers() const {
        std::vector<double> out{static_cast<double>(Store.GetCount())};
        // Each group adds its matrix, its counts and every line end, text point and height. A
        // change to any of them, or an added group, therefore shows up as a difference.
        auto add = [&](const Group& g) {
            out.insert(out.end(), g.localMatrix, g.localMatrix + 16);
            out.push_back(g.lines.GetCount());
            out.push_back(g.texts.GetCount());
            for (const Line& l : g.lines)
                for (const Vertex* v : {l.v1, l.v2}) out.insert(out.end(), {v->x, v->y, v->z});
            for (const CadText& t : g.texts)
                out.insert(out.end(), {t.insertion->x, t.insertion->y, t.insertion->z, t.height});
        };
        add(Drawing);
        for (int i = 0; i < Store.GetCount(); ++i) add(*Store.Item(i));
        return out;
    }

    void TypeEach(const std::vector<const char*>& words) {
        for (const char* w : words) Type(w);
    }
};

TEST_F(GroupRangeTest, WholeGroupsThatWouldLeaveTheRangeAreRefused) {
    const double origin[3] = {0, 0, 0};
    const float white[3] = {1, 1, 1};
    auto textGroup = [&] { Store.NewGroup()->AddText("Hi", origin, 1, 0, 2, 0.0, 5.556e291, white, nullptr, "stdtext"); };
    auto farLine = [&] { GroupWithLine(8.333e299, 0, 8.889e299, 1); };
    auto diagonal = [&] { GroupWithLine(8.333e299, 8.333e299, 8.333e299, 7.778e299); };
    auto linkedFar = [&] {
        Group* parent = Store.NewGroup();
        Store.Link(parent, GroupWithLine(8.333e299, 0, 8.889e299, 1));
        Store.UpdateWorldMatrices();
    };
    struct Case {
        const char* what;
        std::function<void()> build;
        std::vector<const char*> refused;
        std::vector<const char*> fitting;  // a run that fits
    };
    // Traced: a height of 5.556e291 times 1e10 is 5.556e301 and is refused, while times 1e5 it is
    // 5.556e296 and is kept. A line out to 8.889e299 moved by +5.556e299 would reach 1.4445e300,
    // and moving it back leaves it near 3.3e299. The end (8.333e299, 8.333e299) turned 45 degrees
    // lands at y ≈ 1.178e300, while 90 degrees keeps both coordinates at 8.333e299 in size. The
    // offset is subtracted, so +5.556e299 carries -8.889e299 to -1.4445e300.
    const Case cases[] = {
        {"a group holding a text of height 5.556e291, scaled by 1e10", textGroup, {"scale", "1e10"}, {"scale", "1e5"}},
        {"a scaled copy of it", textGroup, {"scale", "c", "1e10"}, {"scale", "c", "1e5"}},
        {"a group whose line ends at 5.556e291, scaled by 1e10", [&] { GroupWithLine(0, 0, 5.556e291, 0); },
         {"scale", "1e10"}, {"scale", "2"}},
        {"a group whose line lies far from its origin, moved", farLine, {"move", "@5.556e299,0,0"},
         {"move", "@-5.556e299,0,0"}},
        {"a moved copy of it", farLine, {"move", "c", "@5.556e299,0,0"}, {"move", "c", "@-5.556e299,0,0"}},
        {"a parent whose linked group lies far out, moved", linkedFar, {"move", "@5.556e299,0,0"}, {"move", "@1,0,0"}},
        {"a group turned by 45 degrees", diagonal, {"rotate", "45"}, {"rotate", "90"}},
        {"a rectangular array of a group", farLine, {"array", "r", "i", "1", "5.556e299,0"},
         {"array", "r", "i", "1", "-5.556e299,0"}},
        {"a polar array of a group", diagonal, {"array", "p", "90", "2"}, {}},
        {"every root group moved by the origin offset", [&] { GroupWithLine(-8.333e299, 0, -8.889e299, 1); },
         {"oriset", "5.556e299,0,0"}, {"oriset", "-5.556e299,0,0"}},
    };
    for (const Case& c : cases) {
        // The store and drawing are cleared so that each case builds its group at index 0 and
        // selects only that group.
        Store.Clear();
        Drawing.Clear();
        c.build();
        Document.SelectedLines.clear();
        Document.SelectedGroups = {0};
        const std::vector<double> before = Numbers();
        const int depth = Engine->GetUndoIndex();
        TypeEach(c.refused);
        EXPECT_EQ(Events.LastHistory(), "Data reject") << c.what;
        EXPECT_EQ(Numbers(), before) << c.what;
        EXPECT_FALSE(Engine->IsRunning()) << c.what;
        EXPECT_EQ(Engine->GetUndoIndex(), depth) << c.what;
        // The group is selected again for the fitting run. The polar case has none, so only its
        // refusal is checked.
        if (!c.fitting.empty()) {
            Document.SelectedGroups = {0};
            TypeEach(c.fitting);
            EXPECT_NE(Events.LastHistory(), "Data reject") << c.what;
            EXPECT_NE(Numbers(), before) << c.what;
        }
        // A run still waiting for input is ended so that the next case starts idle.
        if (Engine->IsRunning()) Esc();
    }
}

// Elements put into a placed group are seen through its placement.
TEST_F(GroupRangeTest, GroupCommandRefusesElementsTheTargetWouldCarryOut) {
    // The target is placed at x = 5.556e299. Seen inside it, the drawing's line there would lie at
    // 1.111e300, so grouping is refused.
    Group* target = Store.NewGroup();
    target->position[0] = 5.556e299;
    target->ApplyPosition();
    // Marking the target dirty lets UpdateWorldMatrices carry the new position into its world
    // matrix.
    target->dirty = 1;
    Store.UpdateWorldMatrices();
    MakeLine(5.556e299, 0, 0, 5.556e299, 1, 0);
    Document.SelectedGroups = {0};
    const int depth = Engine->GetUndoIndex();
    const std::vector<double> before = Numbers();
    Type("group");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Numbers(), before);
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoIndex(), depth) << "nothing was done, so the level goes back";

    // A line at -5.556e299 is seen at 0 through the target, so it fits. Only this line is
    // selected, so the target gets one line and the drawing keeps the other.
    MakeLine(-5.556e299, 0, 0, -5.556e299, 1, 0, false);
    Document.SelectedLines.clear();
    SelectLines({1});
    Document.SelectedGroups = {0};
    Type("group");
    EXPECT_EQ(target->lines.GetCount(), 1);
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
}

// Inside group edit the elements are the group's own, seen through its placement.
TEST_F(GroupRangeTest, EditedGroupsElementsAreCheckedWhereTheyAreSeen) {
    // The group is placed at 8.333e299 and its own line is selected inside the edit. A move of
    // +5.556e299 would show x = 0 at 1.389e300 and is refused, while -5.556e299 shows it at
    // 2.777e299 and is kept.
    Group* g = GroupWithLine(0, 0, 1, 0);
    g->position[0] = 8.333e299;
    g->ApplyPosition();
    g->dirty = 1;
    Store.UpdateWorldMatrices();
    Document.SelectedGroups = {0};
    Type("gedit");
    ASSERT_EQ(Engine->CurrentDrawing(), g);
    Document.SelectedLines = {0};
    g->SetStateList(2, Document.SelectedLines, 1);
    TypeAll({"move", "@5.556e299,0,0"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(g->lines.Item(0).v1->x, 0);
    // The line is selected again before the second move.
    Document.SelectedLines = {0};
    g->SetStateList(2, Document.SelectedLines, 1);
    TypeAll({"move", "@-5.556e299,0,0"});
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(g->lines.Item(0).v1->x, -5.556e299);
}

}  // namespace
