// Putting a parsed file of the older versions into the model, and the reader calls that parse
// and build in one. Nothing here can fail: every value was checked by the parser.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include <wx/filename.h>
#include <wx/hashmap.h>
#include <wx/intl.h>

#include "document/document_state.h"
#include "files/zkv_file.h"
#include "model/free_group_id.h"
#include "model/group.h"
#include "model/group_ids.h"
#include "model/group_store.h"
#include "model/zkv_chunks.h"

namespace {

constexpr int kFirstStoreId = 300;

// Texture numbers of the file to those of the model, section by section: a name equal to an
// entry already listed takes its number (the last equal one), others are appended.
std::vector<int32_t> AddTextures(const ZkvOlderContent& content, const wxString& dir, wxArrayString& textureFiles) {
    std::vector<int32_t> remap;
    for (const wxArrayString& section : content.textureSections) {
        std::unordered_map<wxString, int32_t, wxStringHash, wxStringEqual> listed;
        for (size_t j = 0; j < textureFiles.size(); ++j) listed[textureFiles[j]] = static_cast<int32_t>(j + 1);
        wxArrayString added;
        remap.push_back(0);
        for (const wxString& name : section) {
            const wxString path = dir + name;
            const auto found = listed.find(path);
            if (found != listed.end()) {
                remap.push_back(found->second);
            } else {
                added.Add(path);
                remap.push_back(static_cast<int32_t>(textureFiles.size() + added.size()));
            }
        }
        for (const wxString& path : added) textureFiles.Add(path);
    }
    return remap;
}

wxString ErrorLine(const wxString& path, const ZkvParseError& error) {
    const wxString name = wxFileName(path).GetFullName();
    const unsigned long long at = error.at;
    return error.byteOffset ? wxString::Format(_("Error: %s byte %llu: %s"), name, at, error.reason)
                            : wxString::Format(_("Error: %s line %llu: %s"), name, at, error.reason);
}

}  // namespace

void ZkvFile::BuildOlder(const ZkvOlderContent& content, const wxString& dir, GroupStore& store,
                         wxArrayString& textureFiles) {
    const std::vector<int32_t> remap = AddTextures(content, dir, textureFiles);

    std::vector<char> used(content.groups.size(), 0);
    for (const ZkvOlderLine& l : content.lines) used[l.group] = 1;
    for (const ZkvOlderTriangle& t : content.triangles) used[t.group] = 1;
    for (const ZkvOlderText& t : content.texts) used[t.group] = 1;
    for (const ZkvOlderArc& a : content.arcs) used[a.group] = 1;

    // New groups go to the end of the store as plain roots; the links are made once at the end,
    // so that many groups cost no walk of the root list each. An empty root group is left out,
    // but its id is taken as if it were made, so the groups after it get the ids they always had.
    GroupIds taken;
    for (int i = 0; i < store.GetCount(); ++i) taken.Add(store.Item(i)->GetId());
    const int base = store.GetCount();
    std::vector<Group*> groups(content.groups.size(), nullptr);
    for (size_t i = 0; i < content.groups.size(); ++i) {
        const ZkvOlderGroup& g = content.groups[i];
        const bool root = g.kind == ZkvOlderGroup::kRoot;
        const int32_t id = FreeGroupId(taken, root ? kFirstStoreId : g.fileId, kFirstStoreId);
        taken.Add(id);
        if (root && !used[i] && !content.keepEmptyRoot) continue;
        groups[i] = store.AppendUnlinked(id);
        groups[i]->SetName(g.name);
    }
    store.RelinkFromIndices(base);
    store.Renumber();

    // Each group's room from the file's counts, before its elements come in file order.
    std::vector<size_t> lineCounts(groups.size(), 0), triangleCounts(groups.size(), 0);
    for (const ZkvOlderLine& l : content.lines) ++lineCounts[l.group];
    for (const ZkvOlderTriangle& t : content.triangles) ++triangleCounts[t.group];
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i] != nullptr) groups[i]->ReserveElements(lineCounts[i], triangleCounts[i], 0, 0);
    for (const ZkvOlderLine& l : content.lines) groups[l.group]->AddLine(l.data);
    for (const ZkvOlderTriangle& t : content.triangles) {
        TriangleData data = t.data;
        const int64_t n = t.fileTexture;
        data.texture = n > 0 && n < static_cast<int64_t>(remap.size()) ? remap[static_cast<size_t>(n)] : 0;
        groups[t.group]->AddTriangle(data);
    }
    for (const ZkvOlderText& t : content.texts)
        groups[t.group]->AddText(t.text, t.point, t.alignment, t.flip, t.plane, t.angle, t.height, t.colour, nullptr,
                                 t.style);
    for (const ZkvOlderArc& a : content.arcs) groups[a.group]->AddArc(a.centre, a.start, a.end, 2, a.colour, nullptr);
    store.UpdateWorldMatrices();
}

