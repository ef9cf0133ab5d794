// Putting a checked model file into the live model. Every reference was checked by the reader,
// so nothing here can fail; records are resolved through tables in file order.
#include <cstring>
#include <unordered_map>

#include <wx/filename.h>
#include <wx/hashmap.h>

#include "document/document_state.h"
#include "files/zkv_file.h"
#include "model/camera.h"
#include "model/data_dir.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {

void CopyBlockIds(uint8_t out[4], const ZkvBlockIds& ids) { std::memcpy(out, ids.data(), 4); }

void SetPlacement(Group& g, const ZkvObjectRecord& obj) {
    g.alpha = obj.alpha;
    std::memcpy(g.position, obj.position, sizeof g.position);
    std::memcpy(g.rotation, obj.rotation, sizeof g.rotation);
    g.ApplyPosition();
    g.AnglesToMatrix();
}

void SetLinks(Group& g, const ZkvObjectRecord& obj) {
    g.prevIndex = obj.links[0];
    g.nextIndex = obj.links[1];
    g.parentIndex = obj.links[2];
    g.firstChildIndex = obj.links[3];
}

// A merged file's texture numbers: entry t is the model's number for the file's texture t.
using TextureMap = std::vector<int32_t>;

int32_t MapTexture(uint32_t number, const TextureMap* textureMap) {
    if (textureMap == nullptr) return static_cast<int32_t>(number);
    return number >= 1 && number < textureMap->size() ? (*textureMap)[number] : 0;
}

void BuildGeometry(Group& g, const ZkvObjectRecord& obj, const TextureMap* textureMap) {
    const size_t lineCount = obj.lines.size() / kZkvLineRefs;
    const size_t triangleCount = obj.triangles.size() / kZkvTriangleWords;
    const Group::TableRecords records =
        g.AddTables(obj.vertices, obj.colours, obj.normals, obj.texCoords, Group::Repeats::Keep,
                    Group::Repeats::Keep, lineCount, triangleCount, obj.arcs.size(), obj.texts.size());
    const std::vector<Vertex*>& vertexAt = records.vertices;
    const std::vector<Colour*>& colourAt = records.colours;
    const std::vector<Normal*>& normalAt = records.normals;
    const std::vector<TexCoord*>& texCoordAt = records.texCoords;
    for (size_t i = 0; i < lineCount; ++i) {
        const uint32_t* r = &obj.lines[i * kZkvLineRefs];
        Line line;
        line.v1 = vertexAt[r[0]];
        line.v2 = vertexAt[r[1]];
        line.c1 = colourAt[r[2]];
        line.c2 = colourAt[r[3]];
        line.index = static_cast<int32_t>(i);
        LineAttr attr;
        attr.snap = static_cast<int32_t>(obj.lineAttrs[i].snap);
        std::memcpy(attr.blockIds, obj.lineAttrs[i].blockIds, 4);
        // The snap-line list is rebuilt from the flags; the stored count is not trusted.
        g.AppendLine(line, attr);
    }

    for (size_t i = 0; i < triangleCount; ++i) {
        const uint32_t* r = &obj.triangles[i * kZkvTriangleWords];
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            t.v[k] = vertexAt[r[k]];
            t.c[k] = colourAt[r[3 + k]];
            t.n[k] = normalAt[r[6 + k]];
            t.t[k] = texCoordAt[r[9 + k]];
        }
        t.texture = MapTexture(r[12], textureMap);
        t.index = static_cast<int32_t>(i);
        ElemAttr attr;
        CopyBlockIds(attr.blockIds, obj.triangleAttrs[i]);
        g.AppendTriangle(t, attr);
    }

    for (size_t i = 0; i < obj.arcs.size(); ++i) {
        const ZkvArcRecord& r = obj.arcs[i];
        Arc* a = g.arcs.AddNew();
        a->centre = vertexAt[r.centre];
        a->start = vertexAt[r.start];
        a->end = vertexAt[r.end];
        a->colour = colourAt[r.colour];
        a->SetPlane(r.plane);
        a->index = static_cast<int32_t>(i);
        ElemAttr attr;
        CopyBlockIds(attr.blockIds, obj.arcAttrs[i]);
        g.arcAttrs.Add(attr);
    }

    for (size_t i = 0; i < obj.texts.size(); ++i) {
        const ZkvTextRecord& r = obj.texts[i];
        CadText* t = g.texts.AddNew();
        t->Set(vertexAt[r.insertion], r.alignment, r.flip, r.plane, r.angle, r.height, colourAt[r.colour],
               r.style);
        t->SetText(r.text);
        t->index = static_cast<int32_t>(i);
        t->Layout();
        ElemAttr attr;
        CopyBlockIds(attr.blockIds, obj.textAttrs[i]);
        g.textAttrs.Add(attr);
    }
}

// A merged group (with a texture map) keeps the id and draw flags it was made with: the stored
// id may belong to a group of the model already. The caller gives the id, through the store for
// a stored group.
void BuildGroup(Group& g, const ZkvObjectRecord& obj, const TextureMap* textureMap) {
    if (textureMap == nullptr) g.drawFlags = static_cast<int32_t>(obj.drawFlags);
    g.SetName(obj.name);
    for (const auto& [blockId, blockName] : obj.blocks) g.SetBlockName(blockId, blockName);
    SetPlacement(g, obj);
    BuildGeometry(g, obj, textureMap);
}

