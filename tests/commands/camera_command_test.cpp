// The camera command: where a new camera looks after a typed angle or a point, in the plane of
// the hovered viewport, and what a cancel at the orientation leaves behind.
#include <cmath>

#include "../engine/engine_fixture.h"
#include "model/camera.h"

namespace {

// Each test reads back the newest camera, so a Store with no groups would index item -1; every
// caller makes a camera first.
class CameraCommandTest : public EngineTest {
protected:
    // The world direction of the last camera's local +y, the way it looks.
    std::array<double, 3> Looking() const {
        const Group& camera = *Store.Item(Store.GetCount() - 1);
        // Elements 4 to 6 of the world matrix are read as that direction, so a typed angle or
        // point is checked by the matrix and not by the group's position.
        return {camera.worldMatrix[4], camera.worldMatrix[5], camera.worldMatrix[6]};
    }
    void ExpectLooking(double x, double y, double z) const {
        const auto d = Looking();
        EXPECT_NEAR(d[0], x, 1e-6);
        EXPECT_NEAR(d[1], y, 1e-6);
        EXPECT_NEAR(d[2], z, 1e-6);
    }
};

}  // namespace

TEST_F(CameraCommandTest, TurnsToAnAngleOrAPoint) {
    struct Case {
        const char* direction;
        double x, y;
    };
    // Angles turn from +x in the plane: -90 lands where 270 does and 450 where 90 does. A point is
    // aimed at from the position (2, 3, 0), so "2,-5,0" gives (0, -8), scaled to (0, -1). A point
    // on the position itself gives (1, 0). Offsets with @ are taken from the position.
    const Case cases[] = {
        {"0", 1, 0}, {"90", 0, 1}, {"180", -1, 0}, {"270", 0, -1}, {"-90", 0, -1}, {"450", 0, 1},
        {"2,-5,0", 0, -1}, {"2,3,0", 1, 0}, {"@0,4,0", 0, 1}, {"@-1,0,0", -1, 0},
    };
    // The expected z stays 0 for every case, so working plane 2 turns the camera about z.
    Hover->WorkingPlane = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Events.Log.clear();
        // The position step already makes the camera group, selects it and previews its turn
        // before any orientation is typed.
        TypeAll({"cam", "2,3,0"});
        EXPECT_EQ(Events.Prompt(), "Set orientation:");
        EXPECT_EQ(Document.PreviewKind, 4);
        EXPECT_EQ(Document.SelectedGroups, (IndexArray{Store.GetCount() - 1}));
        EXPECT_EQ(Store.Item(Store.GetCount() - 1)->wholeGroupTransform, 1);
        EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
        Type(c.direction);
        EXPECT_FALSE(Engine->IsRunning());
        const Group& camera = *Store.Item(Store.GetCount() - 1);
        EXPECT_EQ(camera.type, 1);
        EXPECT_DOUBLE_EQ(camera.position[0], 2);
        EXPECT_DOUBLE_EQ(camera.position[1], 3);
        ExpectLooking(c.x, c.y, 0);
        // The whole-group transform only lasts while the orientation is asked, and the selection
        // is emptied when the command ends.
        EXPECT_EQ(camera.wholeGroupTransform, 0);
        EXPECT_TRUE(Document.SelectedGroups.empty());
    }
}

TEST_F(CameraCommandTest, AHugeAngleStillGivesADirection) {
    TypeAll({"cam", "0,0,0", "1e300"});
    ASSERT_EQ(Store.GetCount(), 1);
    // The expected value reduces 1e300 modulo 360 before the radians, so cos and sin stay finite.
    // The tolerance of 1e-5 allows for the shortened pi.
    const double angle = std::fmod(1e300, 360.0) * 3.14159265358979 / 180;
    const auto d = Looking();
    ASSERT_TRUE(std::isfinite(d[0]) && std::isfinite(d[1]));
    EXPECT_NEAR(d[0], std::cos(angle), 1e-5);
    EXPECT_NEAR(d[1], std::sin(angle), 1e-5);
}

TEST_F(CameraCommandTest, FrontViewCameraFirstLooksAlongX) {
    // In working plane 1 the camera starts looking along +x, and an angle of 0 points it along +z.
    Hover->WorkingPlane = 1;
    TypeAll({"cam", "0,0,0"});
    ExpectLooking(1, 0, 0);
    // In that plane an angle of 90 degrees is along x as well, 0 along z.
    Type("0");
    ExpectLooking(0, 0, 1);
}

