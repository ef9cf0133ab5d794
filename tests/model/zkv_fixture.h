// Hand-assembled model files for the readers' tests: small files laid out as the native format
// lays them out, with the positions of the fields that the hostile cases damage, and a
// temporary data directory to put them in.
#pragma once

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "model/data_dir.h"

// Little-endian bytes with chunk frames whose lengths are patched when the chunk is closed.
class ZkvBytes {
public:
    std::vector<uint8_t> data;

    size_t Size() const { return data.size(); }
    void U8(uint8_t v) { data.push_back(v); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        U32(u);
    }
    void F64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        U32(static_cast<uint32_t>(u));
        U32(static_cast<uint32_t>(u >> 32));
    }
    void Zeros(size_t n) { data.insert(data.end(), n, 0); }
    // A 64-byte name field from bytes taken as they are (the tests pass ISO-8859-1 bytes).
    void Name(const std::string& bytes) {
        for (size_t i = 0; i < 64; ++i) U8(i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0);
    }
    // Opens a chunk: writes its id and a placeholder length; returns the chunk's start.
    size_t Begin(uint32_t id) {
        const size_t at = Size();
        U32(id);
        U32(0);
        return at;
    }
    void End(size_t start) { PutU32(start + 4, static_cast<uint32_t>(Size() - start)); }
    void PutU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

// One group object: the tables of its geometry chunk and the snap flags of its lines.
struct FixtureGroup {
    uint32_t id = 0;
    std::string name;
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::array<float, 3>> colours;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<std::array<uint32_t, 4>> lines;        // vertex 1, vertex 2, colour 1, colour 2
    std::vector<uint32_t> snapFlags;                    // per line; missing entries are 0
    std::vector<std::array<uint32_t, 13>> triangles;    // 3 vertices, colours, normals, uvs, texture
};

// One camera object as the writer lays it out.
struct FixtureCamera {
    uint32_t id = 300;
    uint32_t drawFlags = 15;
    std::string name = "Cam";
    int32_t links[4] = {-1, -1, -1, -1};  // previous, next, parent, first child
    double fov = 45, nearDist = 1, farDist = 1000;
    uint8_t stereo = 0;
    uint8_t viewport = 0xff;
    double separation = 1;
    float alpha = 1;
    double position[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};
};

// Positions (from the file's first byte) of fields in a written group object.
struct FixtureMarks {
    size_t object = 0;         // the object chunk's id
    size_t header = 0;         // the header chunk's id
    size_t lineAttrCount = 0;
    size_t placement = 0;
    size_t geometry = 0;
    size_t vertexCount = 0;
    size_t lineCount = 0;
    size_t lines = 0;          // the first line's first vertex position
    size_t end = 0;            // one past the object chunk
};

// A model file: header, model chunk with an empty texture list and the objects, a view chunk.
class ZkvFixture {
public:
    ZkvFixture() {
        for (char c : std::string("ZKV1")) out_.U8(static_cast<uint8_t>(c));
        out_.F32(5.0f);
        model_ = out_.Begin(0x10000);
        const size_t textures = out_.Begin(0x11000);
        out_.I32(-1);              // first root
        objectCountAt_ = out_.Size();
        out_.U32(0);               // object count, patched as objects are added
        out_.U32(0);               // texture names
        out_.End(textures);
    }

