// The circle command: its four variants, the plane of the viewport under the mouse, and the
// inputs that make no circle.
#include "command_fixture.h"

namespace {

// The inputs are typed in order. The centre and start are those of the one full circle they should
// make, whose start is also its end.
struct CircleCase {
    const char* name;
    int plane;  // working plane of the viewport under the mouse
    std::vector<const char*> inputs;
    std::array<double, 3> centre, start;
};

}  // namespace

TEST_F(CommandTest, CircleVariantsInEachPlane) {
    // Worked cases: "4,1,7" is flattened to the centre's z, giving (4, 1, 2). A radius of -2 puts
    // the start at -x, (-1, 1, 0). With 2P, "@0,4,0" from (1, 1) makes the diameter end (1, 5), so
    // the centre is (1, 3). The number 4 after 2P lays the diameter along +x to (5, 1), so the
    // centre is (3, 1). In the front plane the three points are taken in x and z, the centre is
    // (1, 1) there, and the circle sits at the third point's y of 5.
    const CircleCase cases[] = {
        {"radius", 2, {"circle", "0,0,0", "5"}, {0, 0, 0}, {5, 0, 0}},
        {"radius point", 2, {"c", "1,1,2", "4,1,7"}, {1, 1, 2}, {4, 1, 2}},
        {"radius offset", 2, {"c", "1,1", "@3,4"}, {1, 1, 0}, {4, 5, 0}},
        {"negative radius", 2, {"c", "1,1", "-2"}, {1, 1, 0}, {-1, 1, 0}},
        {"diameter", 2, {"c", "0,0,0", "d", "5"}, {0, 0, 0}, {2.5, 0, 0}},
        {"diameter point", 2, {"c", "0,0,0", "D", "0,6,0"}, {0, 0, 0}, {0, 3, 0}},
        {"two points", 2, {"c", "2P", "0,0,0", "4,0,0"}, {2, 0, 0}, {4, 0, 0}},
        {"two points offset", 2, {"c", "2p", "1,1,0", "@0,4,0"}, {1, 3, 0}, {1, 5, 0}},
        {"two points number", 2, {"c", "2P", "1,1,0", "4"}, {3, 1, 0}, {5, 1, 0}},
        {"three points", 2, {"c", "3P", "0,0,0", "2,0,0", "2,2,0"}, {1, 1, 0}, {2, 2, 0}},
        {"front radius", 1, {"c", "0,0,0", "3"}, {0, 0, 0}, {0, 0, 3}},
        {"right radius", 0, {"c", "0,0,0", "3"}, {0, 0, 0}, {0, 3, 0}},
        {"no plane", 255, {"c", "0,0,0", "3"}, {0, 0, 0}, {3, 0, 0}},
        {"front three points", 1, {"c", "3p", "0,0,0", "0,0,2", "2,5,2"}, {1, 5, 1}, {2, 5, 2}},
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing.Clear();
        // Plane 255 means no viewport plane, and the circle then falls back to plane 2, as the
        // call to ExpectCircle below expects.
        Hover->WorkingPlane = static_cast<uint8_t>(c.plane);
        for (const char* input : c.inputs) Type(input);
        EXPECT_FALSE(Engine->IsRunning());
        ASSERT_EQ(Drawing.arcs.GetCount(), 1);
        ExpectCircle(0, c.centre, c.start, c.plane == 255 ? 2 : c.plane);
        // Both previews are cleared once the circle is made.
        EXPECT_EQ(Document.RubberBand.Shown, 0);
        EXPECT_EQ(Document.ArcBand.ArcBandKind, 0);
    }
}

