// Writing the native binary model format: the file image is built in memory with its chunk
// lengths patched as each chunk closes, then written through a temporary file.
#include <cstring>
#include <functional>
#include <utility>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "files/zkv_file.h"
#include "model/camera.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/zkv_chunks.h"

namespace {

// Little-endian output with chunk lengths patched as each chunk closes. With a sink the bytes
// go out in blocks, so a large model never sits in memory twice; a length whose place has
// already gone out is patched at the end (Finish).
class ByteWriter {
public:
    using Sink = std::function<bool(const uint8_t* data, size_t size)>;
    using Patcher = std::function<bool(size_t at, uint32_t value)>;

    // With a sink, Put flushes only once the buffer reaches kBlock (1 << 22 = 4194304 bytes), so
    // the last Put may run past it. The reserve leaves a quarter block of room for that. Without a
    // sink, everything stays in out.
    explicit ByteWriter(std::vector<uint8_t>& out, Sink sink = nullptr) : out_(out), sink_(std::move(sink)) {
        if (sink_) out_.reserve(kBlock + kBlock / 4);
    }

    void U8(uint8_t v) { Put(&v, 1); }
    // Least significant byte first: 0x11223344 is written as 44 33 22 11.
    void U32(uint32_t v) {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
        Put(b, 4);
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // The float's bit pattern is copied rather than converted, so the value reads back bit for
    // bit.
    void F32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        U32(u);
    }
    void F64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        // The low word goes first, then the high word, which together give the double's eight
        // bytes in little-endian order.
        U32(static_cast<uint32_t>(u));
        U32(static_cast<uint32_t>(u >> 32));
    }
    void Bytes(const void* p, size_t n) { Put(static_cast<const uint8_t*>(p), n); }
    void Zeros(size_t n) {
        for (size_t i = 0; i < n; ++i) U8(0);
    }
    // A fixed 64-byte name: its first 64 bytes, the rest zero.
    void Name(const wxString& name) {
        // ZkvLatin1Bytes turns characters above 0xFF into '?'. A longer name is cut at
        // kZkvNameSize bytes and a shorter one is padded with zeros.
        std::vector<uint8_t> b = ZkvLatin1Bytes(name);
        b.resize(kZkvNameSize, 0);
        Bytes(b.data(), kZkvNameSize);
    }
    // A counted string: the byte count, then the bytes.
    void String(const wxString& s) {
        const std::vector<uint8_t> b = ZkvLatin1Bytes(s);
        U32(static_cast<uint32_t>(b.size()));
        Bytes(b.data(), b.size());
    }
    // Opens a chunk with a placeholder length; End patches it with the chunk's size.
    size_t Begin(uint32_t id) {
        // A chunk is a 4-byte id, a 4-byte length, then the body. The returned offset is counted
        // from the start of the file, so it stays valid after a flush.
        const size_t at = Size();
        U32(id);
        U32(0);
        return at;
    }
    // The stored length covers the whole chunk, including its own 8 bytes of id and length: a
    // chunk with a 12-byte body gets 20.
    void End(size_t start) { Patch(start + 4, static_cast<uint32_t>(Size() - start)); }
    void Patch(size_t at, uint32_t v) {
        // A place before sent_ has already gone, wholly or partly, to the sink, so its value is
        // queued for Finish. Otherwise all four bytes are still in out_, at the offset shifted
        // back by sent_.
        if (at < sent_) {
            late_.emplace_back(at, v);
            return;
        }
        for (int i = 0; i < 4; ++i) out_[at - sent_ + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    // Bytes written so far, counted from the start of the file.
    size_t Size() const { return sent_ + out_.size(); }

    // Sends what is left and applies the late patches; false when any write failed.
    bool Finish(const Patcher& patch) {
        // Flushing first means every late patch refers to bytes that are already in the file. Once
        // any write fails, ok_ stays false and the remaining patches are skipped by the
        // short-circuit.
        Flush();
        for (const auto& [at, v] : late_) ok_ = ok_ && patch(at, v);
        return ok_;
    }

private:
    static constexpr size_t kBlock = 1 << 22;

    void Put(const uint8_t* p, size_t n) {
        out_.insert(out_.end(), p, p + n);
        // Without a sink nothing is ever flushed, so out holds the complete image.
        if (sink_ && out_.size() >= kBlock) Flush();
    }
    void Flush() {
        if (!sink_) return;
        // A failed write is remembered, but the block is still counted as sent and cleared. Later
        // offsets stay consistent, and the failure is reported by Finish.
        ok_ = ok_ && sink_(out_.data(), out_.size());
        sent_ += out_.size();
        out_.clear();
    }

    std::vector<uint8_t>& out_;
    Sink sink_;
    size_t sent_ = 0;  // bytes already handed to the sink
    std::vector<std::pair<size_t, uint32_t>> late_;
    bool ok_ = true;
};

// A missing link is written as -1, and any other as the group's index field.
int32_t LinkIndex(const Group* g) { return g != nullptr ? g->index : -1; }

// The main drawing is written with withLinks false, so all four of its links are -1.
void WriteCommonHeader(ByteWriter& w, const Group& g, uint32_t kind, bool withLinks) {
    w.U32(kind);
    w.U32(static_cast<uint32_t>(g.id));
    w.U32(static_cast<uint32_t>(g.drawFlags));
    w.Name(g.name);
    w.U32(0);
    w.U32(0);
    w.I32(withLinks ? LinkIndex(g.prev) : -1);
    w.I32(withLinks ? LinkIndex(g.next) : -1);
    w.I32(withLinks ? LinkIndex(g.parent) : -1);
    w.I32(withLinks ? LinkIndex(g.firstChild) : -1);
}

// Marks the element's four block ids, so WriteGroupHeader lists a name for each of them.
void WriteBlockIds(ByteWriter& w, const uint8_t ids[4], bool used[256]) {
    w.Bytes(ids, 4);
    for (int k = 0; k < 4; ++k) used[ids[k]] = true;
}

void WriteGroupHeader(ByteWriter& w, const Group& g) {
    w.U32(static_cast<uint32_t>(g.snapLines.GetCount()));
    w.U32(static_cast<uint32_t>(g.lineAttrs.GetCount()));
    w.U32(static_cast<uint32_t>(g.triangleAttrs.GetCount()));
    w.U32(0);
    w.U32(static_cast<uint32_t>(g.arcAttrs.GetCount()));
    w.U32(static_cast<uint32_t>(g.textAttrs.GetCount()));
    // Indexed by the id byte, so 256 entries cover every possible id.
    bool used[256] = {};
    for (const LineAttr& a : g.lineAttrs) {
        w.U32(static_cast<uint32_t>(a.snap));
        WriteBlockIds(w, a.blockIds, used);
    }
    for (const ElemAttrArray* table : {&g.triangleAttrs, &g.arcAttrs, &g.textAttrs})
        for (const ElemAttr& a : *table) WriteBlockIds(w, a.blockIds, used);
    // Only blocks that some element carries are listed; the count is patched once known.
    const size_t countAt = w.Size();
    w.U32(0);
    uint32_t count = 0;
    // Id 0 is never listed, even when an element carries it.
    for (int id = 1; id < 256; ++id) {
        if (!used[id]) continue;
        w.U8(static_cast<uint8_t>(id));
        w.Name(g.BlockName(id));
        ++count;
    }
    // This works even when the count's place has already gone to the sink, since Patch then defers
    // it to Finish.
    w.Patch(countAt, count);
}

void WriteCameraHeader(ByteWriter& w, const Camera& c) {
    w.F64(c.fov);
    w.F64(c.near);
    w.F64(c.far);
    w.U8(c.stereo);
    w.U8(c.GetViewportIndex());
    w.F64(c.separation);
    w.Zeros(8);
}

// A negative index becomes a large unsigned value: -1 is written as 0xFFFFFFFF.
uint32_t Ref(int32_t index) { return static_cast<uint32_t>(index); }

void WriteGeometry(ByteWriter& w, Group& g) {
    // Runs before the chunk, since each element below is written through the index fields of the
    // records it refers to.
    g.Renumber(15);
    const size_t at = w.Begin(kZkvGeometryChunk);
    w.U32(static_cast<uint32_t>(g.iv.GetCount()));
    for (const Vertex& v : g.iv) {
        w.F64(v.x);
        w.F64(v.y);
        w.F64(v.z);
    }
    w.U32(static_cast<uint32_t>(g.colours.GetCount()));
    for (const Colour& c : g.colours) {
        w.F32(c.r);
        w.F32(c.g);
        w.F32(c.b);
    }
    w.U32(static_cast<uint32_t>(g.normals.GetCount()));
    for (const Normal& n : g.normals) {
        w.F32(n.x);
        w.F32(n.y);
        w.F32(n.z);
    }
    w.U32(static_cast<uint32_t>(g.texCoords.GetCount()));
    for (const TexCoord& t : g.texCoords) {
        w.F32(t.u);
        w.F32(t.v);
    }
    w.U32(static_cast<uint32_t>(g.lines.GetCount()));
    for (const Line& l : g.lines) {
        // Each line is written as four indices: its two vertices, then its two colours.
        w.U32(Ref(l.v1->index));
        w.U32(Ref(l.v2->index));
        w.U32(Ref(l.c1->index));
        w.U32(Ref(l.c2->index));
    }
    w.U32(static_cast<uint32_t>(g.triangles.GetCount()));
    for (const Triangle& t : g.triangles) {
        // Words 0–2 hold the vertices, 3–5 the colours, 6–8 the normals, 9–11 the texture
        // coordinates, and word 12 the texture number.
        uint32_t words[kZkvTriangleWords];
        for (int k = 0; k < 3; ++k) {
            words[k] = Ref(t.v[k]->index);
            words[3 + k] = Ref(t.c[k]->index);
            words[6 + k] = Ref(t.n[k]->index);
            words[9 + k] = Ref(t.t[k]->index);
        }
        words[12] = static_cast<uint32_t>(t.texture);
        for (uint32_t word : words) w.U32(word);
    }
    w.U32(0);
    w.U32(static_cast<uint32_t>(g.arcs.GetCount()));
    for (const Arc& a : g.arcs) {
        w.U32(Ref(a.centre->index));
        w.U32(Ref(a.start->index));
        w.U32(Ref(a.end->index));
        w.U32(Ref(a.colour->index));
        w.U8(static_cast<uint8_t>(a.plane));
    }
    w.U32(static_cast<uint32_t>(g.texts.GetCount()));
    for (const CadText& t : g.texts) {
        w.U32(Ref(t.insertion->index));
        w.U32(Ref(t.colour->index));
        w.U8(static_cast<uint8_t>(t.plane));
        w.U8(static_cast<uint8_t>(t.alignment));
        w.U8(static_cast<uint8_t>(t.flip));
        w.F64(t.height);
        w.F64(t.angle);
        w.String(t.text);
        w.String(t.style);
    }
    w.End(at);
}

void WriteObject(ByteWriter& w, Group& g, bool isMainDrawing) {
    const size_t object = w.Begin(kZkvObjectChunk);
    const size_t header = w.Begin(kZkvObjectHeaderChunk);
    // A group is written as a camera only when it is not the main drawing, has type 1 and really
    // is a Camera. Any other group gets the group header and the geometry.
    const Camera* camera = g.type == 1 && !isMainDrawing ? dynamic_cast<const Camera*>(&g) : nullptr;
    // The kind follows the record that is written, so the file always reads back.
    WriteCommonHeader(w, g, camera != nullptr ? 1 : 0, !isMainDrawing);
    if (camera != nullptr)
        WriteCameraHeader(w, *camera);
    else
        WriteGroupHeader(w, g);
    w.End(header);
    // For a group, the placement chunk encloses the geometry chunk; a camera's placement holds
    // only alpha, position and rotation.
    const size_t placement = w.Begin(kZkvPlacementChunk);
    w.F32(g.alpha);
    for (double p : g.position) w.F64(p);
    for (double r : g.rotation) w.F64(r);
    if (camera == nullptr) WriteGeometry(w, g);
    w.End(placement);
    w.End(object);
}

// The paper id comes from the view settings, not from the viewport, so every viewport record
// carries the same one.
void WriteViewport(ByteWriter& w, const Viewport& v, uint32_t paperId) {
    for (double m : v.ViewMatrix) w.F64(m);
    for (double m : v.ProjectionMatrix) w.F64(m);
    w.F64(v.HalfHeight);
    w.F64(v.GridStep);
    for (float c : v.GridColour) w.F32(c);
    w.U32(paperId);
    w.F32(v.TripodScale);
    w.F32(v.NormalSize);
    w.F32(v.NearPlane);
    w.F32(v.FarPlane);
    w.I32(v.ViewportIndex);
    w.I32(v.RectX);
    w.I32(v.RectY);
    w.I32(v.RectWidth);
    w.I32(v.RectHeight);
    w.U8(v.ShowGrid);
    w.U8(v.WorkingPlane);
    w.U8(v.ShadeMode);
    w.U8(v.ShowNormals);
    w.U8(v.Lighting);
    w.U8(v.ShowLinks);
    w.Zeros(2);
}

void WriteView(ByteWriter& w, const ZkvViewSettings& view) {
    const size_t at = w.Begin(kZkvViewChunk);
    for (float c : view.background) w.F32(c);
    w.U32(view.visibility);
    w.F32(view.cameraScale);
    for (double o : view.originOffset) w.F64(o);
    for (double p : view.printWindow) w.F64(p);
    w.U32(view.unitIndex);
    w.U32(view.paperId);
    for (double s : view.printScale) w.F64(s);
    w.U32(view.printPage);
    w.U32(view.pageCount);
    w.U8(view.singleViewport);
    w.U8(view.activeViewport);
    for (const Viewport& v : view.viewports) WriteViewport(w, v, view.paperId);
    w.End(at);
}

}  // namespace

// Each iterated element gives one byte: values up to 0xFF as themselves, any larger value as '?'.
// For example, "é€" gives E9 3F.
std::vector<uint8_t> ZkvLatin1Bytes(const wxString& text) {
    std::vector<uint8_t> out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar::value_type c = (*it).GetValue();
        out.push_back(c <= 0xff ? static_cast<uint8_t>(c) : static_cast<uint8_t>('?'));
    }
    return out;
}

