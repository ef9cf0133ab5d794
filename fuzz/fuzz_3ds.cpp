// The 3DS reader: parse, build a good parse into a scratch model with an origin offset, check that
// what the range check of every read takes is finite and that every corner lies in its mesh.
#include "document/document_state.h"
#include "files/loader_3ds.h"
#include "fuzz_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    const std::vector<uint8_t> bytes(data, data + size);
    Loader3dsContent content;
    wxString refusal;
    if (!Loader3ds::Parse(bytes, content, refusal)) {
        if (refusal.empty()) std::abort();  // only a progress call may cancel
        return 0;
    }
    for (const Loader3dsMesh& mesh : content.meshes)
        for (uint16_t index : mesh.indices)
            if (index >= mesh.vertices.size()) std::abort();
    GroupStore store;
    DocumentState state;
    state.Store = &store;
    state.OriginOffset[0] = 1;
    state.OriginOffset[1] = -2;
    state.OriginOffset[2] = 0.5;
    Loader3ds::Build(content, "/fuzz/", state);
    CheckReadModel(nullptr, store, state.OriginOffset);
    return 0;
}
