// Putting a checked model file into the live model. Every reference was checked by the reader,
// so nothing here can fail; records are resolved through tables in file order.
#include <cstring>

#include <wx/filename.h>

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

void BuildGeometry(Group& g, const ZkvObjectRecord& obj) {
    using Repeats = Group::Repeats;
    const std::vector<Vertex*> vertexAt = g.AddVertexTable(obj.vertices, Repeats::Keep);
    const std::vector<Colour*> colourAt = g.AddColourTable(obj.colours, Repeats::Keep);
    const std::vector<Normal*> normalAt = g.AddNormalTable(obj.normals, Repeats::Keep);
    const std::vector<TexCoord*> texCoordAt = g.AddTexCoordTable(obj.texCoords, Repeats::Keep);

    const size_t lineCount = obj.lines.size() / kZkvLineRefs;
    const size_t triangleCount = obj.triangles.size() / kZkvTriangleWords;
    g.ReserveElements(lineCount, triangleCount, obj.arcs.size(), obj.texts.size());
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
        t.texture = static_cast<int32_t>(r[12]);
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
        a->Update();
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

void BuildGroup(Group& g, const ZkvObjectRecord& obj) {
    g.SetId(static_cast<int32_t>(obj.id));
    g.drawFlags = static_cast<int32_t>(obj.drawFlags);
    g.SetName(obj.name);
    for (const auto& [blockId, blockName] : obj.blocks) g.blockNames[blockId] = blockName;
    SetPlacement(g, obj);
    BuildGeometry(g, obj);
}

void BuildCamera(Camera& c, const ZkvObjectRecord& obj, Viewport* viewports) {
    if (viewports != nullptr) {
        c.SetId(static_cast<int32_t>(obj.id));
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

}  // namespace

void ZkvFile::BuildModel(const ZkvContent& content, Group& mainDrawing, GroupStore& store,
                         Viewport* viewports) {
    if (content.objects.empty()) return;  // not from the reader, which always gives object 0
    BuildGroup(mainDrawing, content.objects.front());
    for (size_t i = 1; i < content.objects.size(); ++i) {
        const ZkvObjectRecord& obj = content.objects[i];
        if (obj.kind == 1) {
            Camera* c = store.NewCamera();
            BuildCamera(*c, obj, viewports);
            SetLinks(*c, obj);
        } else {
            Group* g = store.NewGroup();
            BuildGroup(*g, obj);
            SetLinks(*g, obj);
        }
    }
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
