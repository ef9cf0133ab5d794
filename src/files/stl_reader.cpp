// Reading STL: a binary file's facet records or an ASCII file's facet blocks taken apart whole,
// then added to a group as white triangles.
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include <wx/intl.h>

#include "document/document_state.h"
#include "files/stl_file.h"
#include "model/huge_pages.h"
#include "model/group.h"
#include "model/triangle_data.h"
#include "model/zkv_chunks.h"

namespace {

constexpr size_t kHeaderSize = 80;
constexpr size_t kCountEnd = 84;
constexpr size_t kFacetSize = 50;
// How often a long read tells its progress: every this many facets or lines.
constexpr size_t kProgressStep = 1 << 16;

bool Finite3(const float v[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// The unit normal of the corners, (0, 0, 0) for a facet without area. Worked out in double so
// that corners near the float range do not overflow on the way.
void FlatNormal(StlFacet& f) {
    TriangleData t;
    t.SetVertex1(f.corner[0][0], f.corner[0][1], f.corner[0][2]);
    t.SetVertex2(f.corner[1][0], f.corner[1][1], f.corner[1][2]);
    t.SetVertex3(f.corner[2][0], f.corner[2][1], f.corner[2][2]);
    double plane[4];
    const bool flat = t.GetPlane(plane) == 1;
    for (int k = 0; k < 3; ++k) f.normal[k] = flat ? static_cast<float>(plane[k]) : 0.0f;
    if (!Finite3(f.normal)) f.normal[0] = f.normal[1] = f.normal[2] = 0;
}

bool Progress(const ReadProgress& progress, size_t done, size_t total) {
    if (!progress || total == 0) return true;
    return progress(static_cast<int>(done * 100 / total));
}

bool ParseBinary(const std::vector<uint8_t>& bytes, StlContent& content, wxString& refusal,
                 const ReadProgress& progress) {
    ZkvReader in(bytes);
    uint32_t count = 0;
    if (!in.Skip(kHeaderSize) || !in.ReadU32(count)) {
        refusal = wxString::Format(_("byte %d: the file ends before the facet count"), static_cast<int>(kHeaderSize));
        return false;
    }
    // Checked before anything is allocated; bytes after the last facet are passed over.
    if (!in.Fits(count, kFacetSize)) {
        refusal = wxString::Format(_("byte %d: %u facets do not fit in the file"), static_cast<int>(kHeaderSize),
                                   count);
        return false;
    }
    ReserveLarge(content.facets, count);
    content.facets.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (i % kProgressStep == 0 && !Progress(progress, i, count)) {
            refusal.clear();
            return false;
        }
        StlFacet& f = content.facets[i];
        const size_t at = in.Pos();
        for (float& v : f.normal) in.ReadF32(v);
        for (auto& c : f.corner)
            for (float& v : c) in.ReadF32(v);
        in.Skip(2);
        for (const auto& c : f.corner)
            if (!Finite3(c)) {
                refusal = wxString::Format(_("byte %llu: a corner is not a finite number"),
                                           static_cast<unsigned long long>(at + 12));
                return false;
            }
        // A zero normal stays as the file gives it; one that is no number is worked out.
        if (!Finite3(f.normal)) FlatNormal(f);
    }
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool SameWord(std::string_view word, const char* lower) {
    size_t i = 0;
    for (; lower[i] != '\0'; ++i)
        if (i >= word.size() || (word[i] | 0x20) != lower[i]) return false;
    return i == word.size();
}

// The blank-separated words of one line.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}
    bool Next(std::string_view& word) {
        while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
        if (rest_.empty()) return false;
        size_t n = 0;
        while (n < rest_.size() && !IsBlank(rest_[n])) ++n;
        word = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return true;
    }

private:
    std::string_view rest_;
};

enum class Numbers { kRead, kMissing, kNotFinite };

// Exactly three numbers, read without the locale, each whole word a number.
Numbers ReadThree(Words& words, float out[3]) {
    std::string_view w;
    for (int k = 0; k < 3; ++k) {
        if (!words.Next(w)) return Numbers::kMissing;
        if (w.front() == '+') w.remove_prefix(1);
        double v = 0;
        const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
        if (r.ptr != w.data() + w.size() || r.ec == std::errc::invalid_argument) return Numbers::kMissing;
        if (r.ec == std::errc::result_out_of_range) {
            const size_t e = w.find_first_of("eE");
            if (e == std::string_view::npos || e + 1 >= w.size() || w[e + 1] != '-') return Numbers::kNotFinite;
            v = 0;
        }
        // Beyond the float range is no coordinate a binary file could hold either.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return Numbers::kNotFinite;
        out[k] = static_cast<float>(v);
    }
    return words.Next(w) ? Numbers::kMissing : Numbers::kRead;
}

bool ParseAscii(const std::vector<uint8_t>& bytes, StlContent& content, wxString& refusal,
                const ReadProgress& progress) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A facet record takes at least this many bytes; the guess only saves regrowing.
    ReserveLarge(content.facets, bytes.size() / 256);
    StlFacet facet{};
    int corners = -1;  // -1 outside a facet, else the vertices read so far
    bool normalUsable = true;
    size_t lineNumber = 0;
    auto refuse = [&](const char* reason) {
        refusal = wxString::Format(_("line %llu: %s"), static_cast<unsigned long long>(lineNumber),
                                   wxGetTranslation(reason));
        return false;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (lineNumber % kProgressStep == 0 && !Progress(progress, pos, text.size())) {
            refusal.clear();
            return false;
        }
        Words words(line);
        std::string_view word;
        if (!words.Next(word)) continue;
        if (SameWord(word, "facet")) {
            if (corners >= 0 && corners < 3) {
                return refuse(wxTRANSLATE("a facet needs three vertices"));
            }
            if (!words.Next(word) || !SameWord(word, "normal")) {
                return refuse(wxTRANSLATE("a facet starts with its normal"));
            }
            const Numbers n = ReadThree(words, facet.normal);
            if (n == Numbers::kMissing) {
                return refuse(wxTRANSLATE("a normal needs three numbers"));
            }
            // A zero normal, or one that is no number, is worked out from the corners.
            normalUsable = n == Numbers::kRead &&
                           (facet.normal[0] != 0 || facet.normal[1] != 0 || facet.normal[2] != 0);
            corners = 0;
        } else if (SameWord(word, "vertex")) {
            if (corners < 0 || corners >= 3) {
                return refuse(corners < 0 ? wxTRANSLATE("a vertex outside a facet")
                                          : wxTRANSLATE("a facet has more than three vertices"));
            }
            if (ReadThree(words, facet.corner[corners]) != Numbers::kRead) {
                return refuse(wxTRANSLATE("a vertex needs three finite numbers"));
            }
            if (++corners == 3) {
                if (!normalUsable) FlatNormal(facet);
                content.facets.push_back(facet);
            }
        } else if (SameWord(word, "endfacet")) {
            if (corners >= 0 && corners < 3) {
                return refuse(wxTRANSLATE("a facet needs three vertices"));
            }
            corners = -1;
        }
    }
    if (corners >= 0 && corners < 3) {
        return refuse(wxTRANSLATE("a facet needs three vertices"));
    }
    return true;
}

// Text that begins, after blanks, with the word "solid" in any case.
bool StartsSolid(const std::vector<uint8_t>& bytes) {
    size_t i = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;
    while (i < bytes.size() && (IsBlank(static_cast<char>(bytes[i])) || bytes[i] == '\n')) ++i;
    const char* solid = "solid";
    for (int k = 0; k < 5; ++k, ++i)
        if (i >= bytes.size() || (bytes[i] | 0x20) != solid[k]) return false;
    return true;
}

}  // namespace

