// Every property page ends at the model's range check: a value that would carry a point or a text
// past the range of numbers where it is seen leaves the model as it was, no undo level behind,
// and "Data reject" in the history; a value that fits is written and keeps its level.
#include "page_fixture.h"

#include <functional>

#include "model/camera.h"
#include "model/group_store.h"
#include "model/placement_range.h"
#include "panels/arc_panel.h"
#include "panels/cad_text_panel.h"
#include "panels/camera_panel.h"
#include "panels/gr_panel.h"
#include "panels/line_panel.h"
#include "panels/trian_panel.h"

namespace {

class PageGateTest : public PageTest {
protected:
    GroupStore& Store() { return *Doc().Store; }
    CmdEngine& Engine() { return *Frame->GetEngine(); }

    // Builds a new group in the store holding one line from the origin to (x, 1, 0), moves it
    // along X by position and updates the world matrices, so the range check sees the line where
    // the placement puts it.
    Group* PlacedGroupWithLine(double position, double x) {
        Group* g = Store().NewGroup();
        LineData d;
        d.Set(0, 0, 0, x, 1, 0);
        g->AddLine(d);
        g->position[0] = position;
        g->ApplyPosition();
        g->dirty = 1;
        Store().UpdateWorldMatrices();
        return g;
    }
    // Group edit of a group placed at 8.333e299 holding a line, a triangle and a text near its origin.
    void EditFarGroup() {
        // The line only reaches x 1, so everything in the group lies near its origin and only the
        // placement is large.
        Group* g = PlacedGroupWithLine(8.333e299, 1);
        TriangleData t;
        t.SetVertex1(0, 0, 0);
        t.SetVertex2(1, 0, 0);
        t.SetVertex3(0, 1, 0);
        g->AddTriangle(t);
        const double at[3] = {0, 0, 0};
        const float white[3] = {1, 1, 1};
        g->AddText("Hi", at, 1, 0, 2, 0.0, 1.0, white, nullptr, "stdtext");
        // From here G() is the edited group, and Finite() checks it together with the document's
        // origin offset.
        Engine().EnterGroupEdit(g);
    }
    void SelectGroups(const IndexArray& groups) {
        Doc().SelectedGroups = groups;
        SendMenu(ID_SHOW_PROPERTIES);
    }
    // Selects element 0 of the given kind, sets its state to 2 as SelectLines does, and refills
    // the pages.
    void SelectIn(IndexArray& list, int kind) {
        list = {0};
        G().SetStateList(2, list, kind);
        SendMenu(ID_SHOW_PROPERTIES);
    }
    // In group edit the check gets the store, the edited group and the origin offset; otherwise it
    // gets the current group and the store.
    bool Finite() {
        return Doc().GroupEditFlag ? ModelStaysFinite(nullptr, Store(), &G(), Doc().OriginOffset)
                                   : ModelStaysFinite(&G(), Store());
    }
    // Every coordinate and placement of the current group and the store, in order.
    std::vector<double> Numbers() {
        std::vector<double> out;
        auto add = [&](const Group& g) {
            out.insert(out.end(), g.position, g.position + 3);
            out.insert(out.end(), g.rotation, g.rotation + 3);
            for (const Vertex& v : g.iv) out.insert(out.end(), {v.x, v.y, v.z});
            for (const CadText& t : g.texts) out.insert(out.end(), {t.height, t.angle});
        };
        // In group edit the current group is left out and only the store's groups are listed.
        if (!Doc().GroupEditFlag) add(G());
        for (int i = 0; i < Store().GetCount(); ++i) add(*Store().Item(i));
        return out;
    }
};

TEST_F(PageGateTest, EveryPageIsRefusedPastTheRangeAndTakenWithin) {
    // Each case builds its elements, selects them, names its page and boxes, and gives one set of
    // box texts that Apply must refuse and one that it must take.
    struct Case {
        const char* what;
        std::function<void()> build;
        std::function<void()> select;
        std::function<PropertyPage*()> page;
        std::function<wxTextCtrl*(int)> box;
        std::vector<std::pair<int, const char*>> refused, fitting;
    };
    const float white[3] = {1, 1, 1};
    // In the group position case the line already reaches 5.556e299 along X: a position of
    // 5.556e299 would carry its end to about 1.11e300, while -5.556e299 brings it back to about 0.
    const Case cases[] = {
        // A radius whose square is no number is refused as well: the readers measure it so.
        {"arc page: centre 5.556e299, radius 5.556e299",
         [&] {
             // A radius of 5.556e299 squared is about 3.1e599, past the largest double near
             // 1.8e308; a radius of 1e150 squared is 1e300 and fits.
             const double c[3] = {0, 0, 0}, s[3] = {1, 0, 0};
             G().AddArc(c, s, s, 2, white, nullptr);
         },
         [&] { SelectIn(Doc().SelectedArcs, 7); },
         [&] { return Frame->GetArcPage(); }, [&](int i) { return Frame->GetArcPage()->GetBox(i); },
         {{0, "5.556e299"}, {3, "5.556e299"}}, {{0, "5.556e299"}, {3, "1e150"}}},
        {"group page: a position that carries the group's line out",
         [&] { PlacedGroupWithLine(0, 5.556e299); }, [&] { SelectGroups({0}); },
         [&] { return Frame->GetGroupPage(); }, [&](int i) { return Frame->GetGroupPage()->GetBox(i); },
         {{0, "5.556e299"}}, {{0, "-5.556e299"}}},
        {"group page: a rotation that turns the line onto a far position",
         [&] {
             PlacedGroupWithLine(0, 5.556e299);
             // With the group also placed at 5.556e299 along Y, a turn of 90 in box 5 is refused
             // while -90 is taken.
             Store().Item(0)->position[1] = 5.556e299;
         },
         [&] { SelectGroups({0}); },
         [&] { return Frame->GetGroupPage(); }, [&](int i) { return Frame->GetGroupPage()->GetBox(i); },
         {{5, "90"}}, {{5, "-90"}}},
        {"camera page: a position given to a plain group selected with the camera",
         [&] {
             // The camera is made first, so SelectGroups({0, 1}) selects the camera and the plain
             // group together, and the position typed on the camera page also reaches the group.
             Store().NewCamera();
             PlacedGroupWithLine(0, 5.556e299);
         },
         [&] { SelectGroups({0, 1}); },
         [&] { return Frame->GetCameraPage(); }, [&](int i) { return Frame->GetCameraPage()->GetBox(i); },
         {{0, "5.556e299"}}, {{0, "-5.556e299"}}},
        {"camera page: a rotation that is no number once in radians",
         [&] { Store().NewCamera(); }, [&] { SelectGroups({0}); },
         [&] { return Frame->GetCameraPage(); }, [&](int i) { return Frame->GetCameraPage()->GetBox(i); },
         {{3, "1.7e308"}}, {{3, "45"}}},
        {"line page inside group edit of a group placed at 8.333e299",
         [&] { EditFarGroup(); }, [&] { SelectIn(Doc().SelectedLines, 1); },
         [&] { return Frame->GetLinePage(); }, [&](int i) { return Frame->GetLinePage()->GetBox(i); },
         {{1, "5.556e299"}}, {{1, "-5.556e299"}}},
        {"triangle page inside group edit",
         [&] { EditFarGroup(); }, [&] { SelectIn(Doc().SelectedTriangles, 2); },
         [&] { return Frame->GetTrianglePage(); }, [&](int i) { return Frame->GetTrianglePage()->GetBox(i); },
         {{0, "5.556e299"}}, {{0, "-5.556e299"}}},
        {"text page inside group edit",
         [&] { EditFarGroup(); }, [&] { SelectIn(Doc().SelectedTexts, 6); },
         [&] { return Frame->GetTextPage(); }, [&](int i) { return Frame->GetTextPage()->GetBox(i); },
         {{0, "5.556e299"}}, {{0, "-5.556e299"}}},
    };
    for (const Case& c : cases) {
        c.build();
        c.select();
        // Each case has to start inside the range, so that a refusal can come only from the typed
        // values.
        ASSERT_TRUE(Finite()) << c.what;
        // The numbers, undo depth and reject count are taken before the refused Apply, and all
        // three must be unchanged afterwards apart from one more "Data reject".
        const std::vector<double> before = Numbers();
        const int depth = UndoIndex();
        const int rejects = HistoryLinesWith("Data reject");
        // All refused texts go into their boxes before a single Apply.
        for (const auto& [box, text] : c.refused) c.box(box)->SetValue(text);
        Apply(c.page());
        EXPECT_EQ(Numbers(), before) << c.what;
        EXPECT_EQ(UndoIndex(), depth) << c.what << ": no level is left behind";
        EXPECT_EQ(HistoryLinesWith("Data reject"), rejects + 1) << c.what;

        // The restore cleared the selection; select again and give a value that fits.
        c.select();
        // The snapshot taken after the restore, which the accepted Apply must change.
        const std::vector<double> rebuilt = Numbers();
        const int depthAgain = UndoIndex();
        for (const auto& [box, text] : c.fitting) c.box(box)->SetValue(text);
        Apply(c.page());
        EXPECT_TRUE(Finite()) << c.what;
        EXPECT_NE(Numbers(), rebuilt) << c.what;
        // A value that fits leaves exactly one undo level and no further reject.
        EXPECT_EQ(UndoIndex(), depthAgain + 1) << c.what;
        EXPECT_EQ(HistoryLinesWith("Data reject"), rejects + 1) << c.what;

        // Group edit is left before the store and the current group are cleared, so the next case
        // starts outside it with nothing selected; the final SendMenu refills the pages from the
        // empty selection.
        if (Doc().GroupEditFlag) Engine().LeaveGroupEdit();
        Doc().SelectedGroups.clear();
        Doc().SelectedArcs.clear();
        Doc().SelectedLines.clear();
        Doc().SelectedTriangles.clear();
        Doc().SelectedTexts.clear();
        Store().Clear();
        G().Clear();
        SendMenu(ID_SHOW_PROPERTIES);
    }
}

}  // namespace
