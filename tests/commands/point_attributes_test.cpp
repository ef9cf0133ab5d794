// Colour, normal and texture coordinate at one grip, through the engine with the colour dialog and
// the texture picker replaced.
#include <wx/colordlg.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "command_fixture.h"

namespace {

// Corners meet at (1,0,0) in several elements, so the tests can tell selected corners at the grip
// from unselected ones and from corners elsewhere.
class PointAttributeTest : public CommandTest {
protected:
    // Two selected triangles and a selected line meet at the grip (1,0,0); an unselected
    // triangle has a corner there too.
    void SetUp() override {
        Triangle3({0, 0, 0, 1, 0, 0, 0, 1, 0});
        Triangle3({1, 0, 0, 1, 1, 0, 0, 1, 0});
        // The false leaves this triangle unselected, though it has a corner at the grip.
        Triangle3({1, 0, 0, 2, 0, 0, 2, 1, 0}, false);
        MakeLine(1, 0, 0, 3, 0, 0);
        Grip(1, 0, 0);
    }
    const Triangle& T(int i) const { return Drawing.triangles[i]; }
};

TEST_F(PointAttributeTest, ColourReachesTheSelectedCornersAtTheGrip) {
    wxColour preset;
    // Replaces the colour dialog: it records the colour the dialog was seeded with and answers red
    // with OK.
    Engine->ChooseColour = [&](wxColourData& data) {
        preset = data.GetColour();
        data.SetColour(wxColour(255, 0, 0));
        return static_cast<int>(wxID_OK);
    };
    Engine->Execute("grippointcolor");
    EXPECT_EQ(preset, wxColour(127, 127, 255));
    // The grip is the second corner of the first triangle and the first corner of the second.
    EXPECT_EQ(T(0).c[1]->r, 1.0f);
    EXPECT_EQ(T(0).c[1]->g, 0.0f);
    EXPECT_EQ(T(1).c[0]->r, 1.0f);
    // Corners away from the grip, and the unselected triangle's corner at it, keep their green.
    EXPECT_EQ(T(0).c[0]->g, 1.0f);
    EXPECT_EQ(T(2).c[0]->g, 1.0f);
    // Only the line's first end lies at the grip.
    EXPECT_EQ(Drawing.lines[0].c1->g, 0.0f);
    EXPECT_EQ(Drawing.lines[0].c2->g, 1.0f);
    // The store ends with two colours, so every changed corner uses one red entry.
    EXPECT_EQ(Drawing.colours.GetCount(), 2);
    EXPECT_EQ(Document.GripBasePoint.GripBaseSet, 0);
    EXPECT_FALSE(Engine->IsRunning());

    // Cancel discards the dialog's blue: nothing changes and no colour is added.
    Engine->ChooseColour = [](wxColourData& data) {
        data.SetColour(wxColour(0, 0, 255));
        return static_cast<int>(wxID_CANCEL);
    };
    Grip(1, 0, 0);
    Engine->Execute("grippointcolor");
    EXPECT_EQ(T(0).c[1]->r, 1.0f);
    EXPECT_EQ(Drawing.colours.GetCount(), 2);

    Document.SelectedLines.clear();
    Document.SelectedTriangles.clear();
    Events.Log.clear();
    Engine->Execute("grippointcolor");
    EXPECT_EQ(Events.History(),
              (std::vector<wxString>{"grippointcolor", "Select Items before enter this command"}));
}

TEST_F(PointAttributeTest, NormalFromATypedDirection) {
    Engine->Execute("grippointnormal");
    EXPECT_EQ(Events.Prompt(), "Point Normal:");
    Events.Log.clear();
    // A relative entry is not accepted at this prompt.
    Type("@0,0,1");
    EXPECT_EQ(Events.History(),
              (std::vector<wxString>{"@0,0,1", "setCmdData", "**Secondary Command not found**"}));
    // A zero vector has no direction, so the command keeps waiting.
    Type("0,0,0");
    EXPECT_TRUE(Engine->IsRunning());
    // A very long vector is still taken as the direction (1,0,0).
    Type("1e200,0,0");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(T(0).n[1]->x, 1.0f);
    EXPECT_EQ(T(0).n[1]->z, 0.0f);
    EXPECT_EQ(T(1).n[0]->x, 1.0f);
    EXPECT_EQ(T(0).n[0]->z, 1.0f);
    EXPECT_EQ(T(2).n[0]->z, 1.0f);
    Grip(1, 0, 0);
    // A direction of length 5 is stored as (0,0,1).
    TypeAll({"grippointnormal", "0,0,5"});
    EXPECT_EQ(T(0).n[1]->z, 1.0f);
    EXPECT_EQ(T(1).n[0]->x, 0.0f);
    // The store ends with a single normal, so the corners set to (0,0,1) share one entry with the
    // rest.
    EXPECT_EQ(Drawing.normals.GetCount(), 1);
}

class PointTextureTest : public CommandTest {
protected:
    void SetUp() override {
        // Registers the PNG handler only if it is absent, so repeated set-ups do not add it twice.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        // A picture made here for the picker.
        Picture = wxFileName::CreateTempFileName("marbolt-tex") + ".png";
        // The picture is 4 pixels wide; the picker test checks that width to show that this file
        // was the one loaded.
        wxImage image(4, 2);
        image.SetRGB(0, 0, 10, 20, 30);
        ASSERT_TRUE(image.SaveFile(Picture, wxBITMAP_TYPE_PNG));
        // The first texture entry points to a file that does not exist; the temporary picture is
        // the second.
        Document.TextureFiles.Add("/nonexistent/first.png");
        Document.TextureFiles.Add(Picture);
        Grip(0, 0, 0);
    }
    // Deletes the temporary picture after each test.
    void TearDown() override { wxRemoveFile(Picture); }
    wxString Picture;
};

TEST_F(PointTextureTest, ChecksBeforeThePicker) {
    struct Case {
        const char* name;
        bool line, untextured;
        int texture;
        const char* message;
    };
    // Texture 5 is past the two loaded entries, texture 1 is the missing file, and texture 2 loads
    // but no picker is set; each case ends before any corner changes.
    const Case cases[] = {
        {"lines only", true, false, 0, "**Error** no triangles selected"},
        {"untextured", false, true, 0, "**Error** triangles without texture"},
        {"texture 5 of 2", false, false, 5, "**Error** texture file not loaded"},
        {"missing file", false, false, 1, "**Error** texture file not loaded"},
        {"no picker", false, false, 2, "**Error** texture picker not available"},
    };
    for (const Case& c : cases) {
        Drawing.Clear();
        Document.SelectedLines.clear();
        Document.SelectedTriangles.clear();
        if (c.line) MakeLine(0, 0, 0, 1, 0, 0);
        if (c.untextured) Triangle3({0, 0, 0, 1, 0, 0, 0, 1, 0});
        if (c.texture) Triangle3({0, 0, 0, 1, 0, 0, 0, 1, 0}, true, c.texture);
        Grip(0, 0, 0);
        Events.Log.clear();
        Engine->Execute("grippointtexture");
        EXPECT_EQ(Events.LastHistory(), c.message) << c.name;
        EXPECT_FALSE(Engine->IsRunning()) << c.name;
        // A refusal leaves the first corner's u at 0.
        if (Drawing.triangles.GetCount() > 0) {
            EXPECT_EQ(Drawing.triangles[0].t[0]->u, 0.0f) << c.name;
        }
    }
}

TEST_F(PointTextureTest, PickerGetsTheFirstTexturedTrianglesImage) {
    Triangle3({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // Only the second triangle is textured, with the temporary picture; its image is the one the
    // picker must receive.
    Triangle3({0, 0, 0, 0, -1, 0, 1, 0, 0}, true, 2);
    int width = 0, answer = 1;
    wxString title;
    // Replaces the picker: it records the title and the image width, answers (0, 1), and returns
    // `answer` as its result.
    Engine->PickTexCoord = [&](const wxString& t, const wxImage& image, double& u, double& v) {
        title = t;
        width = image.GetWidth();
        u = 0, v = 1;
        return answer;
    };
    Engine->Execute("grippointtexture");
    EXPECT_EQ(title, "Pick Tex");
    EXPECT_EQ(width, 4);
    // Both corners at the grip (0,0,0) take v = 1, while the corner at (1,0,0) keeps 0.
    EXPECT_EQ(Drawing.triangles[0].t[0]->v, 1.0f);
    EXPECT_EQ(Drawing.triangles[1].t[0]->v, 1.0f);
    EXPECT_EQ(Drawing.triangles[0].t[1]->v, 0.0f);
    EXPECT_FALSE(Engine->IsRunning());

    // A zero answer from the picker changes nothing, so the coordinate of 0.5 placed on the corner
    // stays.
    answer = 0;
    Drawing.triangles[0].t[0] = Drawing.AddTexCoord(0.5f, 0.5f);
    Grip(0, 0, 0);
    Engine->Execute("grippointtexture");
    EXPECT_EQ(Drawing.triangles[0].t[0]->u, 0.5f);
}

}  // namespace
