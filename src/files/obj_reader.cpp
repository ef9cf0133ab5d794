// Reading OBJ: each line read once by its keyword into vertex, texture-coordinate and normal
// lists and the faces of runs of face lines, the material libraries read as they are named; then
// each run of faces added to the model as a group of white triangles.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/document_state.h"
#include "files/obj_file.h"
#include "files/obj_text.h"
#include "files/read_progress_dialog.h"
#include "files/real_scan.h"
#include "files/zkv_older_parse.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/point_ops.h"
#include "model/polygon_triangulate.h"
#include "model/triangle_data.h"
#include "model/zkv_chunks.h"

namespace {

// Run asks progress only on every 4096th line (4096, 8192, …), so a file of fewer lines never
// reports progress and cannot be cancelled.
constexpr size_t kProgressLines = 4096;
// Every list is indexed by a signed 32-bit position.
constexpr size_t kMaxEntries = INT32_MAX;

// A whole word as a number.
RealScan ScanNumber(std::string_view word, double& value) {
    // A leading plus is dropped so that "+1.5" scans as "1.5"; "+-1" keeps its plus, so removing
    // it cannot turn the word into "-1", and a lone "+" is left as it is.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-') word.remove_prefix(1);
    double v = 0;
    size_t used = 0;
    const RealScan scan = ScanRealStart(word, v, used);
    // The number must fill the whole word: "1.5x" is no number. On kNotFinite the value is left
    // unchanged and the result goes back to the caller, which refuses the line.
    if (scan == RealScan::kNone || used != word.size()) return RealScan::kNone;
    if (scan == RealScan::kValue) value = v;
    return scan;
}

// An index field: n counting from 1, or -n counting back from the end of a list of count
// entries. False when it is no index or lies outside the list.
bool ResolveIndex(std::string_view field, size_t count, int32_t& at) {
    // For example, with count 10, "3" gives 2, "-1" gives 9 (the last entry) and "-10" gives 0,
    // while "0", "11", "-11" and an empty field are refused. Unsigned from_chars takes no sign, so
    // "--3" fails too.
    const bool back = !field.empty() && field.front() == '-';
    if (back) field.remove_prefix(1);
    const char* end = field.data() + field.size();
    uint64_t n = 0;
    const auto r = std::from_chars(field.data(), end, n);
    // Checking n against count before the cast keeps the result inside the list; Room holds each
    // list at INT32_MAX entries at most, so the result also fits int32_t.
    if (r.ec != std::errc() || r.ptr != end || n == 0 || n > count) return false;
    at = static_cast<int32_t>(back ? count - n : n - 1);
    return true;
}

// A corner as read: -1 in uv or normal means the corner has none.
struct Corner {
    int32_t vertex = 0, uv = -1, normal = -1;
};

// One pass over the lines that fills out_ as it goes; on a refusal out_ is half filled, which is
// why Parse hands it a local ObjContent.
class ObjParser {
public:
    ObjParser(const wxString& directory, const ObjLibraryReader& readLibrary, ObjContent& out, wxString& refusal)
        : directory_(directory), readLibrary_(readLibrary), out_(out), refusal_(refusal) {}

