// The box and sphere commands: placement and extent of the new group in each working plane, the
// same extent inside an edited group, remembered sizes and detail, rejected values and the
// ways a sphere is given up before its radius.
#include <cmath>

#include "solid_fixture.h"

namespace {

// One box typed after the command in a given plane, with the new group's expected position and
// world extent.
struct BoxCase {
    const char* name;
    int plane;  // working plane of the active viewport
    std::vector<const char*> inputs;
    double position[3];  // of the new group
    double lo[3], hi[3];  // world extent
};

const std::vector<BoxCase>& BoxCases() {
    // A far corner at (-3,2,0) moves the position to x = -3, so the box spans -3 to 0. A typed
    // length of -2 keeps the position and spans 0 to 2. In the front plane, 1, 2 and 3 give a
    // world extent of 2 by 3 by 1.
    static const std::vector<BoxCase> cases = {
        {"click then height", 2, {"0,0,0", "3,2,0", "4"}, {0, 0, 0}, {0, 0, 0}, {3, 2, 4}},
        {"click left of the position", 2, {"0,0,0", "-3,2,0", "4"}, {-3, 0, 0}, {-3, 0, 0}, {0, 2, 4}},
        {"remembered sizes", 2, {"1,1,1", "", "", ""}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}},
        {"negative length", 2, {"0,0,0", "-2", "", ""}, {0, 0, 0}, {0, 0, 0}, {2, 1, 1}},
        {"front plane", 1, {"0,0,0", "1", "2", "3"}, {0, 0, 0}, {0, 0, 0}, {2, 3, 1}},
        {"width from a point", 2, {"0,0,0", "2", "@0,0,5", "@3,4,9"}, {0, 0, 0}, {0, 0, 0}, {2, 5, 5}},
    };
    return cases;
}

class SolidTest : public EngineTest {
protected:
    // A stored group made the edited one, as "gedit" would.
    Group* EditStoredGroup() {
        // Returns the group the engine now edits, with the log emptied so only later events are
        // seen.
        Group* edited = Store.NewGroup();
        Engine->EnterGroupEdit(edited);
        Events.Log.clear();
        return edited;
    }
};

}  // namespace

TEST_F(SolidTest, BoxPlacementAndSpan) {
    for (const BoxCase& c : BoxCases()) {
        SCOPED_TRACE(c.name);
        Active->WorkingPlane = static_cast<uint8_t>(c.plane);
        // Sizes are remembered between boxes, so each row resets them to 1 for its empty answers.
        Engine->BoxLength = Engine->BoxWidth = Engine->BoxHeight = 1;
        const int before = Store.GetCount();
        Events.Log.clear();
        Engine->Execute("box");
        for (const char* input : c.inputs) Type(input);
        EXPECT_FALSE(Engine->IsRunning());
        ASSERT_EQ(Store.GetCount(), before + 1);
        const Group& box = *Store.Item(before);
        // A box is 12 triangles, two per face.
        EXPECT_EQ(box.triangles.GetCount(), 12);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(box.position[i], c.position[i]);
        ExpectSpan(WorldSpan(box), c.lo, c.hi);
        EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
    }
}

// A point at the length prompt sets length 3 and width 2 at once and goes straight to the height.
// The preview switches to kind 2 and carries both values.
TEST_F(SolidTest, BoxPointAtTheLengthSkipsTheWidth) {
    TypeAll({"box", "0,0,0"});
    EXPECT_EQ(Events.Prompt(), "Box (Length):<1.000000>");
    EXPECT_EQ(Document.RubberBandKind, 1);
    Type("3,2,0");
    EXPECT_EQ(Events.Prompt(), "Box (Height):<1.000000>");
    EXPECT_EQ(Document.RubberBandKind, 2);
    EXPECT_EQ(Document.PreviewParam, 2);
    EXPECT_EQ(Document.PreviewValues[0], 3);
    EXPECT_EQ(Document.PreviewValues[1], 2);
    Type("4");
    // The sizes carry over into the next box.
    Engine->Execute("box");
    Type("0,0,0");
    EXPECT_EQ(Events.Prompt(), "Box (Length):<3.000000>");
    // An empty answer and the right button both keep the remembered value.
    Type("");
    EXPECT_EQ(Events.Prompt(), "Box (Width):<2.000000>");
    Type("MouseRButton");
    EXPECT_EQ(Events.Prompt(), "Box (Height):<4.000000>");
}

