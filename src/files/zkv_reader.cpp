// Reading the native binary model format. The whole file is checked while it is taken apart:
// every chunk must lie inside its parent, every count must fit the bytes left before anything
// is allocated, every reference must name an entry of its table and the group links must form
// no loop. Values the program can live with are brought into range instead.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "files/stored_line_breaks.h"
#include "files/zkv_file.h"
#include "model/huge_pages.h"
#include "model/zkv_chunks.h"

namespace {

constexpr size_t kViewChunkSize = 1454;
// The smallest object chunk: a camera's frame, header and placement.
constexpr size_t kMinObjectSize = 218;
constexpr uint32_t kMaxTextureNumber = 999;

// Reads count records of recordSize bytes into out after checking that they fit. A number that
// is not finite would poison every sum it enters (extents, snaps, matrices), so it refuses the file.
template <typename T>
bool ReadTable(ZkvReader& in, size_t perRecord, std::vector<T>& out) {
    uint32_t n;
    if (!in.ReadU32(n) || !in.Fits(n, perRecord * sizeof(T))) return false;
    ReserveLarge(out, static_cast<size_t>(n) * perRecord);
    out.resize(static_cast<size_t>(n) * perRecord);
    if constexpr (std::is_same_v<T, double>) {
        in.ReadF64s(out.data(), out.size());
    } else if constexpr (std::is_same_v<T, float>) {
        in.ReadF32s(out.data(), out.size());
    } else {
        static_assert(std::is_same_v<T, uint32_t>, "tables hold doubles, floats or references");
        in.ReadU32s(out.data(), out.size());
    }
    if constexpr (std::is_floating_point_v<T>) {
        for (const T v : out)
            if (!std::isfinite(v)) return false;
    }
    return true;
}

bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool ReadBlockIds(ZkvReader& in, uint32_t count, std::vector<ZkvBlockIds>& out) {
    if (!in.Fits(count, 4)) return false;
    ReserveLarge(out, count);
    out.resize(count);
    for (ZkvBlockIds& ids : out) in.ReadBytes(ids.data(), 4);
    return true;
}

bool ReadString(ZkvReader& in, wxString& s) {
    uint32_t n;
    if (!in.ReadU32(n) || !in.Fits(n, 1)) return false;
    std::vector<uint8_t> bytes(n);
    in.ReadBytes(bytes.data(), n);
    s = ZkvLatin1(bytes.data(), n);
    return true;
}

bool AllBelow(const uint32_t* refs, size_t count, size_t limit) {
    for (size_t i = 0; i < count; ++i)
        if (refs[i] >= limit) return false;
    return true;
}

bool ReadCommonHeader(ZkvReader& in, ZkvObjectRecord& obj) {
    bool ok = in.ReadU32(obj.id) && in.ReadU32(obj.drawFlags) && in.ReadName(obj.name) && in.Skip(8);
    for (int32_t& link : obj.links) ok = ok && in.ReadI32(link);
    return ok;
}

bool ReadGroupHeader(ZkvReader& in, ZkvObjectRecord& obj, uint32_t counts[4]) {
    uint32_t lineAttrs;
    if (!in.Skip(4) || !in.ReadU32(lineAttrs) || !in.ReadU32(counts[1]) || !in.Skip(4) ||
        !in.ReadU32(counts[2]) || !in.ReadU32(counts[3]))
        return false;
    counts[0] = lineAttrs;
    if (!in.Fits(lineAttrs, 8)) return false;
    obj.lineAttrs.resize(lineAttrs);
    for (ZkvLineAttrRecord& a : obj.lineAttrs) {
        in.ReadU32(a.snap);
        in.ReadBytes(a.blockIds, 4);
    }
    if (!ReadBlockIds(in, counts[1], obj.triangleAttrs) || !ReadBlockIds(in, counts[2], obj.arcAttrs) ||
        !ReadBlockIds(in, counts[3], obj.textAttrs))
        return false;
    uint32_t blocks;
    if (!in.ReadU32(blocks) || !in.Fits(blocks, 1 + kZkvNameSize)) return false;
    obj.blocks.resize(blocks);
    for (auto& [blockId, blockName] : obj.blocks) {
        in.ReadU8(blockId);
        in.ReadName(blockName);
    }
    return true;
}

bool ReadCameraHeader(ZkvReader& in, ZkvObjectRecord& obj) {
    if (!in.ReadF64(obj.fov) || !in.ReadF64(obj.near) || !in.ReadF64(obj.far) || !in.ReadU8(obj.stereo) ||
        !in.ReadU8(obj.viewport) || !in.ReadF64(obj.separation) || !in.Skip(8))
        return false;
    if (!Finite({obj.fov, obj.near, obj.far, obj.separation})) return false;
    // Only the four viewports can own a camera.
    if (obj.viewport >= kViewportCount) obj.viewport = 0xff;
    return true;
}

bool ReadGeometry(ZkvReader& in, ZkvObjectRecord& obj) {
    if (!ReadTable(in, 3, obj.vertices) || !ReadTable(in, 3, obj.colours) || !ReadTable(in, 3, obj.normals) ||
        !ReadTable(in, 2, obj.texCoords) || !ReadTable(in, kZkvLineRefs, obj.lines) ||
        !ReadTable(in, kZkvTriangleWords, obj.triangles) || !in.Skip(4))
        return false;
    const size_t nv = obj.vertices.size() / 3, nc = obj.colours.size() / 3;
    const size_t nn = obj.normals.size() / 3, nt = obj.texCoords.size() / 2;
    for (size_t i = 0; i < obj.lines.size(); i += kZkvLineRefs)
        if (!AllBelow(&obj.lines[i], 2, nv) || !AllBelow(&obj.lines[i + 2], 2, nc)) return false;
    for (size_t i = 0; i < obj.triangles.size(); i += kZkvTriangleWords) {
        uint32_t* t = &obj.triangles[i];
        if (!AllBelow(t, 3, nv) || !AllBelow(t + 3, 3, nc) || !AllBelow(t + 6, 3, nn) || !AllBelow(t + 9, 3, nt))
            return false;
        if (t[12] > kMaxTextureNumber) t[12] = 0;
    }

    uint32_t n;
    if (!in.ReadU32(n) || !in.Fits(n, 17)) return false;
    obj.arcs.resize(n);
    for (ZkvArcRecord& a : obj.arcs) {
        in.ReadU32(a.centre);
        in.ReadU32(a.start);
        in.ReadU32(a.end);
        in.ReadU32(a.colour);
        in.ReadU8(a.plane);
        const uint32_t v[3] = {a.centre, a.start, a.end};
        if (!AllBelow(v, 3, nv) || a.colour >= nc) return false;
        if (a.plane > 2) a.plane = 2;
    }
    if (!in.ReadU32(n) || !in.Fits(n, 35)) return false;
    obj.texts.resize(n);
    for (ZkvTextRecord& t : obj.texts) {
        if (!in.ReadU32(t.insertion) || !in.ReadU32(t.colour) || !in.ReadU8(t.plane) ||
            !in.ReadU8(t.alignment) || !in.ReadU8(t.flip) || !in.ReadF64(t.height) || !in.ReadF64(t.angle) ||
            !ReadString(in, t.text) || !ReadString(in, t.style))
            return false;
        // A raw line break becomes the stored break, as the text is drawn, exported and written as
        // 4.0. Its length and layout are the model's range check's, once the model is built.
        if (!Finite({t.height, t.angle})) return false;
        t.text = StoredLineBreaks(t.text);
        if (t.insertion >= nv || t.colour >= nc) return false;
        if (t.plane > 2) t.plane = 2;
        if (t.alignment < 1 || t.alignment > 9) t.alignment = 1;
    }
    return true;
}

// One object chunk's body. Object 0 (the main drawing) must be a plain group.
bool ReadObject(ZkvReader in, bool first, ZkvObjectRecord& obj) {
    ZkvChunk header, placement, geometry;
    if (!in.ReadChunk(header) || header.id != kZkvObjectHeaderChunk) return false;
    ZkvReader head = in.Body(header);
    if (!head.ReadU32(obj.kind) || obj.kind > 1 || (first && obj.kind != 0)) return false;
    if (!ReadCommonHeader(head, obj)) return false;
    uint32_t counts[4] = {0, 0, 0, 0};  // line, triangle, arc and text attributes
    if (obj.kind == 0 ? !ReadGroupHeader(head, obj, counts) : !ReadCameraHeader(head, obj)) return false;

    if (!in.SeekTo(header.end) || !in.ReadChunk(placement) || placement.id != kZkvPlacementChunk) return false;
    ZkvReader place = in.Body(placement);
    if (!place.ReadF32(obj.alpha)) return false;
    for (double& p : obj.position)
        if (!place.ReadF64(p)) return false;
    for (double& r : obj.rotation)
        if (!place.ReadF64(r)) return false;
    const double* p = obj.position;
    const double* r = obj.rotation;
    if (!Finite({obj.alpha, p[0], p[1], p[2], r[0], r[1], r[2]})) return false;
    if (obj.kind == 1) return true;

    if (!place.ReadChunk(geometry) || geometry.id != kZkvGeometryChunk) return false;
    ZkvReader geo = place.Body(geometry);
    if (!ReadGeometry(geo, obj)) return false;
    // Attributes run parallel to their elements.
    return counts[0] == obj.lines.size() / kZkvLineRefs &&
           counts[1] == obj.triangles.size() / kZkvTriangleWords && counts[2] == obj.arcs.size() &&
           counts[3] == obj.texts.size();
}

// True when following one kind of link from any group never comes back to a group already on
// the walk: the links of a tree end at -1.
bool ChainsEnd(const std::vector<ZkvObjectRecord>& objects, int which) {
    const size_t n = objects.size() - 1;  // stored groups: objects 1 to N-1
    std::vector<uint8_t> state(n, 0);     // 0 not seen, 1 on the current walk, 2 known to end
    std::vector<size_t> walk;
    for (size_t start = 0; start < n; ++start) {
        walk.clear();
        int32_t at = static_cast<int32_t>(start);
        while (at >= 0 && state[static_cast<size_t>(at)] == 0) {
            state[static_cast<size_t>(at)] = 1;
            walk.push_back(static_cast<size_t>(at));
            at = objects[static_cast<size_t>(at) + 1].links[which];
        }
        if (at >= 0 && state[static_cast<size_t>(at)] == 1) return false;
        for (size_t w : walk) state[w] = 2;
    }
    return true;
}

bool LinksValid(const ZkvContent& content) {
    const int32_t stored = static_cast<int32_t>(content.objects.size()) - 1;
    auto inRange = [stored](int32_t link) { return link >= -1 && link < stored; };
    if (!inRange(content.firstRoot)) return false;
    for (size_t i = 0; i < content.objects.size(); ++i) {
        for (int32_t link : content.objects[i].links) {
            if (!inRange(link)) return false;
            if (i > 0 && link == static_cast<int32_t>(i) - 1) return false;  // a group linked to itself
        }
    }
    // previous, next and parent chains must end.
    return ChainsEnd(content.objects, 0) && ChainsEnd(content.objects, 1) && ChainsEnd(content.objects, 2);
}

bool ReadModel(ZkvReader in, ZkvContent& content) {
    ZkvChunk textures, object;
    if (!in.ReadChunk(textures) || textures.id != kZkvTextureListChunk) return false;
    ZkvReader list = in.Body(textures);
    uint32_t objectCount, textureCount;
    if (!list.ReadI32(content.firstRoot) || !list.ReadU32(objectCount) || !list.ReadU32(textureCount))
        return false;
    if (!list.Fits(textureCount, kZkvNameSize)) return false;
    for (uint32_t i = 0; i < textureCount; ++i) {
        wxString name;
        list.ReadName(name);
        // Textures lie beside the model: only the last component of a stored name counts.
        const size_t cut = name.find_last_of("/\\");
        content.textureNames.Add(cut == wxString::npos ? name : name.substr(cut + 1));
    }
    if (!in.SeekTo(textures.end)) return false;
    if (objectCount == 0 || !in.Fits(objectCount, kMinObjectSize)) return false;

    content.objects.resize(objectCount);
    for (uint32_t i = 0; i < objectCount; ++i) {
        if (!in.ReadChunk(object) || object.id != kZkvObjectChunk) return false;
        if (!ReadObject(in.Body(object), i == 0, content.objects[i])) return false;
        in.SeekTo(object.end);
    }
    return LinksValid(content);
}

void ReadViewport(ZkvReader& in, Viewport& v) {
    for (double& m : v.ViewMatrix) in.ReadF64(m);
    for (double& m : v.ProjectionMatrix) in.ReadF64(m);
    in.ReadF64(v.HalfHeight);
    in.ReadF64(v.GridStep);
    for (float& c : v.GridColour) in.ReadF32(c);
    in.Skip(4);  // the paper id again
    in.ReadF32(v.TripodScale);
    in.ReadF32(v.NormalSize);
    in.ReadF32(v.NearPlane);
    in.ReadF32(v.FarPlane);
    in.Skip(4);  // the stored index: a viewport's index is its place in the view
    in.ReadI32(v.RectX);
    in.ReadI32(v.RectY);
    in.ReadI32(v.RectWidth);
    in.ReadI32(v.RectHeight);
    in.ReadU8(v.ShowGrid);
    in.ReadU8(v.WorkingPlane);
    in.ReadU8(v.ShadeMode);
    in.ReadU8(v.ShowNormals);
    in.ReadU8(v.Lighting);
    in.ReadU8(v.ShowLinks);
    in.Skip(2);
}

bool ReadView(ZkvReader in, ZkvViewSettings& view) {
    if (in.Left() < kViewChunkSize - kZkvFrameSize) return false;
    for (float& c : view.background) in.ReadF32(c);
    in.ReadU32(view.visibility);
    in.ReadF32(view.cameraScale);
    for (double& o : view.originOffset) in.ReadF64(o);
    for (double& p : view.printWindow) in.ReadF64(p);
    in.ReadU32(view.unitIndex);
    in.ReadU32(view.paperId);
    for (double& s : view.printScale) in.ReadF64(s);
    in.ReadU32(view.printPage);
    in.ReadU32(view.pageCount);
    in.ReadU8(view.singleViewport);
    in.ReadU8(view.activeViewport);
    if (view.activeViewport >= kViewportCount) view.activeViewport = 0;
    if (static_cast<int32_t>(view.pageCount) < 1) view.pageCount = 1;
    if (view.pageCount > 100) view.pageCount = 100;
    for (int i = 0; i < kViewportCount; ++i) {
        Viewport& v = view.viewports[static_cast<size_t>(i)];
        ReadViewport(in, v);
        v.ViewportIndex = i;
        v.ViewCamera = nullptr;
    }
    return true;
}

}  // namespace