    bool Run(ObjTextLines& text, const ReadProgress& progress) {
        if (!text.Decoded()) return Refuse(1, wxTRANSLATE("not a text file"));
        std::string_view line, keyword, rest;
        size_t lines = 0;
        while (text.Next(line)) {
            if (progress && ++lines % kProgressLines == 0 && !progress(text.Percent())) {
                // An empty refusal is how Parse's caller tells a cancel from a refusal.
                refusal_.clear();
                return false;
            }
            // Set before the handlers run, so a refusal of a joined line names the file line where
            // it starts.
            line_ = text.LineNumber();
            ObjSplitKeyword(line, keyword, rest);
            const bool face = keyword == "f";
            // Any line but "f" or "s" ends the run of faces, including blank, comment, "g", "o"
            // and unknown lines, so the next face starts a new group.
            if (!face && keyword != "s") inRun_ = false;
            if (face) {
                if (!Face(rest)) return false;
            } else if (keyword == "v") {
                if (!Vertex(rest)) return false;
            } else if (keyword == "vt") {
                if (!TexCoord(rest)) return false;
            } else if (keyword == "vn") {
                if (!Normal(rest)) return false;
            } else if (keyword == "mtllib" && !rest.empty()) {
                Library(text.Decode(rest));
            } else if (keyword == "usemtl") {
                // Only materials from libraries named on earlier lines are known; an unknown name,
                // like a material without an image, sets texture 0 for the faces that follow until
                // the next "usemtl".
                const auto found = materials_.find(text.Decode(rest));
                texture_ = found == materials_.end() ? 0 : found->second;
            }
        }
        return true;
    }

private:
    bool Refuse(size_t line, const char* reason) {
        // reason is an untranslated marker, translated here; Refuse returns false so that a
        // handler can end with return Refuse(...).
        refusal_ = wxString::Format(_("line %llu: %s"), static_cast<unsigned long long>(line), wxGetTranslation(reason));
        return false;
    }

    // The words of a statement, up to a comment that ends its line.
    void Words(std::string_view rest) {
        ObjSplitWords(rest, words_);
        // ObjSplitWords never yields an empty word, so front() is safe; only a word that begins
        // with '#' starts a comment, so "1#2" stays one word.
        const auto comment = std::find_if(words_.begin(), words_.end(), [](std::string_view w) { return w.front() == '#'; });
        words_.erase(comment, words_.end());
    }

    // At least need numbers, of which the first count are kept.
    bool Numbers(std::string_view rest, size_t need, size_t count, double* values) {
        Words(rest);
        // Fewer than need words refuses the line; words past count are never checked, so "v 1 2 3
        // 1.0" reads its first three.
        if (words_.size() < need) return Refuse(line_, wxTRANSLATE("number missing"));
        for (size_t i = 0; i < count; ++i) {
            values[i] = 0;
            // A value missing between need and count stays 0.
            if (i >= words_.size()) continue;
            const RealScan scan = ScanNumber(words_[i], values[i]);
            if (scan == RealScan::kNone) return Refuse(line_, wxTRANSLATE("not a number"));
            if (scan == RealScan::kNotFinite) return Refuse(line_, wxTRANSLATE("not a finite number"));
        }
        return true;
    }

    // Texture coordinates and normals are held as floats.
    template <size_t N>
    bool Floats(const double (&values)[N], std::array<float, N>& out) {
        for (size_t i = 0; i < N; ++i) {
            // A value that ZkvOlder::FitsFloat rejects is refused with the same reason as an
            // infinity.
            if (!ZkvOlder::FitsFloat(values[i])) return Refuse(line_, wxTRANSLATE("not a finite number"));
            out[i] = static_cast<float>(values[i]);
        }
        return true;
    }

    // Checked before each push, so a list never passes INT32_MAX entries.
    bool Room(size_t count) { return count < kMaxEntries || Refuse(line_, wxTRANSLATE("too many entries")); }

    bool Vertex(std::string_view rest) {
        double p[3] = {0, 0, 0};
        // Vertices stay doubles and get no float check.
        if (!Numbers(rest, 3, 3, p) || !Room(out_.vertices.size())) return false;
        out_.vertices.push_back({p[0], p[1], p[2]});
        return true;
    }

    // "vt u" alone has v = 0.
    bool TexCoord(std::string_view rest) {
        double uv[2] = {0, 0};
        std::array<float, 2> f;
        if (!Numbers(rest, 1, 2, uv) || !Floats(uv, f) || !Room(out_.uvs.size())) return false;
        out_.uvs.push_back(f);
        return true;
    }

    bool Normal(std::string_view rest) {
        double n[3] = {0, 0, 0};
        std::array<float, 3> f;
        if (!Numbers(rest, 3, 3, n) || !Floats(n, f) || !Room(out_.normals.size())) return false;
        out_.normals.push_back(f);
        return true;
    }

