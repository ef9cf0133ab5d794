// Reading 3DS: the chunk tree of a file image walked into materials and meshes. Every chunk must
// lie inside its parent and every count must fit the bytes of its chunk, so a damaged file is
// refused whole at the byte where it went wrong instead of being read past or walked forever.
#include <cmath>

#include <wx/intl.h>

#include "files/loader_3ds.h"
#include "model/zkv_chunks.h"

namespace {

constexpr size_t kHeaderSize = 6;     // the id and the length, which counts the header itself
constexpr size_t kMinColourSize = 15;  // header, a colour sub-chunk header, three bytes
constexpr size_t kMaxNameLength = 254;
// Texture maps and face lists are walked by their own rules again; no writer nests them deeply,
// and a file that does must not run the stack out.
constexpr int kMaxDepth = 16;

struct Chunk {
    uint16_t id = 0;
    size_t start = 0;
    size_t end = 0;
};

unsigned long long At(size_t pos) { return static_cast<unsigned long long>(pos); }

class Walker {
public:
    Walker(const std::vector<uint8_t>& bytes, Loader3dsContent& content, const ReadProgress& progress)
        : bytes_(bytes), content_(content), progress_(progress) {}

    bool ReadFile() {
        if (!Loader3ds::IsMainChunk(bytes_)) {
            refusal = _("not a 3DS file");
            return false;
        }
        ZkvReader file(bytes_);
        Chunk main;
        if (!ReadChunkHeader(file, main)) return false;
        ZkvReader body = Body(file, main);
        Chunk c;
        while (body.Left() > 0) {
            if (!ReadChunkHeader(body, c)) return false;
            if (c.id == k3dsEditor && !ReadEditor(Body(body, c))) return false;
        }
        return true;
    }

    wxString refusal;

private:
    // The header of the next child inside in, whose position then lies behind the child.
    bool ReadChunkHeader(ZkvReader& in, Chunk& c) {
        const size_t at = in.Pos();
        uint16_t id = 0;
        uint32_t length = 0;
        if (!in.ReadU16(id) || !in.ReadU32(length))
            return Fail(wxString::Format(_("byte %llu: chunk header cut short"), At(at)));
        if (length < kHeaderSize)
            return Fail(wxString::Format(_("byte %llu: chunk shorter than its header"), At(at)));
        if (length > in.End() - at)
            return Fail(wxString::Format(_("byte %llu: chunk runs past its parent"), At(at)));
        c.id = id;
        c.start = at;
        c.end = at + length;
        in.SeekTo(c.end);
        return true;
    }

    static ZkvReader Body(const ZkvReader& parent, const Chunk& c) { return parent.Slice(c.start + kHeaderSize, c.end); }

    bool Fail(const wxString& why) {
        refusal = why;
        return false;
    }

    bool Deep(int depth, const Chunk& c) {
        if (depth <= kMaxDepth) return false;
        Fail(wxString::Format(_("byte %llu: chunks nested too deep"), At(c.start)));
        return true;
    }

    // Bytes up to a zero or the end of in, the zero read too; the first 254 make the name.
    static wxString Name(ZkvReader& in) {
        wxString name;
        uint8_t b = 0;
        while (in.ReadU8(b) && b != 0)
            if (name.length() < kMaxNameLength) name += wxUniChar(static_cast<unsigned>(b));
        return name;
    }

    bool Progress(const ZkvReader& in) {
        if (!progress_ || bytes_.empty()) return true;
        const int percent = static_cast<int>(static_cast<unsigned long long>(in.Pos()) * 100 / bytes_.size());
        if (percent == percent_) return true;
        percent_ = percent;
        if (progress_(percent)) return true;
        refusal.clear();
        return false;
    }

    bool ReadEditor(ZkvReader in) {
        Chunk c;
        while (in.Left() > 0) {
            if (!ReadChunkHeader(in, c)) return false;
            if (c.id == k3dsObject) {
                if (!ReadObject(Body(in, c))) return false;
            } else if (c.id == k3dsMaterial) {
                content_.materials.emplace_back();
                if (!ReadMaterial(Body(in, c), c, 0)) return false;
            } else {
                continue;
            }
            if (!Progress(in)) return false;
        }
        return true;
    }

    bool ReadMaterial(ZkvReader in, const Chunk& self, int depth) {
        if (Deep(depth, self)) return false;
        Loader3dsMaterial& m = content_.materials.back();
        Chunk c;
        while (in.Left() > 0) {
            if (!ReadChunkHeader(in, c)) return false;
            ZkvReader body = Body(in, c);
            switch (c.id) {
                case k3dsMaterialName:
                    m.name = Name(body);
                    break;
                case k3dsMapFile:
                    m.mapFile = Name(body);
                    break;
                case k3dsTextureMap:
                    if (!ReadMaterial(body, c, depth + 1)) return false;
                    break;
                case k3dsDiffuse: {
                    if (c.end - c.start < kMinColourSize)
                        return Fail(wxString::Format(_("byte %llu: colour chunk too short"), At(c.start)));
                    uint8_t rgb[3];
                    body.Skip(kHeaderSize);
                    body.ReadBytes(rgb, 3);
                    for (int k = 0; k < 3; ++k) m.diffuse[k] = static_cast<float>(rgb[k] / 255.0);
                    break;
                }
                default:
                    break;
            }
        }
        return true;
    }

