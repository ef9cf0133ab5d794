// Writes or checks a generated model file through the program's own writer.
#include "model_output.h"

#include <cstdio>

#include "files/zkv_file.h"
#include "model/zkv_chunks.h"

// The image is built in memory by the same writer the file format uses.
std::vector<uint8_t> ModelImage(Group& main, GroupStore& store, const wxArrayString& textures,
                                const ZkvViewSettings& view) {
    std::vector<uint8_t> image;
    ZkvFile::WriteBinary(image, main, store, textures, view);
    return image;
}

bool OutputModel(Group& main, GroupStore& store, const wxArrayString& textures, const ZkvViewSettings& view,
                 const wxString& path, bool check) {
    // The image is built on every call, but only check mode compares it.
    const std::vector<uint8_t> image = ModelImage(main, store, textures, view);
    if (check) {
        std::vector<uint8_t> onDisk;
        // A file that cannot be read gets the same report as one that differs. Only byte-identical
        // content passes.
        if (ZkvReadFile(path, onDisk) && onDisk == image) return true;
        std::fprintf(stderr, "%s is not what the generator makes\n", static_cast<const char*>(path.utf8_str()));
        return false;
    }
    // Write mode saves through SaveBinary rather than writing the image already built.
    if (ZkvFile::SaveBinary(path, main, store, textures, view)) return true;
    std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
    return false;
}