    // A library is read the first time it is named; its materials join those read before.
    void Library(const wxString& name) {
        out_.namesLibrary = true;
        // A name read before returns at once, so a library named twice is read and reported
        // missing only once; names are compared as written, not as bare file names.
        if (!librariesRead_.insert(name).second) return;
        // Only the bare file name is kept: the library is looked for beside the OBJ file whatever
        // directory its name carries.
        const wxString fileName = ZkvOlder::BareFileName(name);
        std::vector<uint8_t> bytes;
        if (fileName.empty() || !readLibrary_ || !readLibrary_(fileName, bytes)) {
            // The name goes in as written in the file.
            out_.missingLibraries.push_back(name);
            return;
        }
        for (const MtlMaterial& m : ObjFile::ParseLibrary(bytes, directory_))
            materials_[m.name] = m.texture.empty() ? 0 : TextureNumber(m.texture);
    }

    int32_t TextureNumber(const wxString& path) {
        // A path named by several materials or libraries gets one number, its position in
        // out_.textures plus 1.
        const auto found = textureNumbers_.find(path);
        if (found != textureNumbers_.end()) return found->second;
        out_.textures.push_back(path);
        const int32_t number = static_cast<int32_t>(out_.textures.size());
        textureNumbers_[path] = number;
        return number;
    }

