// STL: the facets of an ASCII or binary file read into the current group as white triangles,
// and every triangle of the model written out as a binary file in world coordinates.
//
// Reading is split in two so that a damaged file changes nothing: Parse takes the bytes apart
// into an StlContent and touches no model; Build adds that content to a group and cannot fail.
// Writing builds the whole file in memory and replaces the target through a temporary file only
// when every byte went out.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "files/file_object.h"
#include "files/read_progress.h"

class Group;
class GroupStore;
class wxWindow;
struct DocumentState;

// One facet as the file gives it: its normal (already computed from the corners where the file's
// is not usable) and three corners, single precision as the binary format holds them.
struct StlFacet {
    float normal[3];
    float corner[3][3];
};

struct StlContent {
    std::vector<StlFacet> facets;
};

class StlFile : public FileObject {
public:
    // Takes a file image apart. True fills content; false leaves it empty and sets refusal to a
    // translated reason ("byte N: ...", "line N: ..."), or to an empty text when progress
    // answered false.
    static bool Parse(const std::vector<uint8_t>& bytes, StlContent& content, wxString& refusal,
                      const ReadProgress& progress = {});
    // Adds every facet to the group as a triangle: each corner less offset, the facet's normal
    // at all three corners, white, texture coordinates (0, 1), (1, 1), (1, 0), no texture.
    static void Build(const StlContent& content, Group& group, const double offset[3]);

    // Reads the file at path into the document's current group: 1 read, -1 when it cannot be
    // read, -3 when it is refused (the reason in LastRefusal). beforeBuild runs only after a good
    // parse; the current group and origin offset are taken after it. Nothing changes on -1, -3.
    int Load(const wxString& path, DocumentState* state, wxWindow* parent, const BeforeBuild& beforeBuild = {});
    const wxString& LastRefusal() const { return refusal_; }

    // The binary file of every triangle of the model: the current group first, then the store in
    // index order (cameras too), each corner through its group's world matrix plus offset, the
    // normal computed from the world corners. False when a corner lies beyond the float range the
    // format holds (it is then written as an infinity, which no reader takes).
    static bool Compose(Group& current, GroupStore& store, const double offset[3], std::vector<uint8_t>& out);
    // Compose, then the bytes to path. False with "Create file failed <path>" in failure when
    // the file cannot be made or written, or with "Nothing exported: <path> ..." when Compose
    // answers false; the file at path is then as it was.
    static bool Write(const wxString& path, DocumentState& state, wxString& failure);
    // Write, telling a failure in a message box over parent.
    bool Save(const wxString& path, DocumentState* state, wxWindow* parent);

private:
    wxString refusal_;
};
