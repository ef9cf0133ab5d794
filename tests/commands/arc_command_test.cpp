// The arc command: three points, centre-start-end by point or angle, start-end by radius or
// angle, and the inputs that leave no arc.
#include <cstdio>

#include "command_fixture.h"
#include "view/rubber_band.h"

namespace {

// One row of the table: a name for SCOPED_TRACE, the working plane written to Hover->WorkingPlane
// (the names pair 0 with right, 1 with front and 2 with top), the inputs typed in order, and the
// centre, start and end ExpectArc should find.
struct ArcCase {
    const char* name;
    int plane;
    std::vector<const char*> inputs;
    std::array<double, 3> centre, start, end;
};

}  // namespace

// The circle through (0,0,0), (1,-1,0) and (2,0,0) has centre (1,0,0) and radius 1. The lower arc
// is expected to start at (0,0,0) and the upper one at (2,0,0), so the stored start does not
// simply follow the typed order.
TEST_F(CommandTest, ArcByEachConstruction) {
    // In the centre rows the end lies on the start's radius: centre (0,0,0), start (5,0,0) and a
    // picked (0,3,0) give (0,5,0), as does the angle 90. From start (2,0,0) to end (0,0,0) the
    // half chord is 1, so radius √2 puts the centre 1 off the chord, at (1,-1,0). A radius of 0.5,
    // below that half chord, gives the half circle about the midpoint (1,0,0). The included angles
    // 270 and -90 both expect centre (1,1,0).
    const ArcCase cases[] = {
        {"three points below", 2, {"arc", "0,0,0", "1,-1,0", "2,0,0"}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}},
        {"three points above", 2, {"arc", "2,0,0", "1,1,0", "0,0,0"}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}},
        {"three points offsets", 2, {"arc", "2,0,0", "@-1,1,0", "@-1,-1,0"}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}},
        {"centre start end", 2, {"arc", "c", "0,0,0", "5,0,0", "0,3,0"}, {0, 0, 0}, {5, 0, 0}, {0, 5, 0}},
        {"centre start offset", 2, {"arc", "C", "1,1,0", "@5,0,0", "@0,-2,0"}, {1, 1, 0}, {6, 1, 0}, {1, -4, 0}},
        {"centre start angle", 2, {"arc", "c", "0,0,0", "5,0,0", "a", "90"}, {0, 0, 0}, {5, 0, 0}, {0, 5, 0}},
        {"front angle", 1, {"arc", "c", "0,0,0", "0,0,5", "A", "90"}, {0, 0, 0}, {0, 0, 5}, {5, 0, 0}},
        {"radius", 2, {"arc", "2,0,0", "e", "0,0,0", "1.4142135623731"}, {1, -1, 0}, {2, 0, 0}, {0, 0, 0}},
        {"radius below half the chord", 2, {"arc", "2,0,0", "E", "0,0,0", "0.5"}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}},
        {"radius point", 2, {"arc", "2,0,0", "e", "0,0,0", "1,1,0"}, {1, -1, 0}, {2, 0, 0}, {0, 0, 0}},
        {"radius offset", 2, {"arc", "2,0,0", "e", "0,0,0", "@0,-1.4142135623730951"}, {1, -1, 0}, {2, 0, 0},
         {0, 0, 0}},
        {"included angle", 2, {"arc", "2,0,0", "e", "0,0,0", "a", "270"}, {1, 1, 0}, {2, 0, 0}, {0, 0, 0}},
        {"negative angle", 2, {"arc", "2,0,0", "e", "0,0,0", "a", "-90"}, {1, 1, 0}, {2, 0, 0}, {0, 0, 0}},
        {"angle by point", 2, {"arc", "2,0,0", "e", "0,0,0", "a", "0,1,0"}, {1, -1, 0}, {2, 0, 0}, {0, 0, 0}},
        {"right plane", 0, {"arc", "0,2,0", "e", "0,0,0", "a", "180"}, {0, 1, 0}, {0, 2, 0}, {0, 0, 0}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each row keeps this row's arc at index 0.
        Drawing.Clear();
        Hover->WorkingPlane = static_cast<uint8_t>(c.plane);
        for (const char* input : c.inputs) Type(input);
        // The last input of every row completes the arc, so the command must have ended by itself.
        EXPECT_FALSE(Engine->IsRunning());
        ASSERT_EQ(Drawing.arcs.GetCount(), 1);
        // Even the 270-degree row must be stored as an arc, not as a circle.
        EXPECT_FALSE(Drawing.arcs.Item(0).IsCircle());
        ExpectArc(0, c.centre, c.start, c.end, c.plane);
    }
}

