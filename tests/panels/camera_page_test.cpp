// The camera page in the real frame: lens values go to cameras only, group values to every
// selected group, and "Use camera" leaves one viewport looking through the camera.
#include "page_fixture.h"

#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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

// What the program writes to its standard error while it lives, where the toolkit's warnings and
// failed assertions go.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        Saved = dup(2);
        File = std::tmpfile();
        if (File && Saved >= 0) dup2(fileno(File), 2);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        if (Saved >= 0) {
            dup2(Saved, 2);
            close(Saved);
        }
        if (File) std::fclose(File);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    bool Working() const { return File && Saved >= 0; }
    std::string Text() const {
        std::fflush(stderr);
        std::string text;
        if (!File) return text;
        std::rewind(File);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, File)) > 0;) text.append(buffer, n);
        return text;
    }

private:
    int Saved = -1;
    std::FILE* File = nullptr;
};

// The page in the side notebook at its least width: the id and opacity spin controls get at
// least the room they ask for, so they keep their buttons, and the toolkit complains of nothing.
TEST_F(CameraPageTest, SpinControlsFitTheSideNotebookWithoutToolkitWarnings) {
    StderrCapture errors;
    ASSERT_TRUE(errors.Working());
    Camera* c = Store().NewCamera();
    PumpUntil([&] { return Frame->IsShownOnScreen(); });
    Select({c->index});
    ASSERT_EQ(Frame->GetNotebook()->GetPage(1), Page());
    Frame->GetNotebook()->SetSelection(1);
    for (int i = 0; i < 100; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    ASSERT_TRUE(PumpUntil([&] { return Page()->IsShownOnScreen(); }));
    SCOPED_TRACE(testing::Message() << "notebook " << Frame->GetNotebook()->GetSize().x << " wide, page "
                                    << Page()->GetClientSize().x);
    EXPECT_LE(Frame->GetNotebook()->GetSize().x, 200) << "the notebook is at about its least width";
    const std::pair<const char*, wxSpinCtrl*> spins[] = {{"ID", Page()->GetIdSpin()},
                                                         {"Opacity", Page()->GetOpacitySpin()}};
    for (const auto& [name, spin] : spins) {
        EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x) << name;
        EXPECT_GE(spin->GetSize().y, spin->GetBestSize().y) << name;
        // Inside the page's client area, so that nothing is cut off.
        const wxRect onPage(Page()->ScreenToClient(spin->GetScreenPosition()), spin->GetSize());
        EXPECT_LE(onPage.GetRight(), Page()->GetClientSize().x - 1) << name;
    }
    const std::string written = errors.Text();
    EXPECT_EQ(written.find("gtk_box_gadget_distribute"), std::string::npos) << written;
    EXPECT_EQ(written.find("Gtk-"), std::string::npos) << written;
}

}  // namespace