TEST_F(CameraCommandTest, CancelAtTheOrientationLeavesNoCamera) {
    // The typed word Cancel is written to history as "**Cancel**", the same as the right form.
    for (const char* input : {"**Cancel**", "Cancel"}) {
        SCOPED_TRACE(input);
        const int depth = Engine->GetUndoIndex();
        TypeAll({"cam", "0,0,0"});
        ASSERT_EQ(Store.GetCount(), 1);
        Events.Log.clear();
        Engine->Execute(input);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{"**Cancel**"}));
        EXPECT_FALSE(Engine->IsRunning());
        // Cancelling removes the camera that was made at the position step, and with it the undo
        // level the command took.
        EXPECT_EQ(Store.GetCount(), 0);
        EXPECT_TRUE(Document.SelectedGroups.empty());
        EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
        EXPECT_EQ(Engine->GetUndoIndex(), depth) << "the camera went, so no level stays";
    }
}

TEST_F(CameraCommandTest, OrientationStepAnswers) {
    TypeAll({"cam", "0,0,0"});
    // At the orientation step Enter, the right button and unknown words each get the secondary
    // answer, while at step 1 the camera command passes them unanswered.
    for (const char* word : {"", "MouseRButton", "zz"}) {
        Events.Log.clear();
        Engine->Execute(word);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{word, "**Secondary Command not found**"}));
    }
    Engine->SetCmdData(CmdData{0, 0, 0, 5}, "setCmdData");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    // A point so far away that the turn's length overflows.
    Type("1e200,1e200,0");
    // The rejected point keeps the command at step 2, and the camera keeps the direction it had.
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->GetStep(), 2);
    ExpectLooking(0, 1, 0);
}

TEST_F(CameraCommandTest, GlyphLoadedOrMissing) {
    TypeAll({"cam", "0,0,0", "90"});
    ASSERT_EQ(Store.GetCount(), 1);
    EXPECT_GT(Store.Item(0)->triangles.GetCount() + Store.Item(0)->lines.GetCount(), 0);

    // With the glyph file missing the camera is still made as type 1, but it has no triangles or
    // lines.
    Engine->CameraGlyphPath = "/nonexistent/camera.zkv";
    Events.Log.clear();
    TypeAll({"cam", "0,0,0", "0"});
    ASSERT_EQ(Store.GetCount(), 2);
    const Group& bare = *Store.Item(1);
    EXPECT_EQ(bare.type, 1);
    EXPECT_EQ(bare.triangles.GetCount() + bare.lines.GetCount(), 0);
    EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
    ExpectLooking(1, 0, 0);
}

// A click in a viewport that looks through a camera selects that camera, also while the command
// asks for the position; the group list can add groups while it asks for the orientation. Neither
// may be turned or deleted with the new camera.
TEST_F(CameraCommandTest, OtherSelectedGroupsAreNeverTouched) {
    Hover->WorkingPlane = 2;
    TypeAll({"cam", "0,0,0", "90"});
    ASSERT_EQ(Store.GetCount(), 1);
    // This copies a view click on the first camera: it goes into the selection list, gets state 2,
    // and a group pick is sent.
    auto selectOwnByClick = [&] {
        Document.SelectedGroups.push_back(0);
        Store.Item(0)->state = 2;
        SelData pick;
        pick.kind = 4;
        pick.index = 0;
        pick.selected = 1;
        Engine->SetSelData(pick, "setSelData");
    };
    // Counts the cameras that should be left. Only a run that is finished adds one, and a
    // cancelled run removes its own camera.
    int count = 1;
    for (bool cancel : {false, true}) {
        for (bool duringOrientation : {false, true}) {
            SCOPED_TRACE(testing::Message() << "cancel " << cancel << " at orientation " << duringOrientation);
            Type("cam");
            if (!duringOrientation) selectOwnByClick();
            Type("5,5,0");
            ASSERT_EQ(Store.GetCount(), count + 1);
            if (duringOrientation) selectOwnByClick();
            // The clicked camera is never put under the whole-group transform, whether it was
            // picked at the position or at the orientation.
            EXPECT_EQ(Store.Item(0)->wholeGroupTransform, 0);
            if (cancel) {
                Engine->Execute("**Cancel**");
            } else {
                Type("0");
                ExpectLooking(1, 0, 0);
                ++count;
            }
            EXPECT_FALSE(Engine->IsRunning());
            ASSERT_EQ(Store.GetCount(), count);
            const Group& own = *Store.Item(0);
            EXPECT_EQ(own.type, 1);
            // The first camera keeps its look of 90 degrees, (0, 1), and its position through
            // every later run, cancelled or finished.
            EXPECT_NEAR(own.worldMatrix[4], 0, 1e-9);
            EXPECT_NEAR(own.worldMatrix[5], 1, 1e-9);
            EXPECT_EQ(own.position[0], 0);
            EXPECT_EQ(own.wholeGroupTransform, 0);
        }
    }
}
