// Inserting 3DS: the file read and checked whole, then each mesh built into a new group and each
// textured material's map file entered in the texture list.
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/document_state.h"
#include "files/file_name_case.h"
#include "files/loader_3ds.h"
#include "files/read_progress_dialog.h"
#include "files/zkv_older_parse.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/triangle_data.h"
#include "model/zkv_chunks.h"

namespace {

// Materials are numbered from 1. A value of 0, a negative value or one past the list gives null;
// for example, m = 2 gives materials[1].
const Loader3dsMaterial* MaterialOf(const Loader3dsContent& content, const Loader3dsMesh& mesh) {
    const int32_t m = mesh.material;
    if (m < 1 || static_cast<size_t>(m) > content.materials.size()) return nullptr;
    return &content.materials[static_cast<size_t>(m) - 1];
}

// Writers store the map file as they found it on their own disk: only its last component is
// looked for beside the file read.
bool Textured(const Loader3dsContent& content, const Loader3dsMesh& mesh) {
    const Loader3dsMaterial* material = MaterialOf(content, mesh);
    // A material counts as textured only when the last component of its map file name is
    // non-empty.
    return material != nullptr && !ZkvOlder::BareFileName(material->mapFile).empty();
}

// The texture number of each mesh: its material's map file beside the file read, reusing an
// identical entry of the list. Old files name maps in capitals next to pictures in small
// letters, so a name that differs only in letter case is taken when the exact one is missing.
std::vector<int32_t> AddTextures(const Loader3dsContent& content, const wxString& directory, DocumentState& state) {
    // Meshes without a texture keep 0. The others get their 1-based position in TextureFiles. A
    // single FilesAnyCase serves every mesh, so the directory is listed at most once.
    std::vector<int32_t> numbers(content.meshes.size(), 0);
    FilesAnyCase files(directory);
    for (size_t i = 0; i < content.meshes.size(); ++i) {
        if (!Textured(content, content.meshes[i])) continue;
        const wxString path = files.PathOf(ZkvOlder::BareFileName(MaterialOf(content, content.meshes[i])->mapFile));
        // StartDirectory changes only when at least one mesh is textured.
        state.StartDirectory = directory;
        int found = state.TextureFiles.Index(path);
        // An identical path already in the list is reused. If it is at index 2, for example, the
        // mesh gets number 3; a new path is appended at the end.
        if (found == wxNOT_FOUND) found = static_cast<int>(state.TextureFiles.Add(path));
        numbers[i] = found + 1;
    }
    return numbers;
}

void SetCorner(TriangleData& t, int k, const Loader3dsMesh& mesh, uint16_t index, const double offset[3]) {
    const std::array<float, 3>& v = mesh.vertices[index];
    // The origin offset is subtracted in double precision after the float coordinates are widened.
    const double p[3] = {v[0] - offset[0], v[1] - offset[1], v[2] - offset[2]};
    float uv[2] = {0, 0};
    // A mesh with fewer texture coordinates than vertices gives the uncovered corners (0, 0).
    if (index < mesh.texCoords.size()) {
        uv[0] = mesh.texCoords[index][0];
        uv[1] = mesh.texCoords[index][1];
    }
    if (k == 0) {
        t.SetVertex1(p);
        t.SetTexCoord1(uv);
    } else if (k == 1) {
        t.SetVertex2(p);
        t.SetTexCoord2(uv);
    } else {
        t.SetVertex3(p);
        t.SetTexCoord3(uv);
    }
}

void ShowError(const wxString& text) {
    wxMessageDialog box(nullptr, text, _("Fatal error"), wxOK | wxICON_ERROR);
    box.ShowModal();
}

}  // namespace

bool Loader3ds::AddsAnything(const Loader3dsContent& content) {
    for (const Loader3dsMesh& mesh : content.meshes)
        if (!mesh.indices.empty() || Textured(content, mesh)) return true;
    return false;
}

