// The binary model 5.0 reader: parse, build a good parse into a scratch model with four
// viewports, and abort if what the range check of every read takes
// holds a number that is not finite.
#include "files/zkv_file.h"
#include "fuzz_model.h"
#include "model/viewport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    const std::vector<uint8_t> bytes(data, data + size);
    ZkvContent content;
    if (ZkvFile::ParseBinary(bytes, content) != ZkvFile::kRead) return 0;
    // The viewports outlive the store: a camera lets go of its viewport when it goes.
    Viewport viewports[kViewportCount];
    Group main;
    GroupStore store;
    ZkvFile::BuildModel(content, main, store, viewports);
    wxArrayString textures;
    ZkvFile::TexturePaths(content, "/fuzz/model.zkv", textures);
    // The model is seen with the file's own origin offset.
    CheckReadModel(&main, store, content.hasView ? content.view.originOffset : nullptr);
    return 0;
}