void BuildCamera(GroupStore& store, Camera& c, const ZkvObjectRecord& obj, Viewport* viewports) {
    if (viewports != nullptr) {
        store.SetGroupId(c, static_cast<int32_t>(obj.id));
        c.drawFlags = static_cast<int32_t>(obj.drawFlags);
        c.SetViewport(obj.viewport < kViewportCount ? &viewports[obj.viewport] : nullptr);
    }
    c.SetName(obj.name);
    c.fov = obj.fov;
    c.near = obj.near;
    c.far = obj.far;
    c.stereo = obj.stereo;
    c.separation = obj.separation;
    SetPlacement(c, obj);
}

// A file object appended to the store, a camera or a group, with the links the file gives it.
void BuildStoredObject(GroupStore& store, const ZkvObjectRecord& obj, Viewport* viewports,
                       const TextureMap* textureMap) {
    if (obj.kind == 1) {
        Camera* c = store.NewCamera();
        BuildCamera(store, *c, obj, viewports);
        SetLinks(*c, obj);
    } else {
        Group* g = store.NewGroup();
        if (textureMap == nullptr) store.SetGroupId(*g, static_cast<int32_t>(obj.id));
        BuildGroup(*g, obj, textureMap);
        SetLinks(*g, obj);
    }
}

}  // namespace

void ZkvFile::BuildModel(const ZkvContent& content, Group& mainDrawing, GroupStore& store,
                         Viewport* viewports) {
    if (content.objects.empty()) return;  // not from the reader, which always gives object 0
    mainDrawing.SetId(static_cast<int32_t>(content.objects.front().id));
    BuildGroup(mainDrawing, content.objects.front(), nullptr);
    for (size_t i = 1; i < content.objects.size(); ++i)
        BuildStoredObject(store, content.objects[i], viewports, nullptr);
    store.SetFirstRoot(content.firstRoot);
    store.RelinkFromIndices(0);
}

void ZkvFile::TexturePaths(const ZkvContent& content, const wxString& modelPath, wxArrayString& textureFiles) {
    const wxString dir = wxFileName(modelPath).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    for (const wxString& name : content.textureNames) textureFiles.Add(dir + name);
}

void ZkvFile::LoadCameraMeshes(GroupStore& store, float cameraScale) {
    const wxString path = DataDir::File("/camera.zkv");
    for (int i = 0; i < store.GetCount(); ++i)
        if (auto* camera = dynamic_cast<Camera*>(store.Item(i))) {
            camera->LoadBinary(path, cameraScale);
            camera->UpdateProjection();
        }
}

bool ZkvFile::AddsGroups(const ZkvContent& content) {
    if (content.objects.size() > 1) return true;
    if (content.objects.empty()) return false;
    const ZkvObjectRecord& main = content.objects.front();
    return !main.lines.empty() || !main.triangles.empty() || !main.arcs.empty() || !main.texts.empty();
}

void ZkvFile::MergeModel(const ZkvContent& content, const wxString& dir, DocumentState& document) {
    if (content.objects.empty() || document.Store == nullptr) return;
    GroupStore& store = *document.Store;

    // The file's textures beside it; a path the model lists already keeps its number (the last
    // equal entry's), so a file inserted twice adds its textures once.
    wxArrayString& files = document.TextureFiles;
    std::unordered_map<wxString, int32_t, wxStringHash, wxStringEqual> listed;
    for (size_t j = 0; j < files.size(); ++j) listed[files[j]] = static_cast<int32_t>(j + 1);
    TextureMap textureMap{0};
    for (const wxString& name : content.textureNames) {
        const wxString full = dir + name;
        auto found = listed.find(full);
        if (found == listed.end()) {
            files.Add(full);
            found = listed.emplace(full, static_cast<int32_t>(files.size())).first;
        }
        textureMap.push_back(found->second);
    }

    Group* lastRoot = store.LastRoot();
    const int base = store.GetCount();
    for (const ZkvObjectRecord& obj : content.objects) BuildStoredObject(store, obj, nullptr, &textureMap);

    // The stored links count from the first stored object, one past the saved main drawing. The
    // reader checked them against the object count.
    auto stored = [&](int32_t link) { return link < 0 ? nullptr : store.Item(base + 1 + link); };
    for (int i = base + 1; i < store.GetCount(); ++i) {
        Group* g = store.Item(i);
        g->prev = stored(g->prevIndex);
        g->next = stored(g->nextIndex);
        g->parent = stored(g->parentIndex);
        g->firstChild = stored(g->firstChildIndex);
        g->dirty = 1;
    }
    // The saved main drawing becomes a root after the model's roots, followed by the file's own
    // root chain.
    Group* drawing = store.Item(base);
    drawing->dirty = 1;
    drawing->parent = nullptr;
    drawing->firstChild = nullptr;
    drawing->prev = lastRoot;
    drawing->next = stored(content.firstRoot);
    if (drawing->next) drawing->next->prev = drawing;
    if (lastRoot)
        lastRoot->next = drawing;
    else
        store.SetFirstRoot(base);
    // Links that disagree with each other (a damaged but well-formed file) are mended: starting
    // at the end of the store turns no further indices into links, it only checks the chains.
    store.RelinkFromIndices(store.GetCount());

    // An empty main drawing adds nothing to the model; texts or arcs alone are kept.
    if (drawing->lines.GetCount() == 0 && drawing->triangles.GetCount() == 0 && drawing->texts.GetCount() == 0 &&
        drawing->arcs.GetCount() == 0)
        store.DeleteGroup(drawing, 1);

    const wxString glyph = DataDir::File("/camera.zkv");
    for (int i = base; i < store.GetCount(); ++i)
        if (auto* camera = dynamic_cast<Camera*>(store.Item(i))) {
            camera->LoadBinary(glyph, document.CameraScale);
            camera->UpdateProjection();
        }
    store.ApplyPlacements();
    store.UpdateWorldMatrices();
    store.Renumber();
}
