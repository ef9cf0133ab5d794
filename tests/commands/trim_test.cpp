// The trim command on lines, arcs and circles, picked as the view picks them.
#include "edit_fixture.h"

namespace {

class TrimTest : public EditTest {
protected:
    // "trim", the edges picked, Enter, then the object picked at (x, y).
    void Trim(std::initializer_list<int> edges, int kind, int object, double x, double y) {
        Engine->Execute("trim");
        for (int e : edges) PickLine(e, 0, 0);
        Engine->Execute("");
        Pick(kind, object, x, y);
    }
};

TEST_F(TrimTest, LineBetweenTwoEdgesIsSplitWithInterpolatedColours) {
    const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1};
    AddLine(0, 0, 0, 10, 0, 0, red, blue);
    AddLine(2, -5, 2, 5);
    AddLine(6, -5, 6, 5);
    Trim({1, 2}, 1, 0, 4, 0);
    EXPECT_EQ(Events.Prompt(), "Select objects to trim:");
    ASSERT_EQ(Drawing.lines.GetCount(), 4);
    ExpectNear(0, 0, 0, 2, 0);
    ExpectNear(3, 10, 0, 6, 0);
    const Line& kept = Drawing.lines[0];
    EXPECT_FLOAT_EQ(kept.c2->r, 0.8f);
    EXPECT_FLOAT_EQ(kept.c2->b, 0.2f);
    const Line& piece = Drawing.lines[3];
    EXPECT_FLOAT_EQ(piece.c1->b, 1.0f);
    EXPECT_FLOAT_EQ(piece.c2->r, 0.4f);
    EXPECT_FLOAT_EQ(piece.c2->b, 0.6f);
    // A plain line is left unselected; the edges stay the edges.
    EXPECT_EQ(LineState(0), 1);
    EXPECT_EQ(LineState(3), 1);
    EXPECT_EQ(Document.SelectedLines, (IndexArray{1, 2}));
    EXPECT_TRUE(Engine->IsRunning()) << "picks go on until Enter";
    Engine->Execute("");
    EXPECT_FALSE(Engine->IsRunning());
}

TEST_F(TrimTest, CrossingsAtAnEndCutNothingOff) {
    struct Case {
        const char* name;
        double edge[4];
        double line[4];
        double pick[2];
        double result[4];
    };
    // The third line starts on its edge through the nearest snap, a rounding step off it.
    const double x = 8.364614512743888, y = 4.349599546626822;
    const Case cases[] = {
        {"edge at x 2, pick at x 1", {2, -5, 2, 5}, {0, 0, 10, 0}, {1, 0}, {10, 0, 2, 0}},
        {"edge through end 1", {0, -5, 0, 5}, {0, 0, 10, 0}, {5, 0}, {0, 0, 10, 0}},
        {"end snapped onto the edge", {0, 0, 10, 5.2}, {x, y, x, y + 5}, {x, y + 2.5}, {x, y, x, y + 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing.Clear();
        AddLine(c.line[0], c.line[1], c.line[2], c.line[3]);
        AddLine(c.edge[0], c.edge[1], c.edge[2], c.edge[3]);
        Trim({1}, 1, 0, c.pick[0], c.pick[1]);
        Engine->Execute("");
        ASSERT_EQ(Drawing.lines.GetCount(), 2);
        ExpectNear(0, c.result[0], c.result[1], c.result[2], c.result[3], 0);
    }
}

TEST_F(TrimTest, CircleNeedsTwoCrossingsAndLosesThePickedPiece) {
    const int circle = AddCircle(0, 0, 5);
    const int once = AddLine(0, 0, 10, 0);  // crosses once
    Trim({once}, 7, circle, -5, 0);
    EXPECT_TRUE(Drawing.arcs[circle].IsCircle());
    Engine->Execute("");

    const int chord = AddLine(3, -4, 3, 4);
    Trim({chord}, 7, circle, -5, 0);
    ASSERT_FALSE(Drawing.arcs[circle].IsCircle());
    const double end = std::atan2(4.0, 3.0) * 180 / kPi;
    ExpectArcDegrees(circle, 360 - end, 360 + end);
    EXPECT_EQ(Drawing.arcAttrs[circle].state, 1);
}

TEST_F(TrimTest, ArcIsSplitOrShortenedBetweenItsCrossings) {
    // Two radial edges across the half circle; picked at 90 degrees it keeps both ends.
    const int arc = AddArc(0, 0, 5, 0, kPi);
    AddLine(0, 0, 10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4));
    AddLine(0, 0, 10 * std::cos(3 * kPi / 4), 10 * std::sin(3 * kPi / 4));
    Trim({0, 1}, 7, arc, 0, 5);
    ASSERT_EQ(Drawing.arcs.GetCount(), 2);
    ExpectArcDegrees(arc, 135, 180);
    ExpectArcDegrees(1, 0, 45);
    Engine->Execute("");

    // A pick just before the start of a quarter arc belongs to the start: only the first piece
    // goes, however far round the other crossing of the chord lies.
    Drawing.Clear();
    const int quarter = AddArc(0, 0, 5, 0, kPi / 2);
    const double a = kPi / 4, b = 200 * kPi / 180;
    AddLine(5 * std::cos(a), 5 * std::sin(a), 5 * std::cos(b), 5 * std::sin(b));
    const double before = -2 * kPi / 180;
    Trim({0}, 7, quarter, 5 * std::cos(before), 5 * std::sin(before));
    ASSERT_EQ(Drawing.arcs.GetCount(), 1);
    ExpectArcDegrees(quarter, 45, 90);
}

TEST_F(TrimTest, PickedCuttingEdgeStaysSelectedWithItsNewPiece) {
    AddLine(0, 0, 10, 0);
    AddLine(2, -5, 2, 5);
    AddLine(6, -5, 6, 5);
    const int tilted = AddArc(0, 0, 5, 0, kPi / 2, 0, 0);  // in the Y-Z plane
    Trim({0, 1, 2}, 1, 0, 4, 0);
    ASSERT_EQ(Drawing.lines.GetCount(), 4);
    EXPECT_EQ(Document.SelectedLines, (IndexArray{1, 2, 0, 3}));
    EXPECT_EQ(LineState(0), 2);
    EXPECT_EQ(LineState(3), 2);

    // An arc out of the view plane is left alone and unselected.
    const Vertex start = *Drawing.arcs[tilted].start;
    PickArc(tilted, 0, 5);
    EXPECT_EQ(Drawing.arcs[tilted].start->y, start.y);
    EXPECT_EQ(Drawing.arcs[tilted].start->z, start.z);
    EXPECT_TRUE(Document.SelectedArcs.empty());
    EXPECT_EQ(Drawing.arcAttrs[tilted].state, 1);
}

TEST_F(TrimTest, LineOffThePlaneIsRefusedAndWordsAreAnswered) {
    AddLine(0, 0, 0, 10, 0, 5);
    AddLine(2, -5, 2, 5);
    Trim({1}, 1, 0, 5, 0);
    EXPECT_EQ(Events.LastHistory(), "Can't trim this line, must be on plane X, Y or Z");
    ExpectLine(0, 0, 0, 0, 10, 0, 5);
    Events.Log.clear();
    Type("foo");
    Type("3,3");
    EXPECT_EQ(Events.History(),
              (std::vector<wxString>{"foo", "**Secondary Command not found**", "3,3", "Data reject"}));
    Engine->Execute("**Cancel**");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoCount(), 0) << "nothing was trimmed, so no level stays";
}

}  // namespace
