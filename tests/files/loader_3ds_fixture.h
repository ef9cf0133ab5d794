// Small 3DS files put together chunk by chunk for the reader's tests, a document to insert them
// into, and a handler that keeps the history lines sent to it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "document/frame_events.h"
#include "files/loader_3ds.h"
#include "model/zkv_chunks.h"
#include "zkv_test_model.h"

using Bytes = std::vector<uint8_t>;

inline void Append(Bytes&) {}

template <class... Rest>
void Append(Bytes& out, const Bytes& first, const Rest&... rest) {
    out.insert(out.end(), first.begin(), first.end());
    Append(out, rest...);
}

inline Bytes U16(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

inline Bytes U32(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

inline Bytes F32s(std::initializer_list<float> values) {
    Bytes out;
    for (float f : values) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Append(out, U32(u));
    }
    return out;
}

// A zero-terminated Latin-1 name.
inline Bytes Str(const std::string& text) {
    Bytes out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

// A chunk whose length field says what is given, whatever the body holds.
template <class... Pieces>
Bytes ChunkWithLength(uint16_t id, uint32_t length, const Pieces&... parts) {
    Bytes out;
    Append(out, U16(id), U32(length), parts...);
    return out;
}

template <class... Pieces>
Bytes Chunk(uint16_t id, const Pieces&... parts) {
    Bytes body;
    Append(body, parts...);
    return ChunkWithLength(id, static_cast<uint32_t>(body.size() + 6), body);
}

// A whole file: the main chunk holding one editor chunk with the given children.
template <class... Pieces>
Bytes File3ds(const Pieces&... editorChildren) {
    return Chunk(k3dsMain, Chunk(k3dsEditor, editorChildren...));
}

struct Face3ds {
    uint16_t a, b, c;
};

inline Bytes Vertices(const std::vector<std::array<float, 3>>& points) {
    Bytes out = U16(static_cast<uint16_t>(points.size()));
    for (const auto& p : points) Append(out, F32s({p[0], p[1], p[2]}));
    return Chunk(k3dsVertexList, out);
}

inline Bytes TexCoords(const std::vector<std::array<float, 2>>& uvs) {
    Bytes out = U16(static_cast<uint16_t>(uvs.size()));
    for (const auto& uv : uvs) Append(out, F32s({uv[0], uv[1]}));
    return Chunk(k3dsTexCoords, out);
}

// A face list, followed inside it by whatever sub-chunks are given.
template <class... Pieces>
Bytes Faces(const std::vector<Face3ds>& faces, const Pieces&... after) {
    Bytes out = U16(static_cast<uint16_t>(faces.size()));
    for (const Face3ds& f : faces) Append(out, U16(f.a), U16(f.b), U16(f.c), U16(7));
    return Chunk(k3dsFaceList, out, after...);
}

inline Bytes FaceMaterial(const std::string& name) { return Chunk(k3dsFaceMaterial, Str(name), U16(0)); }

template <class... Pieces>
Bytes Object(const std::string& name, const Pieces&... meshChildren) {
    return Chunk(k3dsObject, Str(name), Chunk(k3dsMesh, meshChildren...));
}

inline Bytes Material(const std::string& name, const std::string& mapFile = "") {
    if (mapFile.empty()) return Chunk(k3dsMaterial, Chunk(k3dsMaterialName, Str(name)));
    return Chunk(k3dsMaterial, Chunk(k3dsMaterialName, Str(name)),
                 Chunk(k3dsTextureMap, Chunk(k3dsMapFile, Str(mapFile))));
}

// One triangle over three vertices.
inline Bytes Triangle3ds(const std::string& name = "Tri") {
    return Object(name, Vertices({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}), Faces({{0, 1, 2}}));
}

inline Bytes Fixture3ds(const char* name) {
    Bytes bytes;
    EXPECT_TRUE(ZkvReadFile(wxString(MARBOLT_FIXTURE_DIR) + "/" + name, bytes)) << name;
    return bytes;
}

// The frame's history, as the lines sent to it.
class HistoryLines : public wxEvtHandler {
public:
    bool ProcessEvent(wxEvent& event) override {
        if (event.GetEventType() == EVT_HISTORY_MESSAGE) Texts.push_back(static_cast<wxCommandEvent&>(event).GetString());
        return true;
    }
    std::vector<wxString> Texts;
};

// A file of its own in a directory of its own, removed with it.
class Temp3ds {
public:
    explicit Temp3ds(const Bytes& bytes) {
        dir_ = wxFileName::CreateTempFileName("tds");
        wxRemoveFile(dir_);
        wxFileName::Mkdir(dir_);
        path_ = dir_ + "/scene.3ds";
        wxFFile out(path_, "wb");
        if (!bytes.empty()) out.Write(bytes.data(), bytes.size());
    }
    ~Temp3ds() { wxFileName::Rmdir(dir_, wxPATH_RMDIR_RECURSIVE); }
    Temp3ds(const Temp3ds&) = delete;
    Temp3ds& operator=(const Temp3ds&) = delete;

    const wxString& Path() const { return path_; }
    wxString Dir() const { return dir_ + "/"; }

private:
    wxString dir_, path_;
};
