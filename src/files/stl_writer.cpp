// Writing STL: every triangle of the model as a binary facet in world coordinates, assembled in
// memory and written through a temporary file beside the target.
#include <cmath>
#include <cstring>
#include <limits>

#include <wx/intl.h>

#include "document/document_state.h"
#include "files/stl_file.h"
#include "files/whole_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/triangle_data.h"

namespace {

// The header other programs see: "VCG" and zero bytes.
constexpr char kHeaderMark[] = "VCG";
constexpr size_t kHeaderSize = 80;
constexpr size_t kFacetSize = 50;

class FacetWriter {
public:
    explicit FacetWriter(uint8_t* at) : at_(at) {}
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) *at_++ = static_cast<uint8_t>(v >> (8 * i));
    }
    // False for a value beyond the float range, which is written as the infinity of its sign.
    bool F32(double v) {
        constexpr double top = std::numeric_limits<float>::max();
        const float f = v > top    ? std::numeric_limits<float>::infinity()
                        : v < -top ? -std::numeric_limits<float>::infinity()
                                   : static_cast<float>(v);
        uint32_t u;
        std::memcpy(&u, &f, 4);
        U32(u);
        return std::isfinite(f);
    }
    void Zeros(size_t n) {
        std::memset(at_, 0, n);
        at_ += n;
    }

private:
    uint8_t* at_;
};

// False when a corner does not fit the single precision of the format.
bool WriteGroup(const Group& g, const double offset[3], FacetWriter& w) {
    bool fits = true;
    TriangleData world;
    double* p[3] = {world.p1, world.p2, world.p3};
    for (const Triangle& t : g.triangles) {
        for (int c = 0; c < 3; ++c) {
            const double local[3] = {t.v[c]->x, t.v[c]->y, t.v[c]->z};
            g.ToWorld(local, p[c]);
        }
        double plane[4];
        const bool flat = world.GetPlane(plane) == 1 && std::isfinite(plane[0]) && std::isfinite(plane[1]) &&
                          std::isfinite(plane[2]);
        for (int k = 0; k < 3; ++k) w.F32(flat ? plane[k] : 0.0);
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) fits = w.F32(p[c][k] + offset[k]) && fits;
        w.Zeros(2);
    }
    return fits;
}

}  // namespace

bool StlFile::Compose(Group& current, GroupStore& store, const double offset[3], std::vector<uint8_t>& out) {
    store.ApplyPlacements();
    // The current group is the main drawing whenever the frame exports; a stored group that is
    // also the current one is written once.
    std::vector<const Group*> groups{&current};
    for (int i = 0; i < store.GetCount(); ++i)
        if (store.Item(i) != &current) groups.push_back(store.Item(i));
    uint64_t count = 0;
    for (const Group* g : groups) count += static_cast<uint64_t>(g->triangles.GetCount());
    out.assign(kHeaderSize + 4 + count * kFacetSize, 0);
    std::memcpy(out.data(), kHeaderMark, std::strlen(kHeaderMark));
    FacetWriter w(out.data() + kHeaderSize);
    w.U32(static_cast<uint32_t>(count));
    bool fits = true;
    for (const Group* g : groups) fits = WriteGroup(*g, offset, w) && fits;
    return fits;
}

bool StlFile::Write(const wxString& path, DocumentState& state, wxString& failure) {
    failure = _("Create file failed ") + path;
    if (!state.CurrentGroup || !state.Store) return false;
    std::vector<uint8_t> bytes;
    // A file no reader would take is not written.
    if (!Compose(*state.CurrentGroup, *state.Store, state.OriginOffset, bytes)) {
        failure = wxString::Format(_("Nothing exported: %s would hold a point beyond the numbers of STL"), path);
        return false;
    }
    if (bytes.size() - kHeaderSize - 4 > static_cast<uint64_t>(std::numeric_limits<uint32_t>::max()) * kFacetSize)
        return false;  // more facets than the count can say
    // Every failure is told as a failed create, as this writer always told it.
    if (!WriteWholeFile(path, bytes.data(), bytes.size(), failure)) {
        failure = _("Create file failed ") + path;
        return false;
    }
    failure.clear();
    return true;
}

bool StlFile::Save(const wxString& path, DocumentState* state, wxWindow* parent) {
    return SaveTellingFailure(path, state, parent, &StlFile::Write);
}
