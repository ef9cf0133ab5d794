// Textures from image files (with an optional companion image for alpha) and the axis icons.
#include <cstdio>
#include <vector>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "document/document_state.h"
#include "model/data_dir.h"
#include "view/gl_headers.h"
#include "document/image_file.h"
#include "view/tutform_area.h"

namespace {
// The side in pixels of the solid green texture used when an image cannot be used.
constexpr int kMissingSize = 32;
}  // namespace

// The context must be current. A name is always produced: a missing, unreadable or oversized image
// gives the green square.
void TuTFormArea::LoadTexture(const wxString& path, unsigned* name) {
    const wxFileName file(path);
    wxString companion = file.GetPathWithSep(wxPATH_NATIVE) + file.GetName() + "_alpha." + file.GetExt();
    // "dir/wood.png" pairs with "dir/wood_alpha.png"; a bare "wood.png" pairs with
    // "wood_alpha.png" in the same working directory.
    if (!file.HasVolume() && file.GetPath().empty()) companion = file.GetName() + "_alpha." + file.GetExt();

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    wxImage image, alpha;
    bool loaded = false;
    if (wxFileName::FileExists(path)) {
        loaded = image.LoadFile(path, wxBITMAP_TYPE_ANY) && image.IsOk();
    } else {
        wxLogError(_("Can't load image from file '%s': file does not exist."), path);
    }
    // GL refuses larger pictures without a word; they show as missing instead.
    if (loaded && (image.GetWidth() > maxSize || image.GetHeight() > maxSize)) loaded = false;

    size_t width = kMissingSize, height = kMissingSize;
    std::vector<unsigned char> pixels;
    if (loaded) {
        width = static_cast<size_t>(image.GetWidth());
        height = static_cast<size_t>(image.GetHeight());
        // The companion gives alpha only when its size matches exactly; otherwise every pixel is
        // opaque and a history line notes the mismatch.
        const bool hasCompanion = LoadImageFile(companion, alpha);
        const bool sameSize = hasCompanion && static_cast<size_t>(alpha.GetWidth()) == width &&
                              static_cast<size_t>(alpha.GetHeight()) == height;
        if (hasCompanion && !sameSize) PostHistoryText(_("Alpha image size is diferent"));
        pixels.resize(width * height * 4);
        const unsigned char* rgb = image.GetData();
        const unsigned char* red = sameSize ? alpha.GetData() : nullptr;
        unsigned char* out = pixels.data();
        // wxImage stores the top row first while GL's first texture row is the bottom one, so rows
        // are copied last to first: in a 2×2 image, row 1 is written before row 0.
        for (size_t row = height; row-- > 0;) {
            for (size_t x = 0; x < width; ++x) {
                const size_t at = (row * width + x) * 3;
                *out++ = rgb[at];
                *out++ = rgb[at + 1];
                *out++ = rgb[at + 2];
                *out++ = red ? red[at] : 255;
            }
        }
    } else {
        pixels.resize(width * height * 4);
        for (size_t i = 0; i < width * height; ++i) {
            pixels[4 * i] = 0;
            pixels[4 * i + 1] = 255;
            pixels[4 * i + 2] = 0;
            pixels[4 * i + 3] = 255;
        }
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // The RGBA rows need no padding; afterwards the alignment goes back to GL's default of 4 for
    // later pixel transfers.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    *name = id;
}

void TuTFormArea::ReloadTextures() {
    ModelMayHaveChanged = true;  // the lists hold the old texture names
    if (!GlReady) return;
    SetCurrent(*Context);
    // Slot 0 stays "no texture", so files fill slots 1 to count, at most 999; the painter later
    // gets LoadedTextures + 1 entries.
    const int count = std::min<int>(static_cast<int>(Document->TextureFiles.GetCount()), kTextureSlots - 1);
    for (int i = 0; i < count; ++i) LoadTexture(Document->TextureFiles[i], &TextureIds[i + 1]);
    LoadedTextures = count;
}

void TuTFormArea::DeleteTextures() {
    ModelMayHaveChanged = true;
    if (GlReady) {
        SetCurrent(*Context);
        // Zero entries in the array are ignored by glDeleteTextures.
        glDeleteTextures(kTextureSlots, TextureIds);
    }
    // Numbers kept by triangles must not reach names GL may hand out again.
    std::fill(std::begin(TextureIds), std::end(TextureIds), 0u);
    LoadedTextures = 0;
}

void TuTFormArea::LoadAxisIcons() {
    static const char* const files[4] = {"/images/icx.bmp", "/images/icy.bmp", "/images/icz.bmp",
                                         "/images/icb.bmp"};
    // Icons that are never read stay black.
    for (auto& icon : AxisIcons) std::fill(std::begin(icon), std::end(icon), uint8_t{0});
    for (int i = 0; i < 4; ++i) {
        const wxString path = DataDir::File(files[i]);
        // The first missing file stops the loop, so the later icons stay zero as well.
        if (!wxFileName::FileExists(path)) break;
        FILE* f = std::fopen(path.fn_str(), "rb");
        if (!f) break;
        // Skips the 54-byte header of a BMP file and reads the pixel bytes as stored.
        if (std::fseek(f, 54, SEEK_SET) == 0) {
            const size_t got = std::fread(AxisIcons[i], 1, kAxisIconBytes, f);
            (void)got;  // a short file leaves the rest of the icon zero
        }
        std::fclose(f);
    }
}