TEST_F(SolidTest, BoxAndSphereInGroupEditJoinTheEditedGroup) {
    Group* edited = EditStoredGroup();
    for (const BoxCase& c : BoxCases()) {
        SCOPED_TRACE(c.name);
        Active->WorkingPlane = static_cast<uint8_t>(c.plane);
        Engine->BoxLength = Engine->BoxWidth = Engine->BoxHeight = 1;
        // Each row starts from an empty edited group, and the box goes into it instead of a new
        // stored group.
        edited->Clear();
        Engine->Execute("box");
        for (const char* input : c.inputs) Type(input);
        EXPECT_EQ(Store.GetCount(), 1);
        EXPECT_EQ(edited->triangles.GetCount(), 12);
        ExpectSpan(WorldSpan(*edited, false), c.lo, c.hi);
    }
    edited->Clear();
    // Detail 1 gives 20 triangles with every vertex 2 from the centre (5,0,0). In group edit the
    // group rows are not reloaded.
    TypeAll({"sph", "d", "1", "5,0,0", "2"});
    EXPECT_EQ(Store.GetCount(), 1);
    ASSERT_EQ(edited->triangles.GetCount(), 20);
    for (const Vertex& v : edited->iv)
        EXPECT_NEAR(std::hypot(v.x - 5, v.y, v.z), 2, 1e-3);
    EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 0);
}

TEST_F(SolidTest, BoxRejectsSizesPastTheRangeOfNumbers) {
    TypeAll({"box", "5.556e299,0,0"});
    Events.Log.clear();
    for (const char* input : {"@5.556e299,0,0", "5.556e299"}) {
        Type(input);
        EXPECT_EQ(Events.LastHistory(), "Data reject") << input;
        EXPECT_EQ(Engine->GetStep(), 2);
    }
    EXPECT_EQ(Engine->BoxLength, 1);
    Type("2");
    EXPECT_EQ(Engine->GetStep(), 3);
    Type("5.556e299,2.778e299,0");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->GetStep(), 3);
    EXPECT_EQ(Store.GetCount(), 0);
}

TEST_F(SolidTest, SphereDetailRadiusAndItsNextPrompt) {
    TypeAll({"sphere", "d"});
    EXPECT_EQ(Events.Prompt(), "Sphere Detail Level<3>:");
    Type("1");
    EXPECT_EQ(Events.Prompt(), "Specify center [Detail<1>]:");
    Type("1,2,3");
    EXPECT_EQ(Events.Prompt(), "Specify radius:");
    // Once the centre is given, the sphere is already stored in state 0 while the radius is asked.
    // It turns to state 1 when the radius is given.
    ASSERT_EQ(Store.GetCount(), 1);
    EXPECT_EQ(Store.Item(0)->state, 0);
    EXPECT_EQ(Document.RubberBandKind, 3);
    Type("5");
    EXPECT_EQ(Events.LastHistory(), "radius=5.000");
    EXPECT_FALSE(Engine->IsRunning());
    const Group& sphere = *Store.Item(0);
    EXPECT_EQ(sphere.state, 1);
    ASSERT_EQ(sphere.triangles.GetCount(), 20);
    EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
    // Vertices are stored about the group's position, so their distance from the origin is the
    // radius while the world extent centres on (1,2,3).
    for (const Vertex& v : sphere.iv) EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 5, 1e-3);
    const Span s = WorldSpan(sphere);
    EXPECT_NEAR((s.lo[0] + s.hi[0]) / 2, 1, 1e-3);
    EXPECT_NEAR((s.lo[2] + s.hi[2]) / 2, 3, 1e-3);

    Events.Log.clear();
    Engine->Execute("sph");
    EXPECT_EQ(Events.Prompt(), "Specify center [Detail<1>]:");
    // A zero radius, typed or clicked on the centre, makes a unit sphere; a zero offset silently.
    for (const char* radius : {"0", "0,0,0", "@0,0,0"}) {
        Events.Log.clear();
        TypeAll({"0,0,0", radius});
        // A typed 0 and a point on the centre are both answered with the reject and radius 1; the
        // zero offset only echoes.
        const wxString expected = radius[0] == '@' ? wxString(radius) : wxString("Data reject, radius=1");
        EXPECT_EQ(Events.LastHistory(), expected) << radius;
        const Group& unit = *Store.Item(Store.GetCount() - 1);
        for (const Vertex& v : unit.iv) EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1, 1e-3);
        Engine->Execute("sph");
    }
}

