// The tagged binary model 4.0b reader: parse, build into a scratch model with the offset the parse
// took off, and check that what the range check of every read takes
// is finite.
#include "files/zkv_file.h"
#include "fuzz_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    const std::vector<uint8_t> bytes(data, data + size);
    const double offset[3] = {1, 2, 3};
    ZkvOlderContent content;
    ZkvParseError error;
    if (ZkvFile::ParseTagged40b(bytes, offset, content, error) != ZkvFile::kRead) return 0;
    GroupStore store;
    wxArrayString textures;
    ZkvFile::BuildOlder(content, "/fuzz/", store, textures);
    CheckReadModel(nullptr, store, offset);
    return 0;
}