namespace {

// Tagged 4.0b when the file starts with its version line, else text 4.0.
int ParseEither(const std::vector<uint8_t>& bytes, const double offset[3], ZkvOlderContent& content,
                ZkvParseError& error) {
    int result = ZkvFile::ParseTagged40b(bytes, offset, content, error);
    if (result == ZkvFile::kNotZkv || result == ZkvFile::kBadVersion)
        result = ZkvFile::ParseText40(bytes, offset, content, error);
    return result;
}

// Whether BuildOlder adds any group: declared groups are added even when empty, the root group
// only with elements or when the version keeps it.
bool AddsAnything(const ZkvOlderContent& content) {
    for (const ZkvOlderGroup& g : content.groups)
        if (g.kind != ZkvOlderGroup::kRoot || content.keepEmptyRoot) return true;
    return !content.lines.empty() || !content.triangles.empty() || !content.texts.empty() || !content.arcs.empty();
}

}  // namespace

int ZkvFile::ParseOlder(const wxString& path, const std::vector<uint8_t>& bytes, const double offset[3],
                        ZkvOlderContent& content) {
    ZkvParseError error;
    const int result = ParseEither(bytes, offset, content, error);
    if (result == kDamaged) PostHistoryText(ErrorLine(path, error));
    return result;
}

int ZkvFile::InsertOlder(const wxString& path, DocumentState& document, wxWindow*, const BeforeBuild& beforeBuild) {
    Refusal.clear();
    std::vector<uint8_t> bytes;
    if (!ZkvReadFile(path, bytes) || document.Store == nullptr) return kCannotOpen;
    ZkvOlderContent content;
    ZkvParseError error;
    const double offset[3] = {document.OriginOffset[0], document.OriginOffset[1], document.OriginOffset[2]};
    int result = ParseEither(bytes, offset, content, error);
    if (result == kRead && beforeBuild) {
        beforeBuild(AddsAnything(content));
        // Leaving group edit brings the model's own origin offset back, which the points lose.
        if (!std::equal(offset, offset + 3, document.OriginOffset)) {
            content = ZkvOlderContent();
            result = ParseEither(bytes, document.OriginOffset, content, error);
        }
    }
    if (result == kDamaged) {
        const unsigned long long at = error.at;
        Refusal = error.byteOffset ? wxString::Format(_("byte %llu: %s"), at, error.reason)
                                   : wxString::Format(_("line %llu: %s"), at, error.reason);
    }
    if (result != kRead) return result;
    bytes = std::vector<uint8_t>();
    document.StartDirectory = wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    BuildOlder(content, document.StartDirectory, *document.Store, document.TextureFiles);
    return result;
}

namespace {

using Parser = int (*)(const std::vector<uint8_t>&, const double*, ZkvOlderContent&, ZkvParseError&);

int LoadOlder(ZkvFile& file, Parser parse, const wxString& path, DocumentState& document) {
    std::vector<uint8_t> bytes;
    if (!ZkvReadFile(path, bytes) || document.Store == nullptr) return ZkvFile::kCannotOpen;
    ZkvOlderContent content;
    ZkvParseError error;
    const int result = parse(bytes, document.OriginOffset, content, error);
    if (result == ZkvFile::kDamaged) file.PostHistoryText(ErrorLine(path, error));
    if (result != ZkvFile::kRead) return result;
    document.StartDirectory = wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    ZkvFile::BuildOlder(content, document.StartDirectory, *document.Store, document.TextureFiles);
    return result;
}

}  // namespace

int ZkvFile::LoadText40(const wxString& path, DocumentState& document, wxWindow*) {
    return LoadOlder(*this, &ZkvFile::ParseText40, path, document);
}

int ZkvFile::LoadTagged40b(const wxString& path, DocumentState& document, wxWindow*) {
    return LoadOlder(*this, &ZkvFile::ParseTagged40b, path, document);
}