    bool ReadObject(ZkvReader in) {
        Name(in);  // not carried into the model
        Chunk c;
        while (in.Left() > 0) {
            if (!ReadChunkHeader(in, c)) return false;
            if (c.id != k3dsMesh) continue;
            content_.meshes.emplace_back();
            if (!ReadMesh(Body(in, c), c, content_.meshes.back(), 0)) return false;
            DropBadFaces(content_.meshes.back());
        }
        return true;
    }

    // A count and that many records of recordSize bytes must fit the chunk.
    bool Count(ZkvReader& in, const Chunk& c, size_t recordSize, uint16_t& n) {
        if (in.ReadU16(n) && in.Fits(n, recordSize)) return true;
        return Fail(wxString::Format(_("byte %llu: count runs past its chunk"), At(c.start)));
    }

    bool Finite(ZkvReader& in, float& v, const wxString& reason) {
        const size_t at = in.Pos();
        in.ReadF32(v);
        if (std::isfinite(v)) return true;
        return Fail(wxString::Format(reason, At(at)));
    }

    bool ReadMesh(ZkvReader in, const Chunk& self, Loader3dsMesh& mesh, int depth) {
        if (Deep(depth, self)) return false;
        Chunk c;
        uint16_t n = 0;
        while (in.Left() > 0) {
            if (!ReadChunkHeader(in, c)) return false;
            ZkvReader body = Body(in, c);
            switch (c.id) {
                case k3dsVertexList:
                    if (!Count(body, c, 12, n)) return false;
                    mesh.vertices.assign(n, {});
                    for (auto& v : mesh.vertices)
                        for (float& x : v)
                            if (!Finite(body, x, _("byte %llu: coordinate not a finite number"))) return false;
                    break;
                case k3dsFaceList:
                    if (!Count(body, c, 8, n)) return false;
                    mesh.indices.resize(static_cast<size_t>(n) * 3);
                    for (size_t f = 0; f < n; ++f) {
                        uint16_t flags = 0;
                        body.ReadU16(mesh.indices[3 * f]);
                        body.ReadU16(mesh.indices[3 * f + 1]);
                        body.ReadU16(mesh.indices[3 * f + 2]);
                        body.ReadU16(flags);
                    }
                    // The material and smoothing groups of the faces follow them inside the list.
                    if (!ReadMesh(body, c, mesh, depth + 1)) return false;
                    break;
                case k3dsFaceMaterial: {
                    const wxString name = Name(body);
                    mesh.material = 0;
                    for (size_t i = 0; i < content_.materials.size(); ++i)
                        if (content_.materials[i].name == name) mesh.material = static_cast<int32_t>(i + 1);
                    break;
                }
                case k3dsTexCoords:
                    if (!Count(body, c, 8, n)) return false;
                    mesh.texCoords.assign(n, {});
                    for (auto& uv : mesh.texCoords)
                        for (float& x : uv)
                            if (!Finite(body, x, _("byte %llu: texture coordinate not a finite number")))
                                return false;
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    // Faces with a corner past the vertex list are left out and counted.
    void DropBadFaces(Loader3dsMesh& mesh) {
        const size_t count = mesh.vertices.size();
        size_t kept = 0;
        for (size_t f = 0; f + 2 < mesh.indices.size(); f += 3) {
            const uint16_t* face = &mesh.indices[f];
            if (face[0] >= count || face[1] >= count || face[2] >= count) {
                ++content_.skippedFaces;
                continue;
            }
            for (int k = 0; k < 3; ++k) mesh.indices[kept++] = face[k];
        }
        mesh.indices.resize(kept);
    }

    const std::vector<uint8_t>& bytes_;
    Loader3dsContent& content_;
    const ReadProgress& progress_;
    int percent_ = -1;
};

}  // namespace

bool Loader3ds::IsMainChunk(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 2 && (bytes[0] | bytes[1] << 8) == k3dsMain;
}

bool Loader3ds::Parse(const std::vector<uint8_t>& bytes, Loader3dsContent& content, wxString& refusal,
                      const ReadProgress& progress) {
    Loader3dsContent read;
    Walker walker(bytes, read, progress);
    if (!walker.ReadFile()) {
        refusal = walker.refusal;
        return false;
    }
    content = std::move(read);
    return true;
}