// Three points on either side, in each plane: the arc passes through the second point whichever way
// the points run, and the preview before the third point is the arc the command then adds.
TEST_F(CommandTest, ArcThroughThreePointsPassesTheSecondAndThePreviewAgrees) {
    struct Case {
        const char* name;
        int plane;
        const char *first, *second, *third;
        std::array<double, 3> centre, start, end;
    };
    // (10.4,-1.2,0) lies on the circle of radius 2 about (12,0,0), since 1.6² + 1.2² = 4. The arc
    // through (14,0,0) therefore runs almost all the way round from it to (10,0,0).
    const Case cases[] = {
        {"top, second above", 2, "10,0,0", "12,2,0", "14,0,0", {12, 0, 0}, {14, 0, 0}, {10, 0, 0}},
        {"top, second below", 2, "10,0,0", "12,-2,0", "14,0,0", {12, 0, 0}, {10, 0, 0}, {14, 0, 0}},
        {"top, nearly a whole turn", 2, "10,0,0", "14,0,0", "10.4,-1.2,0", {12, 0, 0}, {10.4, -1.2, 0}, {10, 0, 0}},
        {"right, second above", 0, "0,10,0", "0,12,2", "0,14,0", {0, 12, 0}, {0, 14, 0}, {0, 10, 0}},
        {"right, second below", 0, "0,10,0", "0,12,-2", "0,14,0", {0, 12, 0}, {0, 10, 0}, {0, 14, 0}},
        {"front, second on +x", 1, "0,0,10", "2,0,12", "0,0,14", {0, 0, 12}, {0, 0, 14}, {0, 0, 10}},
        {"front, second on -x", 1, "0,0,10", "-2,0,12", "0,0,14", {0, 0, 12}, {0, 0, 10}, {0, 0, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing.Clear();
        Hover->WorkingPlane = static_cast<uint8_t>(c.plane);
        // Only two points are typed, so the rubber band still shows the arc waiting for its third
        // point.
        TypeAll({"arc", c.first, c.second});
        // The band holds the first point in x2, y2, z2 and the second in x, y, z. These are passed
        // unchanged to ArcBandGeometry.
        const double start[3] = {Document.RubberBand.x2, Document.RubberBand.y2, Document.RubberBand.z2};
        const double middle[3] = {Document.RubberBand.x, Document.RubberBand.y, Document.RubberBand.z};
        double third[3] = {0, 0, 0};
        // The third point is parsed here so the preview uses the very numbers about to be typed. A
        // string that does not give three numbers stops this row.
        ASSERT_EQ(std::sscanf(c.third, "%lf,%lf,%lf", &third[0], &third[1], &third[2]), 3);
        // Computed before the third point is typed, while ArcBandKind still names the pending arc.
        const auto preview = ArcBandGeometry(Document.ArcBand.ArcBandKind, start, middle, third, c.plane);
        Type(c.third);
        ASSERT_EQ(Drawing.arcs.GetCount(), 1);
        ExpectArc(0, c.centre, c.start, c.end, c.plane);
        Arc& arc = Drawing.arcs.Item(0);
        // ContainsAngle checks that the second point falls within the arc's sweep, which tells the
        // two possible arcs apart.
        EXPECT_TRUE(arc.ContainsAngle(middle)) << "the arc misses its second point";
        ASSERT_TRUE(preview);
        EXPECT_FALSE(preview->fullCircle);
        // The preview must match the stored arc at centre, start and end, so the band draws the
        // arc that is then added.
        ExpectNear(At(arc.centre), {preview->centre[0], preview->centre[1], preview->centre[2]}, "preview centre");
        ExpectNear(At(arc.start), {preview->start[0], preview->start[1], preview->start[2]}, "preview start");
        ExpectNear(At(arc.end), {preview->end[0], preview->end[1], preview->end[2]}, "preview end");
    }
}

TEST_F(CommandTest, ArcPromptsAndPreviewsAlongEachRoad) {
    struct Stage {
        const char* input;
        const char* prompt;
        int band;
    };
    // After every input, each stage gives the expected prompt and ArcBand kind. The kind is 0
    // until two points are known, then 5 for three points and 6 for centre and start. It is 8
    // while the radius is asked and 7 at the included angle; the centre road keeps 6 at its angle
    // prompt.
    const std::vector<std::vector<Stage>> roads = {
        {{"arc", "Specify start point of arc or [Center]:", 0},
         {"0,0", "Specify second point of arc or [End]:", 0},
         {"1,1", "Specify end point of arc:", 5}},
        {{"arc", "Specify start point of arc or [Center]:", 0},
         {"c", "Specify center point of arc:", 0},
         {"0,0", "Specify start point of arc:", 0},
         {"5,0", "Specify end point of arc:[Angle]", 6},
         {"a", "Specify Angle:", 6}},
        {{"arc", "Specify start point of arc or [Center]:", 0},
         {"0,0", "Specify second point of arc or [End]:", 0},
         {"e", "Specify end point of arc:", 0},
         {"3,0", "Specify radius of arc or [Angle]:", 8},
         {"a", "Specify Angle:", 7}},
    };
    // The roads run one after another without clearing, which relies on each one ending with the
    // command left.
    for (const auto& road : roads) {
        for (const Stage& s : road) {
            SCOPED_TRACE(s.input);
            Type(s.input);
            EXPECT_EQ(Engine->GetPromptText(), s.prompt);
            EXPECT_EQ(Document.ArcBand.ArcBandKind, s.band);
        }
        // Each road ends with a wrong word answered and the command still waiting.
        Events.Log.clear();
        // With the log just cleared, the history holds only the echo of this unknown word and its
        // answer.
        Type("zz");
        EXPECT_EQ(Events.History(), (std::vector<wxString>{"zz", "**Secondary Command not found**"}));
        EXPECT_TRUE(Engine->IsRunning());
        // The right button leaves the command; an undo count of 0 shows that no road saved
        // anything.
        Engine->Execute("MouseRButton");
        EXPECT_EQ(Engine->GetUndoCount(), 0);
    }
    EXPECT_EQ(Drawing.arcs.GetCount(), 0);
}

TEST_F(CommandTest, ArcInputsThatLeaveNoArcAreRejectedAndWait) {
    struct Case {
        const char* name;
        std::vector<const char*> inputs;
        const char* rejected;
    };
    // Each row types accepted inputs, then one the current step must refuse. (2,0,4) against start
    // (2,0,0) and (1,1,3) against centre (1,1) differ only in height and are still refused. With
    // centre (1,1) and start (4,5), the point (7,9) lies twice as far along the same direction
    // (3,4), so it gives no angle. Radius 1e200 squared is 1e400, past the range of a double.
    const Case cases[] = {
        {"end on the start", {"arc", "2,0", "e"}, "2,0"},
        {"end on the start, other height", {"arc", "2,0,0", "e"}, "2,0,4"},
        {"end offset 0", {"arc", "2,0", "e"}, "@0,0"},
        {"start on the centre", {"arc", "c", "1,1"}, "1,1,3"},
        {"start offset 0", {"arc", "c", "1,1"}, "@0,0"},
        {"angle 0 at the end", {"arc", "c", "0,0", "5,0", "a"}, "0"},
        {"angle 360 at the end", {"arc", "c", "0,0", "5,0", "a"}, "360"},
        {"angle -360 at the end", {"arc", "c", "0,0", "5,0", "a"}, "-360"},
        {"angle 720 at the end", {"arc", "c", "0,0", "5,0", "a"}, "720"},
        {"point for an angle", {"arc", "c", "0,0", "5,0", "a"}, "0,5"},
        // An end picked in the start's direction is the typed angle 0.
        {"end in the start's direction", {"arc", "c", "0,0", "5,0"}, "3,0"},
        {"end on the start itself", {"arc", "c", "0,0", "5,0"}, "5,0"},
        {"end beyond the start", {"arc", "c", "1,1", "4,5"}, "7,9"},
        {"end offset along the start", {"arc", "c", "1,1", "4,5"}, "@6,8"},
        {"included angle 0", {"arc", "2,0", "e", "0,0", "a"}, "0"},
        {"included angle 360", {"arc", "2,0", "e", "0,0", "a"}, "360"},
        {"included angle -360", {"arc", "2,0", "e", "0,0", "a"}, "-360"},
        {"included angle by a point on +a", {"arc", "2,0", "e", "0,0", "a"}, "3,0"},
        {"included angle by the end itself", {"arc", "2,0", "e", "0,0", "a"}, "0,0"},
        {"radius squared overflows", {"arc", "2,0", "e", "0,0"}, "1e200"},
        {"circle through three points overflows", {"arc", "1e200,0", "0,1e200"}, "-1e200,0"},
        {"number for the second point", {"arc", "2,0"}, "1"},
        {"number for the centre's end", {"arc", "c", "0,0", "5,0"}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* input : c.inputs) Type(input);
        // The step is read before the refused input so it can be shown unchanged afterwards.
        const int step = Engine->GetStep();
        Events.Log.clear();
        Type(c.rejected);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{c.rejected, "Data reject"}));
        EXPECT_EQ(Engine->GetStep(), step);
        EXPECT_TRUE(Engine->IsRunning());
        // Cancelling resets the command for the next row. No row adds an arc, so the drawing needs
        // no clearing between rows.
        Engine->Execute("**Cancel**");
    }
    EXPECT_EQ(Drawing.arcs.GetCount(), 0);
}

// Three points on one line have no circle. Unlike the refusals above, this ends the command with
// Error and returns to the Command prompt, leaving neither an arc nor a vertex.
TEST_F(CommandTest, ArcThroughThreePointsOnALineEndsWithAnError) {
    TypeAll({"arc", "0,0", "1,1"});
    Events.Log.clear();
    Type("2,2");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"2,2", "Error"}));
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Events.Prompt(), "Command:");
    EXPECT_EQ(Drawing.arcs.GetCount(), 0);
    EXPECT_EQ(Drawing.iv.GetCount(), 0);
}