Loader3dsTotals Loader3ds::Build(const Loader3dsContent& content, const wxString& directory, DocumentState& state,
                                 const std::function<bool(int mesh)>& afterGroup) {
    Loader3dsTotals totals;
    const std::vector<int32_t> textures = AddTextures(content, directory, state);
    GroupStore& store = *state.Store;
    for (size_t i = 0; i < content.meshes.size(); ++i) {
        const Loader3dsMesh& mesh = content.meshes[i];
        // Meshes without faces add no group, but any texture entries for them were already made by
        // AddTextures.
        if (mesh.indices.empty()) continue;
        Group* group = store.NewGroup();
        // After parsing, indices hold whole faces only, so this reserves exactly one triangle per
        // face.
        group->ReserveElements(0, mesh.indices.size() / 3, 0, 0);
        ++totals.groups;
        for (size_t f = 0; f + 2 < mesh.indices.size(); f += 3) {
            TriangleData t;
            // Parsing has already dropped faces with a corner past the vertex list, so each index
            // used here is in range.
            for (int k = 0; k < 3; ++k) SetCorner(t, k, mesh, mesh.indices[f + static_cast<size_t>(k)], state.OriginOffset);
            t.SetTexture(textures[i]);
            t.ComputeFlatNormal();
            group->AddTriangle(t);
            ++totals.triangles;
        }
        // afterGroup runs before smoothing. If it answers false, the group just built is kept with
        // its flat normals.
        if (afterGroup && !afterGroup(static_cast<int>(i + 1))) break;
        group->SmoothAllNormals();
    }
    // Renumbering runs once, after the last group built, including when building stopped early.
    store.Renumber();
    return totals;
}

int Loader3ds::Load(const wxString& path, DocumentState* state, wxWindow* parent, const BeforeBuild& beforeBuild) {
    refusal_.clear();
    content_ = Loader3dsContent();
    // This is the directory of the file with a trailing separator. BuildGroups later passes it to
    // Build as the folder to look for map files in.
    FileString = wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    std::vector<uint8_t> bytes;
    if (state == nullptr || state->Store == nullptr || !ZkvReadFile(path, bytes)) {
        if (parent != nullptr) ShowError(_("Open failed"));
        return kCannotOpen;
    }
    if (!IsMainChunk(bytes)) {
        refusal_ = _("not a 3DS file");
        if (parent != nullptr) ShowError(_("This is not a 3ds file"));
        return kRefused;
    }
    PostHistoryText(_("Loading 3DS file..."));
    Loader3dsContent content;
    // Parse is given no progress callback, so a refusal always carries its reason and no message
    // box is shown for it.
    if (!Parse(bytes, content, refusal_)) return kRefused;
    if (content.skippedFaces > 0) PostHistoryText(wxString::Format(_("%d faces skipped"), content.skippedFaces));
    // beforeBuild is told whether building would change the document. content_ is set only after
    // that, and only when parsing succeeded.
    if (beforeBuild) beforeBuild(AddsAnything(content));
    content_ = std::move(content);
    return kRead;
}

int Loader3ds::BuildGroups(DocumentState* state, wxWindow* parent) {
    const int meshes = static_cast<int>(content_.meshes.size());
    // Without a document or store, nothing is built, but the content is still freed below.
    if (state != nullptr && state->Store != nullptr) {
        const ReadProgressDialog::StepText text = [meshes](int mesh) {
            return wxString::Format(_("Loading group %d/%d"), mesh, meshes);
        };
        // With no meshes the dialog is given no parent.
        ReadProgressDialog progress(meshes > 0 ? parent : nullptr, "Progress", text(1), meshes, text);
        const Loader3dsTotals totals =
            Build(content_, FileString, *state, [&progress](int mesh) { return progress.Update(mesh); });
        // This counts every parsed mesh, including meshes without faces and meshes after an early
        // stop.
        PostHistoryText(wxString::Format(_("Objects loaded=%d"), meshes));
        PostHistoryText(wxString::Format(_("Triangles Total=%ld"), totals.triangles));
    }
    content_ = Loader3dsContent();
    return 0;
}