TEST_F(SolidTest, SphereDetailBounds) {
    struct Case {
        const char* typed;
        int stored;  // 0: rejected, the level kept
    };
    // 9 and 1e10 are refused and the level kept. 2.9 is cut to 2, 8 is taken as it is, and 0 and
    // -1e10 both become 1.
    const Case cases[] = {{"9", 0}, {"1e10", 0}, {"2.9", 2}, {"8", 8}, {"0", 1}, {"-1e10", 1}};
    Engine->Execute("sph");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = Engine->SphereDetail;
        TypeAll({"d", c.typed});
        if (c.stored == 0) {
            EXPECT_EQ(Events.LastHistory(), "Data reject");
            EXPECT_EQ(Engine->GetStep(), 3);
            EXPECT_EQ(Engine->SphereDetail, before);
            // After a refusal the detail prompt (step 3) stays, and an empty answer returns to the
            // centre prompt.
            Type("");
        } else {
            EXPECT_EQ(Engine->SphereDetail, c.stored);
        }
        EXPECT_EQ(Engine->GetStep(), 1);
    }
    // The detail prompt takes a number only.
    Type("d");
    Events.Log.clear();
    Type("1,1,1");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"1,1,1", "Data reject"}));
    EXPECT_EQ(Engine->GetStep(), 3);
}

TEST_F(SolidTest, SphereGivenUpBeforeItsRadiusLeavesNothing) {
    // Each of the three ways of giving up is echoed as **Cancel**. The half-made sphere leaves the
    // store, the band is cleared and the undo level is given back.
    for (const char* input : {"**Cancel**", "MouseRButton", "Cancel"}) {
        SCOPED_TRACE(input);
        const int depth = Engine->GetUndoIndex();
        TypeAll({"sph", "0,0,0"});
        ASSERT_EQ(Store.GetCount(), 1);
        Events.Log.clear();
        Engine->Execute(input);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{"**Cancel**"}));
        EXPECT_FALSE(Engine->IsRunning());
        EXPECT_EQ(Store.GetCount(), 0);
        EXPECT_EQ(Document.RubberBandKind, 0);
        EXPECT_EQ(Engine->GetUndoIndex(), depth) << "the sphere went, so no level stays";
    }
    // The cancelled sphere's place is free again: the next one gets the first id.
    TypeAll({"sph", "0,0,0", "1"});
    ASSERT_EQ(Store.GetCount(), 1);
    EXPECT_EQ(Store.Item(0)->GetId(), 300);
}

TEST_F(SolidTest, SphereRejectsARadiusPastTheRangeOfNumbers) {
    TypeAll({"sph", "5.556e299,0,0"});
    // With the centre at x = 5.556e299, a radius of that size, an offset of 1e200 and a point
    // 1.1112e300 away are each refused at step 2. Radius 1 then finishes the sphere.
    for (const char* radius : {"5.556e299", "@1e200,0,0", "-5.556e299,0,0"}) {
        Type(radius);
        EXPECT_EQ(Events.LastHistory(), "Data reject") << radius;
        EXPECT_EQ(Engine->GetStep(), 2);
    }
    Type("1");
    EXPECT_EQ(Events.LastHistory(), "radius=1.000");
    EXPECT_FALSE(Engine->IsRunning());
}
