// The STL reader: parse, build a good parse into a scratch group less an offset, and abort unless
// it passes the range check of every read with finite normals.
#include "files/stl_file.h"
#include "fuzz_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    const std::vector<uint8_t> bytes(data, data + size);
    StlContent content;
    wxString refusal;
    if (!StlFile::Parse(bytes, content, refusal)) {
        if (refusal.empty() || !content.facets.empty()) std::abort();  // a refusal says why
        return 0;
    }
    const double offset[3] = {1, -2, 0.5};
    GroupStore store;
    Group* g = store.NewGroup();
    StlFile::Build(content, *g, offset);
    if (g->triangles.GetCount() != static_cast<int>(content.facets.size())) std::abort();
    CheckReadModel(nullptr, store, offset);
    return 0;
}
