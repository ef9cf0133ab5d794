// Textures with their alpha companions, texture numbers outside the loaded list, the axis icons
// and the page output of arcs.
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <vector>

#include "model/arc.h"
#include "model/data_dir.h"
#include "view_fixture.h"

namespace {
// A scratch folder removed with everything in it.
struct ScratchDir {
    // CreateTempFileName makes a unique empty file. Removing it and creating a directory of that
    // name gives a fresh folder, which the destructor deletes with its contents however the test
    // returns.
    ScratchDir() {
        path = wxFileName::CreateTempFileName("marbolt-view");
        wxRemoveFile(path);
        wxMkdir(path);
    }
    ~ScratchDir() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    wxString File(const wxString& name) const { return path + "/" + name; }
    wxString path;
};

// The bytes are packed RGB, w * h * 3 of them, top row first, copied straight into the image's
// data.
void SavePng(const wxString& path, int w, int h, const std::vector<unsigned char>& rgb) {
    wxImage image(w, h);
    std::copy(rgb.begin(), rgb.end(), image.GetData());
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

struct TextureImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Reads level 0 of the bound texture back as RGBA bytes in the row order it was uploaded, then
// unbinds it.
TextureImage ReadTexture(unsigned name) {
    TextureImage t;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &t.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &t.height);
    t.rgba.resize(static_cast<size_t>(t.width * t.height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}
}  // namespace

// Slot 0 stays 0, and each listed file takes the next slot whether or not it loads: wood 1,
// missing 2, wide 3, pipe 4.
TEST_F(ViewTest, TexturesTakeAlphaFromTheCompanionBottomRowFirst) {
    ScratchDir dir;
    // Top row red, green; bottom row blue, white. The companion is red (opaque) on the left
    // and black (clear) on the right.
    SavePng(dir.File("wood.png"), 2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    SavePng(dir.File("wood_alpha.png"), 2, 2, {255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0});
    SavePng(dir.File("wide.png"), 3, 2, std::vector<unsigned char>(18, 90));
    // A named pipe carrying an image name, which is no regular file. Its slot is expected to get
    // the same 32 x 32 green placeholder as the missing file.
    mkfifo(dir.File("pipe.png").fn_str(), 0600);
    Doc.TextureFiles.Add(dir.File("wood.png"));
    Doc.TextureFiles.Add(dir.File("missing.png"));
    Doc.TextureFiles.Add(dir.File("wide.png"));
    Doc.TextureFiles.Add(dir.File("pipe.png"));
    {
        // wxLogNull silences logging only until the end of this block.
        wxLogNull quiet;  // the reader's own report of the missing file
        View->ReloadTextures();
    }
    ASSERT_EQ(View->GetLoadedTextureCount(), 4);
    const unsigned* ids = View->GetTextureIds();
    EXPECT_EQ(ids[0], 0u);

    const TextureImage wood = ReadTexture(ids[1]);
    ASSERT_EQ(wood.width, 2);
    ASSERT_EQ(wood.height, 2);
    // Bottom row first: blue and white, taking alphas 255 and 0 from the companion's red and black
    // pixels; then red and green, again with 255 and 0.
    const std::vector<unsigned char> expected = {0, 0, 255, 255, 255, 255, 255, 0,  // bottom row
                                                 255, 0, 0, 255, 0, 255, 0, 0};
    EXPECT_EQ(wood.rgba, expected);

    for (int slot : {2, 4}) {
        SCOPED_TRACE(slot);
        const TextureImage green = ReadTexture(ids[slot]);
        ASSERT_EQ(green.width, 32);
        ASSERT_EQ(green.height, 32);
        for (size_t i = 0; i < green.rgba.size(); i += 4) {
            ASSERT_EQ(green.rgba[i], 0);
            ASSERT_EQ(green.rgba[i + 1], 255);
            ASSERT_EQ(green.rgba[i + 2], 0);
            ASSERT_EQ(green.rgba[i + 3], 255);
        }
    }
    // The 3 x 2 image keeps its own size, and its upload raises no GL error.
    const TextureImage wide = ReadTexture(ids[3]);
    EXPECT_EQ(wide.width, 3);
    EXPECT_EQ(wide.height, 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Every one of the kTextureSlots names must read 0 afterwards, not only the four that were
    // used.
    View->DeleteTextures();
    for (int i = 0; i < kTextureSlots; ++i) ASSERT_EQ(View->GetTextureIds()[i], 0u) << i;
}

TEST_F(ViewTest, TextureNumbersOutsideTheLoadedListDrawUntextured) {
    ScratchDir dir;
    SavePng(dir.File("a.png"), 1, 1, {0, 0, 255});
    SavePng(dir.File("b.png"), 1, 1, {0, 0, 255});
    Doc.TextureFiles.Add(dir.File("a.png"));
    Doc.TextureFiles.Add(dir.File("b.png"));
    View->ReloadTextures();
    Active().Lighting = 0;
    Active().ShowGrid = 0;
    const float colour[3] = {1, 0.6f, 0.2f};
    // With two textures loaded, -1, 7, 5000 and 1000 all fall outside 0..2. They must draw in the
    // plain face colour: 1, 0.6, 0.2 reads as 255, 153, 51.
    const int numbers[] = {-1, 7, 5000, 1000};
    for (int k = 0; k < 4; ++k)
        AddSquare(*View->GetMainDrawing(), -8 + 4 * k, -2, -6 + 4 * k, 2, 0, colour, numbers[k]);
    Paint();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(numbers[k]);
        // Square centres at x -7, -3, 1 and 5 map, at 15 pixels per unit, to columns 95, 155, 215
        // and 275.
        EXPECT_TRUE(Near(Pixel(200 + (-7 + 4 * k) * 15, 150), {255, 153, 51}));
    }
}

TEST_F(ViewTest, AxisIconsAreTheBytesAfterTheBitmapHeaders) {
    ScratchDir dir;
    wxMkdir(dir.File("images"));
    std::vector<unsigned char> full(900);
    // The pattern differs from byte to byte, so reading from the wrong offset would not match.
    for (size_t i = 0; i < full.size(); ++i) full[i] = static_cast<unsigned char>(i * 7 + 3);
    auto write = [&](const char* name, size_t count) {
        wxFFile f(dir.File(wxString("images/") + name), "wb");
        ASSERT_TRUE(f.IsOpened());
        ASSERT_EQ(f.Write(full.data(), count), count);
    };
    write("icx.bmp", 900);
    write("icy.bmp", 100);
    // icz.bmp is missing, so icb.bmp is not read even though it exists.
    write("icb.bmp", 900);
    DataDir::Set(dir.path);
    View->LoadAxisIcons();
    // The data folder is restored right after loading, so later tests find the build's own images.
    DataDir::Set(MARBOLT_BUILD_DIR);
    const uint8_t* x = View->GetAxisIcon(0);
    EXPECT_TRUE(std::equal(x, x + kAxisIconBytes, full.begin() + 54));
    const uint8_t* y = View->GetAxisIcon(1);
    // icy.bmp has only 100 - 54 = 46 bytes after its header, so the rest of that icon must stay
    // zero.
    EXPECT_TRUE(std::equal(y, y + 46, full.begin() + 54));
    EXPECT_TRUE(std::all_of(y + 46, y + kAxisIconBytes, [](uint8_t b) { return b == 0; }));
    for (int i : {2, 3}) {
        const uint8_t* icon = View->GetAxisIcon(i);
        EXPECT_TRUE(std::all_of(icon, icon + kAxisIconBytes, [](uint8_t b) { return b == 0; })) << i;
    }
}

// Under the identity matrix, a page point is (model - offset) * scale, truncated. Start (3, 1)
// gives ((3 - 1) * 2, (1 - 1) * 2) = (4, 0).
TEST(ArcPrint, PageCoordinatesAreScaledShiftedAndTruncated) {
    Group g;
    const double centre[3] = {2, 1, 0}, start[3] = {3, 1, 0}, end[3] = {1, 1, 0};
    const float colour[3] = {1, 1, 1};
    Arc* arc = g.AddArc(centre, start, end, 2, colour, nullptr);
    ASSERT_NE(arc, nullptr);
    double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double scale[2] = {2, 2}, offset[2] = {1, 1};
    std::vector<std::array<int, 4>> lines;
    auto sink = [&](int x1, int y1, int x2, int y2) { lines.push_back({x1, y1, x2, y2}); };
    arc->Print(sink, identity, scale, offset);
    ASSERT_FALSE(lines.empty());
    // The half circle runs from (3, 1) over the top to (1, 1): pages (4, 0) to (0, 0).
    EXPECT_EQ(lines.front()[0], 4);
    EXPECT_EQ(lines.front()[1], 0);
    EXPECT_EQ(lines.back()[2], 0);
    EXPECT_EQ(lines.back()[3], 0);

    // Negative page values truncate toward zero: -1.7 becomes -1.
    lines.clear();
    const double shift[2] = {2.7, 1};
    const double unit[2] = {1, 1};
    arc->Print(sink, identity, unit, shift);
    EXPECT_EQ(lines.back()[2], -1);

    // The end moved by an edit that was never drawn: the page shows the new end.
    arc->end->x = 2;
    arc->end->y = 2;
    lines.clear();
    arc->Print(sink, identity, scale, offset);
    EXPECT_EQ(lines.back()[2], 2);
    EXPECT_EQ(lines.back()[3], 2);
}