    // v, v/t, v/t/n or v//n; an empty field is none.
    bool ReadCorner(std::string_view word, Corner& c) const {
        std::string_view fields[3];
        size_t n = 0;
        size_t start = 0;
        for (;;) {
            const size_t slash = word.find('/', start);
            // A fourth field makes the corner bad: "1/2/3/4" fails here, while "1//3" gives fields
            // "1", "" and "3", and so no texture coordinate.
            if (n == 3) return false;
            fields[n++] = word.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        if (!ResolveIndex(fields[0], out_.vertices.size(), c.vertex)) return false;
        // Cleared because corners_ is reused from face to face.
        c.uv = c.normal = -1;
        if (n > 1 && !fields[1].empty() && !ResolveIndex(fields[1], out_.uvs.size(), c.uv)) return false;
        if (n > 2 && !fields[2].empty() && !ResolveIndex(fields[2], out_.normals.size(), c.normal)) return false;
        return true;
    }

    // A face of n corners gives n - 2 triangles inside its outline: a convex face the fan (1, 2,
    // 3), (1, 3, 4) ..., a concave one (an L-shaped slab, a wall with a notch or a window joined
    // to its edge) the triangles of the polygon cutter. A face whose outline crosses itself has no
    // such triangles: it is fanned and counted. A face with a corner outside its lists, or with
    // fewer than three corners, is skipped and counted.
    bool Face(std::string_view rest) {
        Words(rest);
        corners_.resize(words_.size());
        bool good = words_.size() >= 3;
        for (size_t i = 0; good && i < words_.size(); ++i) good = ReadCorner(words_[i], corners_[i]);
        // A bad face is counted and the file read on; it starts no group and does not end the
        // current run.
        if (!good) {
            ++out_.skippedFaces;
            return true;
        }
        if (!inRun_) {
            // The group limit refuses the whole file, not just the face.
            if (out_.groups.size() >= ZkvOlder::kMaxGroups) return Refuse(line_, wxTRANSLATE("too many groups"));
            out_.groups.emplace_back();
            inRun_ = true;
        }
        points_.resize(corners_.size());
        // The cutter works on file coordinates.
        for (size_t i = 0; i < corners_.size(); ++i) points_[i] = out_.vertices[static_cast<size_t>(corners_[i].vertex)];
        // cuts_ is used whether Triangulate succeeds or not.
        if (!triangulator_.Triangulate(points_, cuts_)) ++out_.fannedFaces;
        std::vector<ObjTriangle>& triangles = out_.groups.back().triangles;
        for (const PolygonTriangulator::Cut& cut : cuts_) {
            ObjTriangle t;
            for (int i = 0; i < 3; ++i) {
                const Corner& c = corners_[cut[static_cast<size_t>(i)]];
                t.vertex[i] = c.vertex;
                t.uv[i] = c.uv;
                t.normal[i] = c.normal;
            }
            // The texture number set by the last "usemtl".
            t.texture = texture_;
            triangles.push_back(t);
        }
        return true;
    }

    // References to Parse's arguments and locals: the parser must not outlive that call.
    const wxString& directory_;
    const ObjLibraryReader& readLibrary_;
    ObjContent& out_;
    wxString& refusal_;

    size_t line_ = 0;
    // True while consecutive face lines still go into the last group.
    bool inRun_ = false;
    // Texture number for the next faces: 0 for none, n for out_.textures entry n - 1.
    int32_t texture_ = 0;
    // Material name to texture number, 0 for a material without an image.
    std::map<wxString, int32_t> materials_;
    std::map<wxString, int32_t> textureNumbers_;
    // Libraries already named, by their decoded names as written.
    std::set<wxString> librariesRead_;
    // Scratch reused from line to line; the views in words_ point into the current line and are
    // stale after the next Next.
    std::vector<std::string_view> words_;
    std::vector<Corner> corners_;
    std::vector<std::array<double, 3>> points_;
    std::vector<PolygonTriangulator::Cut> cuts_;
    PolygonTriangulator triangulator_;
};

// Clamped to INT_MAX so that a count passed to "%d" cannot wrap to a negative number.
int CountText(size_t n) { return static_cast<int>(std::min<size_t>(n, INT_MAX)); }

}  // namespace

size_t ObjContent::TriangleCount() const {
    size_t count = 0;
    for (const ObjGroupContent& g : groups) count += g.triangles.size();
    return count;
}

bool ObjFile::Parse(const std::vector<uint8_t>& bytes, const wxString& directory, const ObjLibraryReader& readLibrary,
                    ObjContent& content, wxString& refusal, const ReadProgress& progress) {
    // The parser writes into locals, so a refusal or cancel leaves content as it was.
    ObjContent read;
    wxString why;
    ObjTextLines text(bytes);
    ObjParser parser(directory, readLibrary, read, why);
    if (!parser.Run(text, progress)) {
        refusal = why;
        return false;
    }
    content = std::move(read);
    return true;
}

// Each corner's coordinates come from the file's doubles, less offset.
size_t ObjFile::Build(const ObjContent& content, GroupStore& store, wxArrayString& textureFiles,
                      const double offset[3]) {
    // The content's texture k becomes the model's number numbers[k]; equal paths are shared.
    std::vector<int32_t> numbers(content.textures.size() + 1, 0);
    // Index searches case-sensitively from the front. For example, with textureFiles ["a.png"] and
    // content textures ["b.png", "a.png"], b.png is appended at 1 and numbers becomes {0, 2, 1}.
    for (size_t k = 0; k < content.textures.size(); ++k) {
        int found = textureFiles.Index(content.textures[k], true, false);
        if (found == wxNOT_FOUND) found = static_cast<int>(textureFiles.Add(content.textures[k]));
        numbers[k + 1] = found + 1;
    }
    const float white[3] = {1, 1, 1};
    size_t added = 0;
    for (const ObjGroupContent& g : content.groups) {
        // A run whose faces gave no triangles adds no group.
        if (g.triangles.empty()) continue;
        Group* group = store.NewGroup();
        group->ReserveElements(0, g.triangles.size(), 0, 0);
        for (const ObjTriangle& t : g.triangles) {
            TriangleData d;
            double* p[3] = {d.p1, d.p2, d.p3};
            float* n[3] = {d.normal1, d.normal2, d.normal3};
            float* uv[3] = {d.uv1, d.uv2, d.uv3};
            bool ownNormals = true;
            for (int i = 0; i < 3; ++i) {
                const std::array<double, 3>& at = content.vertices[static_cast<size_t>(t.vertex[i])];
                // With offset (100, 0, 0), a file point (101, 2, 3) is stored as (1, 2, 3).
                for (int k = 0; k < 3; ++k) p[i][k] = at[k] - offset[k];
                if (t.uv[i] >= 0) std::copy_n(content.uvs[static_cast<size_t>(t.uv[i])].data(), 2, uv[i]);
                if (t.normal[i] >= 0) std::copy_n(content.normals[static_cast<size_t>(t.normal[i])].data(), 3, n[i]);
                else ownNormals = false;
            }
            // One corner without a normal gives all three the face normal, replacing any normals
            // the other two carried. It is taken from the file coordinates, since the offset does
            // not change it.
            if (!ownNormals) {
                float face[3];
                double unit[3];
                point_ops::FaceNormal(content.vertices[static_cast<size_t>(t.vertex[0])].data(),
                                      content.vertices[static_cast<size_t>(t.vertex[1])].data(),
                                      content.vertices[static_cast<size_t>(t.vertex[2])].data(), unit);
                for (int k = 0; k < 3; ++k) face[k] = static_cast<float>(unit[k]);
                for (float* corner : n) std::copy_n(face, 3, corner);
            }
            d.SetColour1(white);
            d.SetColour2(white);
            d.SetColour3(white);
            // A texture number outside the content's list falls back to 0.
            d.texture = t.texture >= 0 && static_cast<size_t>(t.texture) < numbers.size() ? numbers[static_cast<size_t>(t.texture)] : 0;
            group->AddTriangle(d);
            ++added;
        }
    }
    // Renumbered once, after all groups are added.
    store.Renumber();
    return added;
}

int ObjFile::Load(const wxString& path, DocumentState* state, wxWindow* parent, const BeforeBuild& beforeBuild) {
    refusal_.clear();
    std::vector<uint8_t> bytes;
    // A missing state or store returns -1 without a message box.
    if (!state || !state->Store) return -1;
    if (!ZkvReadFile(path, bytes)) {
        // Told in a box, as the other readers of Insert tell a file they cannot open.
        if (parent) wxMessageBox(wxString::Format(_("Open failed %s"), path), _("Fatal error"), wxOK | wxICON_ERROR);
        return -1;
    }
    state_ = state;
    FileString = wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const wxString directory = FileString;
    // Captures directory by reference: valid only while Parse runs in this call.
    const ObjLibraryReader readLibrary = [&directory](const wxString& fileName, std::vector<uint8_t>& library) {
        return ZkvReadFile(directory + fileName, library);
    };

    ObjContent content;
    bool parsed;
    {
        // The dialog lives in this block only, so it is closed before beforeBuild and Build run;
        // without a parent no progress is passed, so nothing can cancel.
        ReadProgressDialog dialog(parent, _("Progress"), wxString::Format(_("Groups loaded %d"), 1), 100);
        ReadProgress progress;
        // The bar is held at 99 at most while parsing.
        if (parent) progress = [&dialog](int percent) { return dialog.Update(std::min(percent, 99)); };
        parsed = Parse(bytes, directory, readLibrary, content, refusal_, progress);
    }
    if (!parsed) return -3;

    bool addsTexture = false;
    // A texture counts as new when it is not yet in the document's list; beforeBuild is given true
    // when triangles or a new texture will be added.
    for (const wxString& t : content.textures) addsTexture |= state->TextureFiles.Index(t, true) == wxNOT_FOUND;
    if (beforeBuild) beforeBuild(content.TriangleCount() > 0 || addsTexture);
    // Set whenever an "mtllib" line was read, even if no library could be read.
    if (content.namesLibrary) state->StartDirectory = directory;
    for (const wxString& name : content.missingLibraries)
        PostHistoryText(wxString::Format(_("Open Materials file failed (%s)"), name));
    const size_t added = Build(content, *state->Store, state->TextureFiles, state->OriginOffset);
    PostHistoryText(wxString::Format("%d triangles loaded", CountText(added)));
    if (content.skippedFaces > 0) PostHistoryText(wxString::Format(_("%d faces skipped"), CountText(content.skippedFaces)));
    if (content.fannedFaces > 0)
        PostHistoryText(wxString::Format(wxPLURAL("%d face crosses itself, cut as a fan",
                                                  "%d faces cross themselves, cut as fans", CountText(content.fannedFaces)),
                                         CountText(content.fannedFaces)));
    return 0;
}
