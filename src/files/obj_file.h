// OBJ: the faces of other programs' meshes read into new groups, with the texture images their
// material library names, and every triangle of the model written out without a library.
//
// Reading is split in two so that a damaged file changes nothing: Parse takes the OBJ text and
// its material library apart into an ObjContent and touches no model; Build adds that content to
// the store and cannot fail. Writing builds the whole file in memory first and replaces the
// target through a temporary file only when every byte went out.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "files/file_object.h"
#include "files/read_progress.h"

class Group;
class GroupStore;
class wxWindow;
struct DocumentState;

// One triangle as read: per corner its position in the content's vertex list, and in its
// texture-coordinate and normal lists or -1 where the corner has none (texture coordinates
// (0, 0); the face's own normal unless all three corners carry one); the texture, 0 for none or
// n for entry n - 1 of the content's texture list.
struct ObjTriangle {
    int32_t vertex[3];
    int32_t uv[3];
    int32_t normal[3];
    int32_t texture;
};

// The triangles of one run of face lines: one new group each.
struct ObjGroupContent {
    std::vector<ObjTriangle> triangles;
};

struct ObjContent {
    std::vector<std::array<double, 3>> vertices;  // in file coordinates
    std::vector<std::array<float, 2>> uvs;
    std::vector<std::array<float, 3>> normals;
    std::vector<ObjGroupContent> groups;
    // Full paths of the texture images the materials name, each once, in the order first named.
    std::vector<wxString> textures;
    // The material libraries as the file names them that could not be read.
    std::vector<wxString> missingLibraries;
    bool namesLibrary = false;  // an "mtllib" line was read
    size_t skippedFaces = 0;    // faces with an index outside its list or under three corners
    size_t fannedFaces = 0;     // faces whose outline crosses itself, cut as the fan of their corners

    size_t TriangleCount() const;
};

// A material library's texture images: material name to the full path of its first map_Kd
// image, empty for a material without one; later materials of the same name win.
struct MtlMaterial {
    wxString name;
    wxString texture;
};

// The bytes of the material library of that file name beside the OBJ file; false when it cannot
// be read.
using ObjLibraryReader = std::function<bool(const wxString& fileName, std::vector<uint8_t>& bytes)>;

class ObjFile : public FileObject {
public:
    // Takes an OBJ file image apart. directory is the OBJ file's directory with its trailing
    // separator: material libraries and texture images are looked for there. True fills content;
    // false leaves it alone and sets refusal to a translated "line N: <why>", or to an empty text
    // when progress answered false.
    static bool Parse(const std::vector<uint8_t>& bytes, const wxString& directory, const ObjLibraryReader& readLibrary,
                      ObjContent& content, wxString& refusal, const ReadProgress& progress = {});
    // The materials of a library image, in file order; texture images placed in directory.
    static std::vector<MtlMaterial> ParseLibrary(const std::vector<uint8_t>& bytes, const wxString& directory);

    // Adds each group of the content as a new group of the store, each corner less offset, all
    // white; the content's textures are found in textureFiles or appended to it. Returns the
    // number of triangles added.
    static size_t Build(const ObjContent& content, GroupStore& store, wxArrayString& textureFiles,
                        const double offset[3]);

    // Reads the file at path into new groups of the document's store: 0 read, -1 when it cannot
    // be read ("Open failed <path>" shown when a parent is given), -3 when it is refused or
    // cancelled (the reason in LastRefusal, empty for a cancel). The progress dialog stands over
    // parent when one is given. beforeBuild runs only after a good parse; the store, texture list
    // and origin offset are taken after it. Nothing changes on -1 or -3.
    int Load(const wxString& path, DocumentState* state, wxWindow* parent, const BeforeBuild& beforeBuild = {});
    const wxString& LastRefusal() const { return refusal_; }

    // The file of every triangle of the model: the current group first, then the store in index
    // order (cameras too). A group with triangles writes the vertices they use through its world
    // matrix plus offset, their texture coordinates, their normals turned by its world matrix and
    // its faces, numbered on across the groups; each value once, in the order a reader pools them
    // again, so that a file inserted and exported again is the same file. Renumbers the records of
    // the groups written. False, out untouched, when the OBJ reader would build of it what the
    // range check refuses, read under offset or under none (ExportRefusal, in failure).
    static bool Compose(Group& current, GroupStore& store, const double offset[3], std::string& out,
                        wxString& failure);
    // Compose, then the bytes to path. False with the message in failure (the refusal, "Open file
    // failed <path>" for a file that may not be written, "Create file failed <path>" when the new
    // file cannot be made or written); the file at path is then as it was.
    static bool Write(const wxString& path, DocumentState& state, wxString& failure);
    // Write, telling a failure in a message box over parent.
    bool Save(const wxString& path, DocumentState* state, wxWindow* parent);

private:
    DocumentState* state_ = nullptr;
    wxString refusal_;
};
