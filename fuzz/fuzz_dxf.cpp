// Fuzz target of the DXF reader: parse, build a good parse into a scratch group with the
// program's stroke font, and abort if what the range check of every read takes
// holds a number that is not finite.
#include "files/dxf_file.h"
#include "fuzz_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    const std::vector<uint8_t> bytes(data, data + size);
    const double offset[3] = {1, -2, 0.5};
    DxfContent content;
    DxfRefusal refusal;
    if (!DxfFile::Parse(bytes, offset, content, refusal)) return 0;
    Group scratch;
    DxfFile::Build(content, scratch);
    CheckReadModel(&scratch, GroupStore(), offset);
    return 0;
}