bool StlFile::Parse(const std::vector<uint8_t>& bytes, StlContent& content, wxString& refusal,
                    const ReadProgress& progress) {
    content.facets.clear();
    refusal.clear();
    // A binary file is known by its size; only then may its header say "solid" as other
    // programs' headers do.
    bool binary = true;
    if (bytes.size() >= kCountEnd) {
        ZkvReader in(bytes);
        uint32_t count = 0;
        in.Skip(kHeaderSize);
        in.ReadU32(count);
        binary = bytes.size() - kCountEnd == static_cast<uint64_t>(count) * kFacetSize || !StartsSolid(bytes);
    } else {
        binary = !StartsSolid(bytes);
    }
    const bool read = binary ? ParseBinary(bytes, content, refusal, progress)
                             : ParseAscii(bytes, content, refusal, progress);
    if (!read) {
        content.facets.clear();
        content.facets.shrink_to_fit();
    }
    return read;
}

void StlFile::Build(const StlContent& content, Group& group, const double offset[3]) {
    if (content.facets.empty()) return;
    const size_t n = content.facets.size();
    // Every corner and every facet's normal go in as one table each, pooled with their repeats;
    // a facet's one normal serves its three corners. The colour and the texture coordinates are
    // the same for every facet.
    std::vector<double> corners;
    ReserveLarge(corners, n * 9);
    std::vector<float> facetNormals;
    ReserveLarge(facetNormals, n * 3);
    for (const StlFacet& f : content.facets) {
        for (int c = 0; c < 3; ++c)
            for (int a = 0; a < 3; ++a) corners.push_back(static_cast<double>(f.corner[c][a]) - offset[a]);
        facetNormals.insert(facetNormals.end(), f.normal, f.normal + 3);
    }
    const std::vector<float> white = {1.0f, 1.0f, 1.0f};
    const std::vector<float> uv = {0, 1, 1, 1, 1, 0};
    using Repeats = Group::Repeats;
    const Group::TableRecords records =
        group.AddTables(corners, white, facetNormals, uv, Repeats::Share, Repeats::Share, 0, n, 0, 0);
    for (size_t i = 0; i < n; ++i) {
        Triangle t;
        for (int c = 0; c < 3; ++c) {
            t.v[c] = records.vertices[i * 3 + static_cast<size_t>(c)];
            t.c[c] = records.colours[0];
            t.n[c] = records.normals[i];
            t.t[c] = records.texCoords[static_cast<size_t>(c)];
        }
        group.AppendTriangle(t, ElemAttr{});
    }
}

int StlFile::Load(const wxString& path, DocumentState* state, wxWindow*, const BeforeBuild& beforeBuild) {
    refusal_.clear();
    std::vector<uint8_t> bytes;
    if (!state || !state->CurrentGroup || !ZkvReadFile(path, bytes)) {
        refusal_ = _("cannot open");
        return -1;
    }
    StlContent content;
    if (!Parse(bytes, content, refusal_)) return -3;
    std::vector<uint8_t>().swap(bytes);  // the file image is not needed while the group grows
    if (beforeBuild) beforeBuild(!content.facets.empty());
    if (state->CurrentGroup) Build(content, *state->CurrentGroup, state->OriginOffset);
    return 1;
}
