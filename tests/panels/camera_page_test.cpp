// The camera page in the real frame: lens values go to cameras only, group values to every
// selected group, and "Use camera" leaves one viewport looking through the camera.
#include "page_fixture.h"

#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include "model/camera.h"
#include "model/group_store.h"
#include "model/viewport.h"
#include "panels/camera_panel.h"

namespace {

class CameraPageTest : public PageTest {
protected:
    CameraPanel* Page() { return Frame->GetCameraPage(); }
    GroupStore& Store() { return *Doc().Store; }
    void Select(const IndexArray& groups) {
        Doc().SelectedGroups = groups;
        SendMenu(ID_SHOW_PROPERTIES);
    }
};

TEST_F(CameraPageTest, LensToCamerasOnlyPositionToEveryGroupWithoutTheOffset) {
    Camera* c = Store().NewCamera();
    Group* a = Store().NewGroup();
    Doc().OriginOffset[0] = 1, Doc().OriginOffset[1] = 2, Doc().OriginOffset[2] = 3;
    Select({c->index, a->index});
    ASSERT_EQ(Frame->GetNotebook()->GetPage(1), Page());
    Page()->GetBox(6)->SetValue("50");
    Page()->GetBox(0)->SetValue("1");
    Page()->GetBox(1)->SetValue("2");
    Page()->GetBox(2)->SetValue("3");
    Apply(Page());
    EXPECT_EQ(c->GetFov(), 50);
    for (Group* g : {static_cast<Group*>(c), a}) {
        EXPECT_EQ(g->position[0], 1);
        EXPECT_EQ(g->position[1], 2);
        EXPECT_EQ(g->position[2], 3);
    }
    EXPECT_EQ(UndoIndex(), 1);

    // A narrowed value that is no longer finite never reaches the camera.
    Page()->GetBox(7)->SetValue("1e39");
    Apply(Page());
    EXPECT_EQ(c->GetNear(), 1.0);
    EXPECT_EQ(HistoryLinesWith("1e39 Error"), 1);
}

TEST_F(CameraPageTest, OnlyTheLastViewportLooksThroughTheCamera) {
    Camera* c = Store().NewCamera();
    Select({c->index});
    Viewport* viewports = Doc().FirstViewport;
    ASSERT_NE(viewports, nullptr);
    SendMenu(186);
    Press(Page(), CameraPanel::ID_USE_CAMERA);
    EXPECT_EQ(viewports[0].ViewCamera, c);
    SendMenu(187);
    Press(Page(), CameraPanel::ID_USE_CAMERA);
    EXPECT_EQ(viewports[1].ViewCamera, c);
    EXPECT_EQ(viewports[0].ViewCamera, nullptr);
    Doc().SelectedGroups.clear();
    Store().DeleteGroup(c, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(viewports[i].ViewCamera, nullptr) << i;
}

TEST_F(CameraPageTest, PlainFirstGroupGetsOnlyGroupFieldsAndUseCameraDoesNothing) {
    Group* a = Store().NewGroup();
    Camera* c = Store().NewCamera();
    Doc().SelectedGroups = {a->index, c->index};
    // The frame shows the group page for this selection; the camera page is driven directly.
    Page()->ShowSelection();
    Page()->GetOpacitySpin()->SetValue(50);
    Page()->GetStereoBox()->SetValue(true);
    Apply(Page());
    EXPECT_EQ(a->alpha, 0.5f);
    EXPECT_EQ(c->alpha, 0.5f);
    EXPECT_EQ(c->GetFlag(), 0);
    Press(Page(), CameraPanel::ID_USE_CAMERA);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Doc().FirstViewport[i].ViewCamera, nullptr);
}

}  // namespace
