// The camera glyph loader: the input as the camera model file, loaded into a camera at a scale,
// what the range check of every read takes checked to be finite and every element to point into its group.
#include <unistd.h>

#include <wx/ffile.h>

#include "fuzz_model.h"
#include "model/camera.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    // The loader reads a path: the input goes to a file of this process's own.
    static const wxString path = wxString::Format("/tmp/fuzz_camera_glyph_%d.zkv", static_cast<int>(getpid()));
    {
        wxFFile f(path, "wb");
        if (!f.IsOpened() || f.Write(data, size) != size) std::abort();
    }
    GroupStore store;
    Camera* camera = store.NewCamera();
    if (camera->LoadBinary(path, 2.5f) != 0) return 0;
    CheckReadModel(nullptr, store, nullptr);
    for (const Triangle& t : camera->triangles)
        for (int k = 0; k < 3; ++k)
            if (!t.v[k] || !t.c[k] || !t.n[k] || !t.t[k]) std::abort();
    for (const Line& l : camera->lines)
        if (!l.v1 || !l.v2 || !l.c1 || !l.c2) std::abort();
    return 0;
}