    FixtureMarks AddGroup(const FixtureGroup& g) {
        FixtureMarks m;
        m.object = out_.Begin(0x12000);
        m.header = out_.Begin(0x12100);
        out_.U32(0);  // kind
        out_.U32(g.id);
        out_.U32(15);
        out_.Name(g.name);
        out_.Zeros(8);
        for (int i = 0; i < 4; ++i) out_.I32(-1);
        uint32_t snaps = 0;
        for (uint32_t f : g.snapFlags) snaps += f != 0;
        out_.U32(snaps);
        m.lineAttrCount = out_.Size();
        out_.U32(static_cast<uint32_t>(g.lines.size()));
        out_.U32(static_cast<uint32_t>(g.triangles.size()));
        out_.U32(0);
        out_.U32(0);
        out_.U32(0);
        for (size_t i = 0; i < g.lines.size(); ++i) {
            out_.U32(i < g.snapFlags.size() ? g.snapFlags[i] : 0);
            out_.U32(0);
        }
        for (size_t i = 0; i < g.triangles.size(); ++i) out_.U32(0);
        out_.U32(0);  // named blocks
        out_.End(m.header);
        m.placement = out_.Begin(0x12200);
        out_.F32(1.0f);
        for (int i = 0; i < 6; ++i) out_.F64(0);
        m.geometry = out_.Begin(0x12240);
        m.vertexCount = out_.Size();
        out_.U32(static_cast<uint32_t>(g.vertices.size()));
        for (const auto& v : g.vertices)
            for (double c : v) out_.F64(c);
        out_.U32(static_cast<uint32_t>(g.colours.size()));
        for (const auto& c : g.colours)
            for (float f : c) out_.F32(f);
        out_.U32(static_cast<uint32_t>(g.normals.size()));
        for (const auto& n : g.normals)
            for (float f : n) out_.F32(f);
        out_.U32(static_cast<uint32_t>(g.texCoords.size()));
        for (const auto& t : g.texCoords)
            for (float f : t) out_.F32(f);
        m.lineCount = out_.Size();
        out_.U32(static_cast<uint32_t>(g.lines.size()));
        m.lines = out_.Size();
        for (const auto& l : g.lines)
            for (uint32_t p : l) out_.U32(p);
        out_.U32(static_cast<uint32_t>(g.triangles.size()));
        for (const auto& t : g.triangles)
            for (uint32_t p : t) out_.U32(p);
        out_.U32(0);  // reserved
        out_.U32(0);  // arcs
        out_.U32(0);  // texts
        out_.End(m.geometry);
        out_.End(m.placement);
        out_.End(m.object);
        m.end = out_.Size();
        CountObject();
        return m;
    }

    // Writes a camera object; returns the position right after its kind word, where the record
    // reader starts.
    size_t AddCamera(const FixtureCamera& c) {
        const size_t object = out_.Begin(0x12000);
        const size_t header = out_.Begin(0x12100);
        out_.U32(1);
        const size_t afterKind = out_.Size();
        out_.U32(c.id);
        out_.U32(c.drawFlags);
        out_.Name(c.name);
        out_.Zeros(8);
        for (int32_t l : c.links) out_.I32(l);
        out_.F64(c.fov);
        out_.F64(c.nearDist);
        out_.F64(c.farDist);
        out_.U8(c.stereo);
        out_.U8(c.viewport);
        out_.F64(c.separation);
        out_.Zeros(8);
        out_.End(header);
        const size_t placement = out_.Begin(0x12200);
        out_.F32(c.alpha);
        for (double p : c.position) out_.F64(p);
        for (double r : c.rotation) out_.F64(r);
        out_.End(placement);
        out_.End(object);
        CountObject();
        return afterKind;
    }

    // Closes the model chunk and adds a view chunk; the fixture's bytes are then complete.
    std::vector<uint8_t> Finish() {
        out_.End(model_);
        const size_t view = out_.Begin(0x20000);
        out_.Zeros(16);
        out_.End(view);
        return out_.data;
    }

private:
    void CountObject() { out_.PutU32(objectCountAt_, ++objects_); }

    ZkvBytes out_;
    size_t model_ = 0;
    size_t objectCountAt_ = 0;
    uint32_t objects_ = 0;
};

inline void PatchU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void WriteBytes(const wxString& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(std::string(path.utf8_str()), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh directory that serves as the data directory while the object lives:
// <tmp>/marbolt-XXXXXX/data, so that a file can also be put beside it.
class TempDataDir {
public:
    TempDataDir() : previous_(DataDir::Get()) {
        char tmpl[] = "/tmp/marbolt-XXXXXX";
        root_ = wxString(mkdtemp(tmpl));
        wxFileName::Mkdir(Path(), 0700);
        DataDir::Set(Path());
    }
    ~TempDataDir() {
        DataDir::Set(previous_);
        wxFileName::Rmdir(root_, wxPATH_RMDIR_RECURSIVE);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    wxString Path() const { return root_ + "/data"; }
    wxString Root() const { return root_; }
    // Writes a file into the data directory and returns its path.
    wxString Put(const wxString& name, const std::vector<uint8_t>& bytes) const {
        const wxString path = Path() + "/" + name;
        WriteBytes(path, bytes);
        return path;
    }

private:
    wxString previous_;
    wxString root_;
};