int ZkvFile::ParseBinary(const std::vector<uint8_t>& bytes, ZkvContent& content) {
    ZkvReader file(bytes);
    char magic[4];
    float version;
    if (!file.ReadBytes(magic, 4) || std::memcmp(magic, "ZKV1", 4) != 0) return kNotZkv;
    if (!file.ReadF32(version)) return kDamaged;
    if (version != 5.0f) return kBadVersion;

    ZkvContent read;
    int models = 0;
    while (file.Left() > 0) {
        ZkvChunk chunk;
        if (!file.ReadChunk(chunk)) return kDamaged;
        if (chunk.id == kZkvModelChunk) {
            if (++models > 1 || !ReadModel(file.Body(chunk), read)) return kDamaged;
        } else if (chunk.id == kZkvViewChunk) {
            if (!ReadView(file.Body(chunk), read.view)) return kDamaged;
            read.hasView = true;
        }
        file.SeekTo(chunk.end);
    }
    if (models != 1) return kDamaged;
    content = std::move(read);
    return kRead;
}

int ZkvFile::ReadBinaryFile(const wxString& path, ZkvContent& content) {
    std::vector<uint8_t> bytes;
    if (!ZkvReadFile(path, bytes)) return kCannotOpen;
    return ParseBinary(bytes, content);
}
