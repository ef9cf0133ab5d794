// 3DS: the triangle meshes of another program's scene merged into the model, one new group per
// mesh, with the texture map file of each mesh's material.
//
// Reading is split so that a damaged file changes nothing: Parse walks the whole chunk tree of a
// file image into a Loader3dsContent and touches no model; Build then adds that content to the
// document and cannot fail. Load and BuildGroups drive the two for File > Insert.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "files/file_object.h"
#include "files/read_progress.h"

class wxWindow;
struct DocumentState;

// Chunk ids of the format that the reader acts on.
enum : uint16_t {
    k3dsMain = 0x4D4D,
    k3dsEditor = 0x3D3D,
    k3dsObject = 0x4000,
    k3dsMesh = 0x4100,
    k3dsVertexList = 0x4110,
    k3dsFaceList = 0x4120,
    k3dsFaceMaterial = 0x4130,
    k3dsTexCoords = 0x4140,
    k3dsMaterial = 0xAFFF,
    k3dsMaterialName = 0xA000,
    k3dsDiffuse = 0xA020,
    k3dsTextureMap = 0xA200,
    k3dsMapFile = 0xA300,
};

struct Loader3dsMaterial {
    wxString name;
    wxString mapFile;  // as the file gives it, directories and all
    float diffuse[3] = {0, 0, 0};  // kept with the material only: triangles are built white
};

struct Loader3dsMesh {
    int32_t material = 0;  // 0 none, else the 1-based position in the content's materials
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<uint16_t> indices;  // three per face, every one below the vertex count
};

struct Loader3dsContent {
    std::vector<Loader3dsMaterial> materials;
    std::vector<Loader3dsMesh> meshes;
    int skippedFaces = 0;  // faces with a corner index past the mesh's vertices
};

// What a build added, for the history.
struct Loader3dsTotals {
    int groups = 0;
    long triangles = 0;
};

class Loader3ds : public FileObject {
public:
    // Results of Load.
    enum { kRead = 0, kCannotOpen = -1, kRefused = -3 };

    // True when the bytes start with the main chunk's id.
    static bool IsMainChunk(const std::vector<uint8_t>& bytes);
    // Walks a whole file image. True fills content; false leaves it as it was and sets refusal
    // ("not a 3DS file", "byte <n>: <why>", translated), or empties refusal when progress
    // answered false.
    static bool Parse(const std::vector<uint8_t>& bytes, Loader3dsContent& content, wxString& refusal,
                      const ReadProgress& progress = {});
    // True when Build would add a group or a texture entry.
    static bool AddsAnything(const Loader3dsContent& content);
    // Adds parsed content to the document: each textured material's map file (its last name
    // component, in directory, or the file there whose name differs only in letter case when
    // that one is missing) to TextureFiles, an identical entry reused; then each mesh with
    // faces as a new root group of white, smoothed triangles, every point less the origin offset.
    // afterGroup is told the 1-based mesh number after each group; answering false stops the
    // building there, keeping the groups made.
    static Loader3dsTotals Build(const Loader3dsContent& content, const wxString& directory, DocumentState& state,
                                 const std::function<bool(int mesh)>& afterGroup = {});

    // Reads and parses the file at path, then runs beforeBuild; the content waits for
    // BuildGroups. 0 read; -1 the file cannot be opened ("Open failed" shown); -3 refused
    // (LastRefusal says why; a file of another kind also shows "This is not a 3ds file"). The
    // boxes show only when parent is given. On -1 and -3 nothing changed and beforeBuild did not
    // run.
    int Load(const wxString& path, DocumentState* state, wxWindow* parent, const BeforeBuild& beforeBuild = {});
    // Builds what Load read into the document's model, with a progress dialog over parent when
    // one is given, sends the totals to the history and frees the content. Always 0.
    int BuildGroups(DocumentState* state, wxWindow* parent);

    const wxString& LastRefusal() const { return refusal_; }

private:
    Loader3dsContent content_;
    wxString refusal_;
};
