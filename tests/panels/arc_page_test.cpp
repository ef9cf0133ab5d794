// The arc page in the real frame: moving, resizing, re-angling and turning every selected arc.
#include "page_fixture.h"

#include <cmath>

#include <wx/radiobox.h>

#include "panels/arc_panel.h"

namespace {

// Used only by Degrees, which turns the arc's angles from radians into the degrees the page's
// boxes and the cases below use.
constexpr double Pi = 3.141592653589793;

class ArcPageTest : public PageTest {
protected:
    ArcPanel* Page() { return Frame->GetArcPage(); }
    Arc& A(int i) { return G().arcs.Item(i); }

    // A circle of radius r in the X-Y plane, its start at angle 0.
    int Circle(double x, double r = 1) {
        // Start and end are the same point, which the tests below treat as a full circle: the
        // centre is (x, 0, 0) and the start lies r along X, so Circle(5) has its centre at 5 and
        // its start at 6.
        const double c[3] = {x, 0, 0}, s[3] = {x + r, 0, 0};
        const float white[3] = {1, 1, 1};
        G().AddArc(c, s, s, 2, white, nullptr);
        // The new arc is always appended, so its index is the last one.
        return G().arcs.GetCount() - 1;
    }
    int QuarterArc() {
        // A quarter arc about the origin, from +X round to +Y in the X-Y plane.
        const double c[3] = {0, 0, 0}, s[3] = {1, 0, 0}, e[3] = {0, 1, 0};
        const float white[3] = {1, 1, 1};
        G().AddArc(c, s, e, 2, white, nullptr);
        return G().arcs.GetCount() - 1;
    }
    void Select(const IndexArray& arcs) {
        Doc().SelectedArcs = arcs;
        // Showing the properties loads the selection's current values into the page's boxes, which
        // Apply then compares against.
        SendMenu(ID_SHOW_PROPERTIES);
    }
    // In these tests box 0 is the centre's X, box 3 the radius, box 4 the start angle and box 5
    // the end angle.
    void Set(int box, const wxString& text) { Page()->GetBox(box)->SetValue(text); }
    double Degrees(const Arc& arc, int which) { return arc.GetAngle(which) * 180 / Pi; }
};

// Only the first arc's centre X is typed, yet both arcs move by the same amount (0 to 2, 5 to 7),
// both stay full circles, and the move makes one undo level.
TEST_F(ArcPageTest, MoveKeepsCirclesFullAndRelative) {
    Circle(0);
    Circle(5);
    Select({0, 1});
    Set(0, "2");
    Apply(Page());
    EXPECT_DOUBLE_EQ(A(0).centre->x, 2);
    EXPECT_DOUBLE_EQ(A(1).centre->x, 7);
    EXPECT_TRUE(A(0).IsCircle());
    EXPECT_TRUE(A(1).IsCircle());
    EXPECT_EQ(UndoIndex(), 1);
}

TEST_F(ArcPageTest, RadiusAndAnglesReshapeTheArc) {
    struct Case {
        const char* what;
        bool quarter;
        int box;
        const char* text;
        int box2;
        const char* text2;
        bool full;
        double radius, start, end;
    };
    // The third case starts from the quarter arc so that equal angles have something to close. In
    // the last case a circle's start set to 45 leaves its end at 360, so the arc opens.
    const Case cases[] = {
        {"new radius", false, 3, "3", -1, "", true, 3, 0, 0},
        {"two angles open it", false, 4, "0", 5, "90", false, 1, 0, 90},
        {"equal angles close it", true, 4, "30", 5, "30", true, 1, 30, 30},
        {"a new start alone", false, 4, "45", -1, "", false, 1, 45, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int i = c.quarter ? QuarterArc() : Circle(0);
        Select({i});
        Set(c.box, c.text);
        if (c.box2 >= 0) Set(c.box2, c.text2);
        Apply(Page());
        EXPECT_EQ(A(i).IsCircle(), c.full);
        EXPECT_NEAR(A(i).GetRadius(), c.radius, 1e-9);
        EXPECT_NEAR(Degrees(A(i), 1), c.start, 1e-9);
        EXPECT_NEAR(Degrees(A(i), 2), c.end, 1e-9);
    }
}

TEST_F(ArcPageTest, PlaneChangeTurnsAboutTheOwnCentre) {
    Circle(4);
    Select({0});
    Page()->GetPlaneBox()->SetSelection(0);
    Apply(Page());
    EXPECT_EQ(A(0).GetPlane(), 0);
    EXPECT_DOUBLE_EQ(A(0).centre->x, 4);
    EXPECT_DOUBLE_EQ(A(0).start->x, 4);
    EXPECT_NEAR(A(0).GetRadius(), 1, 1e-12);
}

TEST_F(ArcPageTest, BadTextsAreNotTakenAndLeadingNumbersAre) {
    Circle(0);
    Select({0});
    // An empty text, a negative radius and an infinite one are each refused: the radius stays 1,
    // one error line names the text, and no undo level is made.
    for (const char* bad : {"", "-2", "inf"}) {
        Set(3, bad);
        Apply(Page());
        EXPECT_NEAR(A(0).GetRadius(), 1, 1e-12) << bad;
        EXPECT_EQ(HistoryLinesWith(wxString("Radius: ") + bad + " Error"), 1) << bad;
    }
    EXPECT_EQ(UndoIndex(), 0);
    // The radius box is put back to its shown value so that only the centre differs; "3abc" is
    // read by its leading number 3.
    Set(3, "1.000000");
    Set(0, "3abc");
    Apply(Page());
    EXPECT_DOUBLE_EQ(A(0).centre->x, 3);
}

// The circle's centre and the line's first end are both at the origin; moving the arc must leave
// the line's end where it was.
TEST_F(ArcPageTest, SharedCentreStaysWithTheOtherElement) {
    Circle(0);
    LineData line;
    line.Set(0, 0, 0, 0, 5, 0);
    G().AddLine(line);
    Select({0});
    Set(0, "2");
    Apply(Page());
    EXPECT_DOUBLE_EQ(A(0).centre->x, 2);
    EXPECT_DOUBLE_EQ(G().lines.Item(0).v1->x, 0);
}

TEST_F(ArcPageTest, NoChangeNoPurgeNoLevelAndUnitSwitchRestoresBoxes) {
    Circle(0);
    Select({0});
    // If AddVertex returns this same pointer later, the unused vertex was not purged by the
    // no-change Apply.
    const Vertex* orphan = G().AddVertex(9, 9, 9);
    Apply(Page());
    EXPECT_EQ(UndoIndex(), 0);
    EXPECT_EQ(G().AddVertex(9, 9, 9), orphan) << "not purged";
    EXPECT_EQ(wxWindow::FindFocus(), Frame->GetHistoryPanel()->GetEditCmd());

    Set(3, "7");
    Page()->GetUnitsBox()->SetSelection(1);
    wxCommandEvent units(wxEVT_RADIOBOX, ArcPanel::ID_ANGLE_UNITS);
    Page()->GetEventHandler()->ProcessEvent(units);
    // Switching angle units reloads the boxes from the arc, which drops the typed 7.
    EXPECT_EQ(Page()->GetBox(3)->GetValue(), "1.000000");
    EXPECT_EQ(Page()->GetBox(4)->GetValue(), "0.000000");
}

}  // namespace
