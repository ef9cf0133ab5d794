// Loading a camera's glyph: the lines and triangles of the first object of a model file.
// Every reference is resolved through tables in file order, so the result does not depend on
// how the scale reorders the sorted pools, and a damaged mesh is dropped whole.
#include <cmath>
#include <vector>

#include "model/camera.h"
#include "model/group.h"
#include "model/zkv_chunks.h"
#include "model/viewport.h"

namespace {

struct MeshLine {
    uint32_t v[2], c[2];
};

struct MeshTriangle {
    uint32_t v[3], c[3], n[3], t[3];
};

// The first object's tables as read, before anything enters the group.
struct Mesh {
    std::vector<double> vertices;  // x, y, z, already scaled
    std::vector<float> colours;    // r, g, b
    std::vector<float> normals;    // x, y, z
    std::vector<float> texCoords;  // u, v
    std::vector<MeshLine> lines;
    std::vector<MeshTriangle> triangles;
};

bool ReadFloats(ZkvReader& in, size_t perRecord, std::vector<float>& out) {
    uint32_t n;
    if (!in.ReadU32(n) || !in.Fits(n, perRecord * 4)) return false;
    out.resize(static_cast<size_t>(n) * perRecord);
    for (float& f : out) {
        in.ReadF32(f);
        if (!std::isfinite(f)) return false;
    }
    return true;
}

bool Below(const uint32_t* refs, int count, size_t limit) {
    for (int i = 0; i < count; ++i)
        if (refs[i] >= limit) return false;
    return true;
}

// Reads the geometry of the file's first object. False when the file holds no object or its
// geometry is cut short; elements that refer outside their tables are left out.
bool ReadFirstMesh(const std::vector<uint8_t>& bytes, double scale, Mesh& mesh) {
    ZkvReader file(bytes);
    ZkvChunk model, textures, object, header, placement, geometry;
    if (!file.Skip(kZkvFileHeaderSize) || !file.ReadCutChunk(model)) return false;
    ZkvReader objects = file.Body(model);
    if (!objects.ReadChunk(textures) || !objects.SeekTo(textures.end)) return false;
    if (!objects.ReadChunk(object) || object.id != kZkvObjectChunk) return false;
    ZkvReader obj = objects.Body(object);
    if (!obj.ReadChunk(header) || !obj.SeekTo(header.end) || !obj.ReadChunk(placement))
        return false;
    ZkvReader place = obj.Body(placement);
    if (!place.Skip(kZkvPlacementFixedSize) || !place.ReadChunk(geometry)) return false;
    ZkvReader geo = place.Body(geometry);

    uint32_t n;
    if (!geo.ReadU32(n) || !geo.Fits(n, 24)) return false;
    mesh.vertices.resize(static_cast<size_t>(n) * 3);
    for (double& c : mesh.vertices) {
        geo.ReadF64(c);
        c *= scale;
        if (!std::isfinite(c)) return false;  // no number, or beyond range once scaled
    }
    if (!ReadFloats(geo, 3, mesh.colours) || !ReadFloats(geo, 3, mesh.normals) ||
        !ReadFloats(geo, 2, mesh.texCoords))
        return false;
    const size_t nv = mesh.vertices.size() / 3, nc = mesh.colours.size() / 3;
    const size_t nn = mesh.normals.size() / 3, nt = mesh.texCoords.size() / 2;

    if (!geo.ReadU32(n) || !geo.Fits(n, 16)) return false;
    mesh.lines.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        MeshLine l;
        geo.ReadU32(l.v[0]);
        geo.ReadU32(l.v[1]);
        geo.ReadU32(l.c[0]);
        geo.ReadU32(l.c[1]);
        if (Below(l.v, 2, nv) && Below(l.c, 2, nc)) mesh.lines.push_back(l);
    }
    if (!geo.ReadU32(n) || !geo.Fits(n, 52)) return false;
    mesh.triangles.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        MeshTriangle t;
        uint32_t texture;
        for (uint32_t* refs : {t.v, t.c, t.n, t.t})
            for (int k = 0; k < 3; ++k) geo.ReadU32(refs[k]);
        geo.ReadU32(texture);  // glyphs are not textured
        if (Below(t.v, 3, nv) && Below(t.c, 3, nc) && Below(t.n, 3, nn) && Below(t.t, 3, nt))
            mesh.triangles.push_back(t);
    }
    return true;
}

}  // namespace

int Group::LoadBinary(const wxString& path, float scale) {
    if (auto* camera = dynamic_cast<Camera*>(this)) {
        camera->meshFile = path;
        if (camera->viewport != nullptr) camera->viewport->ViewCamera = camera;
    }
    std::vector<uint8_t> bytes;
    if (!ZkvReadFile(path, bytes)) return -1;
    Mesh mesh;
    if (!ReadFirstMesh(bytes, static_cast<double>(scale), mesh)) return 0;

    // Colours and texture coordinates keep their order of addition; an equal pair in the file
    // shares the record the pool returns, and the file-order table still resolves references.
    const TableRecords records = AddTables(mesh.vertices, mesh.colours, mesh.normals, mesh.texCoords,
                                           Repeats::Keep, Repeats::Share, mesh.lines.size(), mesh.triangles.size(), 0, 0);
    const std::vector<Vertex*>& vertexAt = records.vertices;
    const std::vector<Colour*>& colourAt = records.colours;
    const std::vector<Normal*>& normalAt = records.normals;
    const std::vector<TexCoord*>& texCoordAt = records.texCoords;
    for (const MeshLine& m : mesh.lines) {
        Line l;
        l.v1 = vertexAt[m.v[0]];
        l.v2 = vertexAt[m.v[1]];
        l.c1 = colourAt[m.c[0]];
        l.c2 = colourAt[m.c[1]];
        l.index = lines.GetCount();
        AppendLine(l, LineAttr{});
    }
    for (const MeshTriangle& m : mesh.triangles) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            t.v[k] = vertexAt[m.v[k]];
            t.c[k] = colourAt[m.c[k]];
            t.n[k] = normalAt[m.n[k]];
            t.t[k] = texCoordAt[m.t[k]];
        }
        t.index = triangles.GetCount();
        AppendTriangle(t, ElemAttr{});
    }
    return 0;
}
