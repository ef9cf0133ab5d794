// Fuzz target of the OBJ reader. The input is an OBJ file and, after its first NUL byte, the
// material library that every "mtllib" line reads (none without a NUL). A good parse is built
// into a scratch store, whose texture numbers must name listed textures; what the range check of
// every read takes must hold only finite numbers, and the file written from it, unless the writer
// refuses it as one Open would refuse, must read again.
#include <cstring>

#include "files/obj_file.h"
#include "fuzz_model.h"

namespace {

// Whether the range check took the store.
bool CheckStore(const GroupStore& store, const wxArrayString& textures, const double* offset) {
    for (const Group& g : store.groups)
        for (const Triangle& t : g.triangles)
            if (t.texture < 0 || static_cast<size_t>(t.texture) > textures.GetCount()) std::abort();
    return CheckReadModel(nullptr, store, offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    const auto* nul = static_cast<const uint8_t*>(size ? std::memchr(data, 0, size) : nullptr);
    const std::vector<uint8_t> obj(data, nul ? nul : data + size);
    const std::vector<uint8_t> library = nul ? std::vector<uint8_t>(nul + 1, data + size) : std::vector<uint8_t>();
    const ObjLibraryReader read = [&](const wxString&, std::vector<uint8_t>& bytes) {
        bytes = library;
        return nul != nullptr;
    };
    ObjContent content;
    wxString refusal;
    if (!ObjFile::Parse(obj, "/fuzz/", read, content, refusal)) return 0;

    const double offset[3] = {1, -2, 0.5};
    Group main;
    GroupStore store;
    wxArrayString textures;
    ObjFile::Build(content, store, textures, offset);
    if (!CheckStore(store, textures, offset)) return 0;

    std::string written;
    wxString failure;
    if (!ObjFile::Compose(main, store, offset, written, failure)) return 0;
    ObjContent again;
    if (!ObjFile::Parse(std::vector<uint8_t>(written.begin(), written.end()), "/fuzz/", {}, again, refusal)) std::abort();
    if (again.TriangleCount() != content.TriangleCount() || again.skippedFaces != 0) std::abort();
    return 0;
}