TEST_F(CommandTest, CirclePromptsAndPreviewsFollowTheVariant) {
    Type("circle");
    Type("3P");
    EXPECT_EQ(Events.Prompt(), "Specify first point of circle:");
    // The second option word is ignored without a message.
    Events.Log.clear();
    // Once 3P is chosen, a second variant word leaves the prompt and history unchanged.
    Type("2P");
    EXPECT_TRUE(Events.History().empty());
    EXPECT_EQ(Engine->GetPromptText(), "Specify first point of circle:");
    Type("1,2");
    EXPECT_EQ(Events.Prompt(), "Specify second point of circle:");
    // The arc preview's kind follows the point count: 3 after one point, 4 after two. The rubber
    // band then runs from the first point's x of 1 to the second's x of 3.
    EXPECT_EQ(Document.ArcBand.ArcBandKind, 3);
    EXPECT_EQ(Document.RubberBand.SecondShown, 1);
    Events.Log.clear();
    // A bare number is rejected at the second point of the three-point variant, but with 2P it is
    // taken as a length along +x.
    Type("3");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"3", "Data reject"}));
    Type("3,2");
    EXPECT_EQ(Events.Prompt(), "Specify third point of circle:");
    EXPECT_EQ(Document.ArcBand.ArcBandKind, 4);
    EXPECT_EQ(Document.RubberBand.x2, 1);
    EXPECT_EQ(Document.RubberBand.x, 3);
    Engine->Execute("**Cancel**");

    // The command takes an undo level at its start, and both cancels below must give it back.
    const int levels = Engine->GetUndoCount();
    TypeAll({"c", "0,0"});
    EXPECT_EQ(Events.Prompt(), "Specify radius of circle or [Diameter]:");
    EXPECT_EQ(Document.ArcBand.ArcBandKind, 1);
    Type("d");
    EXPECT_EQ(Events.Prompt(), "Specify Diameter of circle:");
    EXPECT_EQ(Document.ArcBand.ArcBandKind, 2);
    // "d" is an option of the radius prompt only.
    Events.Log.clear();
    // At the diameter prompt "d" is no longer an option, so it gets the secondary answer.
    Type("d");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"d", "**Secondary Command not found**"}));
    // Enter at the second step gives the level back too.
    Engine->Execute("");
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    EXPECT_EQ(Engine->GetUndoCount(), levels);

    // With 2P the second prompt speaks of the diameter's end, and nothing has been drawn yet.
    TypeAll({"c", "2P", "0,0"});
    EXPECT_EQ(Events.Prompt(), "Specify second end point of circle diameter:");
    EXPECT_EQ(Document.ArcBand.ArcBandKind, 3);
    EXPECT_EQ(Drawing.arcs.GetCount(), 0);
}

TEST_F(CommandTest, CircleOfNoRadiusOrOnALineIsRejectedAndWaits) {
    struct Case {
        const char* name;
        std::vector<const char*> inputs;
        const char* rejected;
    };
    // Each rejected input makes a radius of zero or none. "1,1,5" and "@0,0,3" differ from the
    // centre only in z, which the plane flattens away. 1e200 squared overflows a double. (4, 0)
    // and (0, 0) give no circle through three points.
    const Case cases[] = {
        {"radius 0", {"c", "1,1"}, "0"},
        {"point on the centre", {"c", "1,1,0"}, "1,1,5"},
        {"offset 0", {"c", "1,1"}, "@0,0,3"},
        {"diameter 0", {"c", "1,1", "d"}, "0"},
        {"two points on one", {"c", "2P", "1,1"}, "1,1"},
        {"radius squared overflows", {"c", "0,0"}, "1e200"},
        {"three points on a line", {"c", "3P", "0,0", "2,0"}, "4,0"},
        {"third point on the first", {"c", "3P", "0,0", "2,0"}, "0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* input : c.inputs) Type(input);
        const int step = Engine->GetStep();
        const wxString prompt = Engine->GetPromptText();
        Events.Log.clear();
        Type(c.rejected);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{c.rejected, "Data reject"}));
        EXPECT_EQ(Engine->GetStep(), step);
        EXPECT_EQ(Engine->GetPromptText(), prompt);
        EXPECT_EQ(Drawing.arcs.GetCount(), 0);
        Engine->Execute("**Cancel**");
    }
    // After a collinear third point another one still makes the circle.
    TypeAll({"c", "3P", "0,0", "2,0", "4,0", "2,2"});
    ASSERT_EQ(Drawing.arcs.GetCount(), 1);
    ExpectCircle(0, {1, 1, 0}, {2, 2, 0}, 2);
}
