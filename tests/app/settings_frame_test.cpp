// File > Settings on the real frame: the camera scale the dialog gives is the document's at once
// and every camera glyph is rebuilt at it, while the stored settings wait for the next start.
#include <algorithm>
#include <cmath>
#include <functional>

#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/prg_settings.h"
#include "frame_fixture.h"
#include "modal_answer.h"
#include "model/camera.h"
#include "model/circle_segments.h"
#include "model/data_dir.h"
#include "model/group_store.h"

namespace {

// The largest distance of a glyph vertex from the camera's origin along an axis.
double GlyphSize(const Camera& camera) {
    double size = 0;
    for (int i = 0; i < camera.iv.GetCount(); ++i) {
        const Vertex& v = camera.iv[i];
        size = std::max({size, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    }
    return size;
}

class SettingsFrameTest : public FrameTest {
protected:
    // A camera whose glyph is drawn at four times the unit size, as if the scale had changed
    // behind the document's back; UnitSize is its size at scale 1.
    Camera* MakeCamera() {
        Camera* camera = Frame->GetDocument().Store->NewCamera();
        EXPECT_EQ(camera->LoadBinary(DataDir::File("/camera.zkv"), 1.0f), 0);
        UnitSize = GlyphSize(*camera);
        EXPECT_GT(UnitSize, 0);
        camera->ReloadMesh(4.0f);
        return camera;
    }

    // Opens Settings from the menu; edit() works the dialog, then OK is pressed and a message it
    // shows is answered and kept in Notice. When OK leaves the dialog open, Cancel ends it.
    void Settings(const std::function<void(PrgSettings&)>& edit, bool ok = true) {
        Notice.clear();
        AnswerNextModal<PrgSettings> answer([&](PrgSettings& dialog) {
            edit(dialog);
            if (ok) {
                wxTEST_DIALOG(Click(dialog, wxID_OK), ExpectMessage(wxID_OK, &Notice).Optional());
            }
            if (dialog.IsModal()) Click(dialog, wxID_CANCEL);
        });
        SendMenu(107);
        EXPECT_TRUE(answer.Answered());
    }

    static void Click(PrgSettings& dialog, int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        dialog.GetEventHandler()->ProcessEvent(click);
    }

    double UnitSize = 0;
    wxString Notice;
};

TEST_F(SettingsFrameTest, OkTakesTheScaleAndRebuildsEveryGlyph) {
    struct Case {
        const char* typed;  // nullptr: the field is left as shown
        bool ok;
        float scale;
        double glyph;  // in unit sizes
        const char* notice;
    };
    const Case cases[] = {
        // Untouched, the scale stays exactly 1 and the glyph is still rebuilt at it.
        {nullptr, true, 1.0f, 1.0, ""},
        {"2.5", true, 2.5f, 2.5, ""},
        {"2.5", false, 1.0f, 4.0, ""},
        {"-1", true, 1.0f, 4.0, "Camera Scale must be a number above 0"},
        {"", true, 1.0f, 4.0, "Camera Scale must be a number above 0"},
        {"1e39", true, 1.0f, 4.0, "Camera Scale must be a number above 0"},
    };
    for (const Case& c : cases) {
        MakeFrame();
        Camera* camera = MakeCamera();
        Settings(
            [&](PrgSettings& dialog) {
                if (c.typed) dialog.GetCameraScaleField()->SetValue(c.typed);
            },
            c.ok);
        const char* name = c.typed ? c.typed : "untouched";
        EXPECT_EQ(Frame->GetDocument().CameraScale, c.scale) << name;
        EXPECT_NEAR(GlyphSize(*camera), c.glyph * UnitSize, 1e-6 * UnitSize) << name;
        EXPECT_EQ(Notice, c.notice) << name;
        EXPECT_FALSE(wxConfigBase::Get()->HasEntry("/MainWindow/CircleSegments")) << name;
        Frame->Destroy();
        Frame = nullptr;
        wxTheApp->ProcessIdle();
    }
}

TEST_F(SettingsFrameTest, NewSegmentCountIsStoredForTheNextStartOnly) {
    MakeFrame();
    const int segments = GetCircleSegments();
    Settings([](PrgSettings& dialog) { dialog.GetSegmentsSpin()->SetValue(64); });
    EXPECT_EQ(Notice, "Restart for load the changes");
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/MainWindow/CircleSegments", 0), 64);
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/MainWindow/Language", -1), 0);
    EXPECT_EQ(GetCircleSegments(), segments);
    EXPECT_EQ(Frame->GetDocument().CameraScale, 1.0f);
}

}  // namespace
