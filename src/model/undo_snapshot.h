// Undo levels: a flat copy of every stored group and camera, of the main drawing, of the
// group-edit state, of the origin offsets and of the texture list, that survives any later change
// to the live model and can be written back into it. The engine keeps ten of them as its undo ring.
//
// A snapshot holds each group's records in contiguous tables and every reference between them as
// a position, so taking or giving back a level copies memory rather than building one heap record
// per element.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "model/block_names.h"
#include "model/object_array.h"
#include "model/records.h"

class Camera;
class Group;
class GroupStore;
struct Viewport;

class SnapshotGroup {
public:
    struct TriangleRef {
        int32_t v[3], c[3], n[3], t[3];  // positions in the snapshot's tables, -1 none
        int32_t texture;
    };
    struct LineRef {
        int32_t v1, v2, c1, c2;
    };
    struct ArcRef {
        int32_t centre, start, end, colour;
        int32_t plane;
    };
    struct TextRef {
        int32_t insertion, colour;
        int alignment, flip, plane;
        double angle, height;
        wxString text, style;
    };

    SnapshotGroup() = default;
    explicit SnapshotGroup(Group& g) { Capture(g); }
    SnapshotGroup(const SnapshotGroup&) = delete;
    SnapshotGroup& operator=(const SnapshotGroup&) = delete;
    ~SnapshotGroup() = default;

    // Copies a group (renumbering its records and lines first).
    void Capture(Group& g);
    // Copies a camera's scalar fields, its opacity among them; its tables hold its glyph, which is
    // reloaded instead.
    void CaptureCamera(const Camera& c);
    // Writes the snapshot back: tables rebuilt, texts laid out again, the link
    // indices stored for the caller to relink.
    void Restore(Group& g) const;
    void RestoreCamera(Camera& c) const;
    // Whether the group or camera holds what was captured, selection and marks aside
    // (undo_snapshot_match.cpp); Holds renumbers the group as Capture does.
    bool Holds(Group& g) const;
    bool HoldsCamera(const Camera& c) const;
    // Frees every copied record.
    void Clear();

    int GetType() const { return type; }

    std::vector<LineAttr> lineAttrs;
    std::vector<ElemAttr> triangleAttrs;
    std::vector<ElemAttr> textAttrs;
    std::vector<ElemAttr> arcAttrs;
    std::vector<Vertex> vertices;  // in the pool's order; each index is its position
    std::vector<Colour> colours;
    std::vector<Normal> normals;
    std::vector<TexCoord> texCoords;
    std::vector<TriangleRef> triangles;
    std::vector<LineRef> lines;
    std::vector<ArcRef> arcs;
    std::vector<TextRef> texts;
    std::vector<int32_t> snapLines;  // positions of the snap lines
    int32_t state = 1;
    int32_t id = 0;
    int32_t index = 0;
    int32_t drawFlags = 15;
    wxString name;
    BlockNames blockNames;
    int32_t type = 0;
    double localMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double worldMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    uint8_t dirty = 0;
    int32_t links[4] = {-1, -1, -1, -1};  // previous sibling, parent, first child, next sibling
    double position[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};
    float alpha = 1.0f;
    double fov = 45.0;
    double nearDistance = 1.0;
    double farDistance = 1000.0;
    double separation = 1.0;
    uint8_t stereo = 0;
    Viewport* viewport = nullptr;

private:
    void CaptureScalars(const Group& g);
    void RestoreScalars(Group& g) const;
    bool HoldsScalars(const Group& g) const;
};

using SnapshotGroupArray = ObjectArray<SnapshotGroup>;

class UndoSnapshot {
public:
    UndoSnapshot() = default;
    UndoSnapshot(const UndoSnapshot&) = delete;
    UndoSnapshot& operator=(const UndoSnapshot&) = delete;
    ~UndoSnapshot() = default;

    // Every stored group and camera, in index order (the caller renumbers the store first), and
    // the offsets and the texture list that are given.
    void Capture(GroupStore& store, const double originOffset[3], const double savedOriginOffset[3],
                 const wxArrayString* textureFiles = nullptr);
    // Rebuilds the store in the captured order: groups of the same kind are restored in place,
    // others are replaced or appended, surplus ones freed; links are rebuilt and cameras reload
    // their glyph at the camera scale. Gives back the offsets and the texture list whose
    // destinations are given.
    void Restore(GroupStore& store, double originOffset[3], double savedOriginOffset[3], float cameraScale,
                 wxArrayString* textureFiles = nullptr);
    // Whether the store (renumbered by the caller, as for Capture), the drawing when one is given,
    // the offsets and the texture list when one is given hold what was captured, selection and
    // the kernels' marks aside.
    bool Holds(GroupStore& store, Group* drawing, const double originOffset[3], const double savedOriginOffset[3],
               const wxArrayString* textureFiles = nullptr) const;
    void CaptureDrawing(Group& g) { drawing.Capture(g); }
    void RestoreDrawing(Group& g) const { drawing.Restore(g); }
    // Frees every copy, for a level that will not be restored.
    void Clear();

    void SetGroupEditFlag(int flag) { groupEditFlag = flag; }
    int GetGroupEditFlag() const { return groupEditFlag; }
    void SetEditGroupIndex(int pos) { editGroupIndex = pos; }
    int GetEditGroupIndex() const { return editGroupIndex; }

    int GetCount() const { return groups.GetCount(); }
    const SnapshotGroup& Entry(int pos) const { return groups[pos]; }
    const SnapshotGroup& Drawing() const { return drawing; }
    int GetFirstRootIndex() const { return firstRootIndex; }

private:
    SnapshotGroupArray groups;
    SnapshotGroup drawing;
    int editGroupIndex = 0;
    int firstRootIndex = -1;
    int groupEditFlag = 0;
    double originOffset_[3] = {0, 0, 0};
    double savedOriginOffset_[3] = {0, 0, 0};
    // Texture numbers of the triangles refer to it, so it goes back with them.
    wxArrayString textureFiles_;
};