namespace {

void WriteFile(ByteWriter& w, Group& mainDrawing, GroupStore& store, const wxArrayString& textureFiles,
               const ZkvViewSettings& view) {
    // The store is renumbered first, so the link indices written in the headers and the texture
    // list are current.
    store.Renumber();
    // Four magic bytes, then the format version as a float.
    w.Bytes("ZKV1", 4);
    w.F32(5.0f);

    const size_t model = w.Begin(kZkvModelChunk);
    const size_t textures = w.Begin(kZkvTextureListChunk);
    w.I32(LinkIndex(store.FirstRoot()));
    // The count includes the main drawing, which is written first.
    w.U32(static_cast<uint32_t>(store.GetCount() + 1));
    w.U32(static_cast<uint32_t>(textureFiles.GetCount()));
    // Only the file names are stored, without their directories.
    for (const wxString& path : textureFiles) w.Name(wxFileName(path).GetFullName());
    w.End(textures);
    WriteObject(w, mainDrawing, true);
    // The stored groups follow the main drawing, in the store's order.
    for (int i = 0; i < store.GetCount(); ++i) WriteObject(w, *store.Item(i), false);
    w.End(model);

    // The view chunk follows the model chunk at the top level, not inside it.
    WriteView(w, view);
}

}  // namespace

