// The binary model 5.0 reader: parse, build a good parse into a scratch model with four
// viewports, and abort on any coordinate or placement that is not a finite number.
#include "files/zkv_file.h"
#include "fuzz_model.h"
#include "model/viewport.h"

namespace {

void AbortUnlessFinitePoint(const Vertex& v) {
    AbortUnlessFinite(v.x);
    AbortUnlessFinite(v.y);
    AbortUnlessFinite(v.z);
}

void CheckGroup(const Group& g) {
    for (const Vertex& v : g.iv) AbortUnlessFinitePoint(v);
    for (const Arc& a : g.arcs) {
        ArcPoints points = a.Points();
        for (int i = 0; i < points.GetCount(); ++i) AbortUnlessFinitePoint(points.Next());
    }
    for (const CadText& t : g.texts)
        for (const Vertex& p : t.strokePoints) AbortUnlessFinitePoint(p);
    for (int k = 0; k < 3; ++k) {
        AbortUnlessFinite(g.position[k]);
        AbortUnlessFinite(g.rotation[k]);
    }
}

}  // namespace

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
    CheckGroup(main);
    for (const Group& g : store.groups) CheckGroup(g);
    return 0;
}
