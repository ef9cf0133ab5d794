// Writing OBJ: for every group with triangles the vertices, texture coordinates and normals its
// triangles use and its faces, numbered on across the file, assembled in memory and written
// through a temporary file beside the target.
#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <wx/intl.h>

#include "document/document_state.h"
#include "files/export_refusal.h"
#include "files/obj_file.h"
#include "files/whole_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/pool_keys.h"
#include "model/read_back_range.h"
#include "model/six_decimals.h"

namespace {

// A value that rounds to zero is written without its sign.
constexpr ZeroSign kZeroSign = ZeroSign::kDropped;

// One table of a group as the file lists it: the values its triangles use, each once, as the
// reader pools them again, so that a file read back writes the same bytes. Values are compared
// as read back from their text: vertices as doubles, normals and texture coordinates as floats.
template <size_t N>
class FileTable {
public:
    explicit FileTable(int records) : texts_(static_cast<size_t>(records)), numbers_(static_cast<size_t>(records), -1) {}

    // The record at table position i, by its components, when a triangle uses it.
    template <typename F>
    void Use(int i, const std::array<double, N>& components) {
        std::string& text = texts_[static_cast<size_t>(i)];
        if (!text.empty()) return;
        std::array<F, N> key;
        for (size_t k = 0; k < N; ++k) {
            text += ' ';
            const size_t start = text.size();
            AppendSixDecimals(components[k], text, kZeroSign);
            key[k] = static_cast<F>(ReadSixDecimals(std::string_view(text).substr(start)));
        }
        used_.push_back({ToDoubles(key), i});
    }

    // Vertices and normals are pooled in ascending order of x, then y, then z.
    void NumberAscending() {
        std::stable_sort(used_.begin(), used_.end(), [](const Entry& a, const Entry& b) { return Less(a.key, b.key); });
        const Entry* last = nullptr;
        for (const Entry& e : used_) {
            if (!last || Less(last->key, e.key)) order_.push_back(e.record);
            numbers_[static_cast<size_t>(e.record)] = Count() - 1;
            last = &e;
        }
    }
    // Texture coordinates are pooled in the order the triangles first use them.
    void NumberByFirstUse() {
        std::map<std::array<double, N>, int, bool (*)(const std::array<double, N>&, const std::array<double, N>&)> seen(Less);
        for (const Entry& e : used_) {
            const auto found = seen.emplace(e.key, Count());
            if (found.second) order_.push_back(e.record);
            numbers_[static_cast<size_t>(e.record)] = found.first->second;
        }
    }

    int NumberOf(int i) const { return numbers_[static_cast<size_t>(i)]; }
    int Count() const { return static_cast<int>(order_.size()); }
    // The lines of the table: keyword and the numbers of each value in file order.
    void Write(const char* keyword, std::string& out) const {
        for (int i : order_) {
            out += keyword;
            out += texts_[static_cast<size_t>(i)];
            out += "\r\n";
        }
    }

private:
    struct Entry {
        std::array<double, N> key;
        int record;
    };
    template <typename F>
    static std::array<double, N> ToDoubles(const std::array<F, N>& key) {
        std::array<double, N> out;
        for (size_t k = 0; k < N; ++k) out[k] = key[k];
        return out;
    }
    // The pools' order: x, then y, then z, NaN after every number.
    static bool Less(const std::array<double, N>& a, const std::array<double, N>& b) {
        for (size_t k = 0; k < N; ++k)
            if (const int c = pool_detail::CompareComponent(a[k], b[k])) return c < 0;
        return false;
    }

    std::vector<std::string> texts_;
    std::vector<int> numbers_;
    std::vector<Entry> used_;
    std::vector<int> order_;
};

// The file's numbers of the next group's first vertex, texture coordinate and normal.
struct Bases {
    long long vertex = 1, uv = 1, normal = 1;
};

void AppendInt(std::string& out, long long v) {
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, result.ptr);
}

void WriteGroup(Group& g, const double offset[3], Bases& base, std::string& out, ReadBackRange& readBack) {
    if (g.triangles.IsEmpty()) return;
    g.Renumber(1 | 4 | 8);
    FileTable<3> vertices(g.iv.GetCount()), normals(g.normals.GetCount());
    FileTable<2> uvs(g.texCoords.GetCount());
    // Normals turn with the group; its matrix holds a rotation and a translation only.
    const double* m = g.worldMatrix;
    for (const Triangle& t : g.triangles)
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = *t.v[k];
            const double p[3] = {v.x, v.y, v.z};
            double w[3];
            g.ToWorld(p, w);
            const double written[3] = {w[0] + offset[0], w[1] + offset[1], w[2] + offset[2]};
            readBack.Point(written);
            vertices.Use<double>(v.index, {written[0], written[1], written[2]});
            const double x = t.n[k]->x, y = t.n[k]->y, z = t.n[k]->z;
            normals.Use<float>(t.n[k]->index, {static_cast<float>(x * m[0] + y * m[4] + z * m[8]),
                                               static_cast<float>(x * m[1] + y * m[5] + z * m[9]),
                                               static_cast<float>(x * m[2] + y * m[6] + z * m[10])});
            uvs.Use<float>(t.t[k]->index, {t.t[k]->u, t.t[k]->v});
        }
    vertices.NumberAscending();
    normals.NumberAscending();
    uvs.NumberByFirstUse();

    out += "\r\n";
    vertices.Write("v", out);
    out += "\r\n";
    uvs.Write("vt", out);
    out += "\r\n";
    normals.Write("vn", out);
    out += "\r\n";
    for (const Triangle& t : g.triangles) {
        out += 'f';
        for (int k = 0; k < 3; ++k) {
            out += ' ';
            AppendInt(out, base.vertex + vertices.NumberOf(t.v[k]->index));
            out += '/';
            AppendInt(out, base.uv + uvs.NumberOf(t.t[k]->index));
            out += '/';
            AppendInt(out, base.normal + normals.NumberOf(t.n[k]->index));
        }
        out += "\r\n";
    }
    base.vertex += vertices.Count();
    base.uv += uvs.Count();
    base.normal += normals.Count();
}

}  // namespace

bool ObjFile::Compose(Group& current, GroupStore& store, const double offset[3], std::string& out,
                      wxString& failure) {
    std::string text;
    store.ApplyPlacements();
    Bases base;
    ReadBackRange readBack(offset, kZeroSign);
    WriteGroup(current, offset, base, text, readBack);
    for (int i = 0; i < store.GetCount(); ++i) WriteGroup(*store.Item(i), offset, base, text, readBack);
    if (readBack.Fault() != RangeFault::kNone) {
        failure = ExportRefusal("OBJ", readBack.Fault());
        return false;
    }
    out.swap(text);
    return true;
}

bool ObjFile::Write(const wxString& path, DocumentState& state, wxString& failure) {
    if (!state.CurrentGroup || !state.Store) {
        failure = _("Create file failed ") + path;
        return false;
    }
    std::string text;
    if (!Compose(*state.CurrentGroup, *state.Store, state.OriginOffset, text, failure)) return false;
    return WriteWholeFile(path, text.data(), text.size(), failure);
}

bool ObjFile::Save(const wxString& path, DocumentState* state, wxWindow* parent) {
    return SaveTellingFailure(path, state, parent, &ObjFile::Write);
}