void ZkvFile::WriteBinary(std::vector<uint8_t>& out, Group& mainDrawing, GroupStore& store,
                          const wxArrayString& textureFiles, const ZkvViewSettings& view) {
    // Without a sink every patch lands in place in out, so Finish is not needed.
    out.clear();
    ByteWriter w(out);
    WriteFile(w, mainDrawing, store, textureFiles, view);
}

bool ZkvFile::SaveBinary(const wxString& path, Group& mainDrawing, GroupStore& store,
                         const wxArrayString& textureFiles, const ZkvViewSettings& view) {
    wxLogNull quiet;  // the caller reports the failure in its own words
    // wxTempFile writes to a temporary file, and the target path is replaced only on Commit. A
    // failed save therefore leaves any existing file untouched.
    wxTempFile file;
    if (!file.Open(path)) return false;
    std::vector<uint8_t> block;
    // A zero-size block counts as written, because Finish flushes even when nothing is left.
    ByteWriter w(block, [&file](const uint8_t* data, size_t size) { return size == 0 || file.Write(data, size); });
    WriteFile(w, mainDrawing, store, textureFiles, view);
    const bool written = w.Finish([&file](size_t at, uint32_t v) {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
        // Seeks to the absolute offset and overwrites the placeholder that is already in the
        // temporary file.
        return file.Seek(static_cast<wxFileOffset>(at)) == static_cast<wxFileOffset>(at) && file.Write(b, 4);
    });
    if (!written) {
        file.Discard();
        return false;
    }
    // The save succeeds only if moving the temporary file into place succeeds.
    return file.Commit();
}
