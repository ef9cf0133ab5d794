// A group: the unit of the model. It pools its vertices, colours, normals and texture
// coordinates, owns its lines, triangles, arcs and texts with their attributes, and carries its
// identity, drawing switches, placement and links in the group tree.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "model/arc.h"
#include "model/block_names.h"
#include "model/cad_text.h"
#include "model/object_array.h"
#include "model/ordered_pool.h"
#include "model/records.h"
#include "model/sorted_pool.h"

class ElementPlacement;
class ReadBackRange;
struct LineData;
struct TriangleData;

// The order of the sorted pools: x, then y, then z; -0.0 equals 0.0 and NaN sorts after every
// number, so the order stays total on any input.
int CompareVertex(const Vertex& a, const Vertex& b);
int CompareNormal(const Normal& a, const Normal& b);

class Group {
public:
    explicit Group(int type = 0);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    virtual ~Group();

    // Empties the group for reuse; matrices, placement, alpha, index, dirty, the whole-group flag
    // and the region kernel's scratch vertices stay as they are.
    void Clear();

    void SetId(int newId) { id = newId; }
    int GetId() const { return id; }
    void SetName(const wxString& newName) { name = newName; }
    wxString GetName() const { return name; }
    // The name of selection block blockId, empty where it has none; an empty name forgets it.
    const wxString& BlockName(int blockId) const { return blockNames.Get(blockId); }
    void SetBlockName(int blockId, const wxString& blockName) { blockNames.Set(blockId, blockName); }

    // position <-> translation of the local matrix.
    void ApplyPosition();
    void SavePosition();
    // rotation (x, then y, then z, radians) <-> rotation part of the local matrix. The position
    // and the angles are the placement, so MatrixToAngles also rebuilds the rotation part from
    // the angles it found and marks the world matrix stale: the local matrix, and the world
    // matrices worked out from it, then hold what WorldPlacement gives.
    void AnglesToMatrix();
    void MatrixToAngles();
    // After the fields were set: the local matrix follows them and the world matrix is stale.
    void PlaceFromFields();

    // --- Pooled records: each returns the group's own record to point at. ---
    Vertex* AddVertex(double x, double y, double z);
    Vertex* AddVertex(const double p[3]) { return AddVertex(p[0], p[1], p[2]); }
    Vertex* AddVertex(const Vertex& v) { return AddVertex(v.x, v.y, v.z); }
    Normal* AddNormal(float x, float y, float z);
    Normal* AddNormal(const float n[3]) { return AddNormal(n[0], n[1], n[2]); }
    Colour* AddColour(float r, float g, float b);
    Colour* AddColour(const float c[3]) { return AddColour(c[0], c[1], c[2]); }
    TexCoord* AddTexCoord(float u, float v);
    TexCoord* AddTexCoord(const float uv[2]) { return AddTexCoord(uv[0], uv[1]); }
    // Always a new vertex, even beside an equal one; its mark is the given byte.
    Vertex* AddVertexTagged(const double p[3], uint8_t mark);
    // As AddVertex, in the region kernel's scratch pool.
    Vertex* AddOutlineVertex(const double p[3]);
    // Puts back a vertex taken out of `iv` (iv.TakeOut) and moved. When an equal vertex exists
    // the moved record is freed, every element using it is re-pointed, and the equal one returned.
    Vertex* ReinsertVertex(Vertex* v);

    // --- Elements: the attribute and the element are appended together. ---
    void AddLine(const LineData& data);
    void AddLine(const Line& source, const LineAttr& attr);
    void AddTriangle(const TriangleData& data);
    void AddTriangle(const Triangle& source, const ElemAttr& attr);
    Triangle* AddEmptyTriangle();
    // A start or end off the centre's plane coordinate is moved onto it; end == start (the same
    // array) or an end equal to the start after that makes a full circle. blockIds: 4 or none.
    Arc* AddArc(const double centre[3], const double start[3], const double end[3], int plane,
                const float colour[3], const uint8_t* blockIds);
    // The copy keeps the source's record pointers; the caller re-points them into this group.
    Arc* AddArc(const Arc& source, const ElemAttr& attr);
    CadText* AddText(const wxString& text, const double point[3], int alignment, int flip, int plane,
                     double angle, double height, const float colour[3], const uint8_t* blockIds,
                     const wxString& style);
    // The copy keeps the source's insertion and colour pointers and takes the default style.
    CadText* AddText(const CadText& source, const ElemAttr& attr);

    // --- Purging, deleting and renumbering. ---
    // Each frees the records of its pool that no element references.
    void PurgeVertices();
    void PurgeColours();
    void PurgeTexCoords();  // renumbers the texture coordinates when it freed any
    void PurgeNormals();
    void Purge();
    // A position outside the table deletes nothing. A nonzero purge flag purges afterwards.
    void DeleteLine(int pos, int purge);
    void DeleteTriangle(int pos, int purge);
    void DeleteArc(int pos, int purge);
    void DeleteText(int pos, int purge);
    // Deletes every element in state 2 (the states decide, not the lists), empties the four
    // lists, then purges. Lists may be null.
    void DeleteSelected(IndexArray* selLines, IndexArray* selTriangles, IndexArray* selTexts,
                        IndexArray* selArcs);
    // Writes `index` of every record or element of the kinds in mask: 1 vertices, 2 colours,
    // 4 normals, 8 texture coordinates, 0x10 lines, 0x20 triangles, 0x40 texts, 0x80 arcs.
    void Renumber(int mask);

    // Operations defined in other files:

    // Group tree and world matrices (group_tree.cpp). Placement edits raise `dirty`; the store's
    // UpdateWorldMatrices brings the world matrices up to date afterwards.
    // Receives the link lines: each line is two calls, red at the parent's origin, then yellow at
    // the child's.
    using LinkSink = std::function<void(const float colour[3], const double point[3])>;
    int Unlink();                        // 1 unlinked, 0 had no parent
    Group* Detach();                     // before deletion; returns the first child
    // 0 done, -1 depth limit, -2 loop. lastChild, when given, is a child of newParent at or
    // near the end of its children, where the walk to the end starts: linking many groups under
    // one parent then costs each link a step, not a walk over the children before it.
    int LinkTo(Group* newParent, Group* lastChild = nullptr);
    void UpdateWorldMatrix();
    const double* ComputeWorldMatrix(uint8_t* changed = nullptr);
    void ComputePreviewMatrix(const double preview[16]);
    void ComputeRotatePreviewMatrix(uint8_t* changed, const double rotation[3], const double pivot[3],
                                    int axis, const double preview[16]);
    void DrawLinks(const LinkSink& emit);
    const double* MultiplyParent(const double parentWorld[16]);
    int ResetMatrix(int flags);                 // 1 local, 2 world
    void ResetMatrices(int plane, int flags);   // the frame of a work plane
    void RotateAbout(const double rotation[3], const double pivot[3], int axis);  // (c, s, r)
    void ScaleAbout(double factor, const double point[3], int axisMask);
    void UpdateEulerAngles(int flags);  // 1 from the local matrix, 2 from the world matrix
    void SetPosition(const double point[3]);
    void Move(const double v[3]);
    void ToWorld(const double in[3], double out[3]) const;

    // Selection blocks, element states and snap lines (group_blocks.cpp). Kinds: 1 line,
    // 2 triangle, 6 text, 7 arc.
    int NextFreeBlockId(int start) const;  // 0 when none is free from start to 255
    int FindBlock(int blockId) const;
    int AddToBlock(int blockId, const IndexArray& list, int kind);  // -1 when an element was full
    void DeleteBlock(int blockId);
    void RenumberBlock(int oldId, int newId);
    void SetStateAll(uint8_t newState, int kind);
    void SetStateList(uint8_t newState, const IndexArray& list, int kind);
    void SetSnapLines(int flag, const IndexArray& list);

    // Copies and merges (group_copy.cpp). Both copies renumber the source's records and set the
    // index of each copied line and arc of the source to its place in the copy.
    static std::unique_ptr<Group> CopyOf(Group& source);
    static std::unique_ptr<Group> CopyOfListed(Group& source, const IndexArray* lines,
                                               const IndexArray* triangles, const IndexArray* texts,
                                               const IndexArray* arcs);
    // Appends every element of source (snap lines only with a nonzero flag), first moving the
    // source's selection blocks off ids this group uses. With a placement (a rigid matrix) the
    // elements are carried through it, arcs and texts keeping what they show; an arc turned off
    // every axis plane becomes its segments.
    void Merge(Group& source, int withSnapLines, const double* placement = nullptr);

    // Modelling kernels: extrude (group_extrude.cpp), normals and flips (group_normals.cpp),
    // region fill (group_region.cpp), revolve (group_revolve.cpp), primitives
    // (group_primitives.cpp), measures (group_measures.cpp), group-wide attributes
    // (group_attributes.cpp). Element lists are positions in the group's tables.
    void AddFlippedCopy(const double* vector, const IndexArray& triangleList);  // vector unused
    // Boundary-edge bits (1 edge 0-1, 2 edge 1-2, 4 edge 2-0) into each listed triangle's index.
    void ComputeBoundaryEdges(const IndexArray& triangleList);
    // Clears the drawn-edge state bits of listed triangles whose edge a listed line covers.
    void ClearEdgesOnLines(const IndexArray& lineList, const IndexArray& triangleList);
    // The listed lines are replaced in lineList by their moved copies.
    void ExtrudeSides(const double vector[3], IndexArray& lineList, IndexArray& triangleList, int counter);
    void TriNormals(const IndexArray& triangleList);
    void MeanNormals(const IndexArray& triangleList);
    void SmoothAllNormals();
    void Flip(const IndexArray& lineList, const IndexArray& triangleList, const IndexArray& textList,
              const IndexArray& arcList);
    // Lines and arcs run the other way; triangles turn their corners by one, keeping their facing.
    void Switch(const IndexArray& lineList, const IndexArray& triangleList, const IndexArray& arcList);
    // 0 done, -1 unless the first two listed triangles share exactly two vertex records.
    int FlipQuad(const IndexArray& triangleList);
    // Frees the working tables of the region kernel.
    void RegionClear();
    // The region kernel's working tables: its outline edges and their vertices, made when first
    // asked for; most groups never hold any.
    LineArray& RegionLines();
    VertexPool& RegionVertices();
    // 0 accepted, -4 two lines join the same two vertices, -1 the lines do not close.
    int RegionCheckLoop(IndexArray& lineList, int plane, int orientation);
    // 0 done, -1 empty list or open outline.
    int RegionSetup(IndexArray& lineList, int plane);
    // 0 when the region is filled, -2 when the fill stopped with part of it open.
    int RegionTriangulate(const IndexArray& holeList, const float colour[3], int plane);
    void Revolve(Line& profile, const double base[3], double count, double sweep, int* counter, int axis);
    void AddCircleSegments(const double centre[3], const double start[3], const float colour[3], int count,
                           int plane);
    void AddSphere(const float colour[3], int detail);
    void SubdivideSphere(Vertex* p, Vertex* q, Vertex* r, int level);
    void AddBox(const double corner[3], const float colour[3], double sizeX, double sizeY, double sizeZ);
    // The lines at two positions trade places with their attributes; index fields stay put.
    void ExchangeLineSlots(int a, int b);
    int ChainLines();
    double PolygonArea(int plane);
    double PolygonPerimeter(int plane) const;
    double SurfaceArea() const;
    void RoundCoordinates(int decimals, const IndexArray& lineList, const IndexArray& triangleList,
                          const IndexArray& textList, const IndexArray& arcList);
    // Where the texture preview goes: bind starts a new batch with a texture name, corner emits
    // one corner with its projected texture coordinates.
    struct PreviewSink {
        std::function<void(unsigned textureName)> bind;
        std::function<void(const float uv[2], const Normal&, const Colour&, const Vertex&)> corner;
    };
    void DrawPlanarTexturePreview(int stateMask, const double origin[3], const double size[2], int axis,
                                  int& currentTexture, const unsigned* textureIds, int textureCount,
                                  const PreviewSink& sink) const;
    // The texture maps below compute every coordinate first; false, with nothing changed, when
    // one would not be finite as a float (or, planar, when a scale is 0).
    bool ApplyPlanarTexture(const IndexArray& triangleList, const double origin[3], const double size[2],
                            int axis);
    // Texture maps of listed triangles (group_texture_maps.cpp): from the corner normals, onto a
    // sphere; one vertex coordinate (0 x, 1 y, 2 z) into one texture coordinate (0 u, 1 v).
    bool ApplySphericalTexture(const IndexArray& triangleList, double scale);
    bool CopyCoordinateToTexture(const IndexArray& triangleList, int source, int target);
    // Unfolds the listed triangles into texture space from the first edge of the one at
    // startPos, across shared vertices. 0 done, -1 start edge of length 0, -2 a coordinate out of
    // range (nothing changed in either case).
    int WrapTexture(const IndexArray& triangleList, int startPos, double scale, double rotationDegrees);
    void SetColourAll(const float colour[3]);

    // Grip marks and the transform kernels: marks and move (group_grip_move.cpp), rotate
    // (group_rotate.cpp), scale and stretch (group_scale.cpp), mirror (group_mirror.cpp). Lists
    // are table positions in the order lines, triangles, texts, arcs; where they are pointers,
    // all four null means the whole group. type: 0 in place, 1 copy, 2 break. Kinds: 1 line,
    // 2 triangle, 6 text, 7 arc. arcAngles nonzero refreshes every arc's stored angles first.
    void MarkVerticesAt(uint8_t value, const double point[3], const IndexArray& lineList,
                        const IndexArray& triangleList, const IndexArray& textList, const IndexArray& arcList);
    void MarkSelectedVertices(uint8_t value, const IndexArray& list, int kind);
    void MarkAllVertices(uint8_t value);
    void MoveCopy(const double vector[3], const IndexArray* lineList, const IndexArray* triangleList,
                  const IndexArray* textList, const IndexArray* arcList, int type, int arcAngles);
    // rotation (c, s, len); angle in degrees, added to the angle of texts in the axis plane.
    void RotateCopy(const double rotation[3], const double base[3], double angle, int axis,
                    const IndexArray& lineList, const IndexArray& triangleList, const IndexArray& textList,
                    const IndexArray& arcList, int type, int arcAngles);
    // type 0 in place, 1 copy. mask: 1 x, 2 y, 4 z (15 for the sphere).
    void Scale(double factor, const double base[3], int mask, const IndexArray* lineList,
               const IndexArray* triangleList, const IndexArray* textList, const IndexArray* arcList, int type,
               int arcAngles);
    // Every arc of the group is examined; arcList is not used.
    void Stretch(const double gripPoint[3], const double vector[3], const IndexArray& lineList,
                 const IndexArray& triangleList, const IndexArray& textList, const IndexArray& arcList,
                 int arcAngles);
    // direction (dx, dy, dx² + dy²) in the axis plane's (u, v); mode 1 adds the copies.
    void Mirror(const double direction[3], const double base[3], int axis, const IndexArray& lineList,
                const IndexArray& triangleList, const IndexArray& textList, const IndexArray& arcList,
                int mode);

    // Whole tables read at once, for the file readers (group_tables.cpp). Each appends a file's
    // table in file order and returns the records by file position, so that the file's references
    // resolve directly; components run x, y, z (r, g, b; u, v) record after record. With
    // Repeats::Keep every entry is a record of its own, numbered by its file position; with
    // Repeats::Share an entry equal to an earlier value (in the file or the group) shares that
    // record. The records take one block per table and the sorted pools build their order with
    // one sort when next asked.
    enum class Repeats { Keep, Share };
    std::vector<Vertex*> AddVertexTable(const std::vector<double>& xyz, Repeats repeats);
    std::vector<Normal*> AddNormalTable(const std::vector<float>& xyz, Repeats repeats);
    std::vector<Colour*> AddColourTable(const std::vector<float>& rgb, Repeats repeats);
    std::vector<TexCoord*> AddTexCoordTable(const std::vector<float>& uv, Repeats repeats);
    // All four tables of a file object and the room for its elements at once: vertices and
    // normals by sortedRepeats, colours and texture coordinates by orderedRepeats. Large tables
    // are built side by side, each pool by a thread of its own.
    struct TableRecords {
        std::vector<Vertex*> vertices;
        std::vector<Colour*> colours;
        std::vector<Normal*> normals;
        std::vector<TexCoord*> texCoords;
    };
    TableRecords AddTables(const std::vector<double>& vertexXyz, const std::vector<float>& colourRgb,
                           const std::vector<float>& normalXyz, const std::vector<float>& texCoordUv,
                           Repeats sortedRepeats, Repeats orderedRepeats, size_t lineCount,
                           size_t triangleCount, size_t arcCount, size_t textCount);
    // Room for this many more elements of each kind, with their attributes, each kind in one block.
    void ReserveElements(size_t lineCount, size_t triangleCount, size_t arcCount, size_t textCount);
    // Appends the element as given (its records already this group's own, its index as it is)
    // with its attribute; a line with the snap flag joins the snap lines.
    Line* AppendLine(const Line& line, const LineAttr& attr);
    Triangle* AppendTriangle(const Triangle& triangle, const ElemAttr& attr);

    // Binary model loading (group_load_binary.cpp): the first object's lines and triangles of a
    // model file, scaled, appended to this camera's tables; 0 when the file was read, -1 when it
    // cannot be opened. A camera also records the path and re-registers with its viewport.
    int LoadBinary(const wxString& path, float scale);

    // DXF entity records (group_dxf.cpp): every element, each point through the world matrix
    // plus offset, appended to out as CR LF lines. Each record takes handle and advances it;
    // its colour is the nearest entry of palette (the DXF colour index). Every point, text line
    // and arc goes to readBack as written.
    void WriteDxfEntities(uint32_t& handle, const std::array<std::array<float, 3>, 256>& palette,
                          std::string& out, const double offset[3], ReadBackRange& readBack) const;

    // --- Fields ---
    LineAttrArray lineAttrs;
    ElemAttrArray triangleAttrs;
    ElemAttrArray textAttrs;
    ElemAttrArray arcAttrs;
    VertexPool iv;
    ColourArray colours;
    NormalPool normals;
    TexCoordArray texCoords;
    TriangleArray triangles;
    LineArray lines;
    ArcArray arcs;
    CadTextArray texts;
    SnapLineArray snapLines;
    int32_t state = 1;  // 1 normal, 2 selected
    int32_t id = 0;
    int32_t index = 0;  // position in the store
    int32_t drawFlags = 15;  // 1 lines, 2 triangles, 4 texts, 8 arcs
    uint8_t wholeGroupTransform = 0;
    wxString name;
    BlockNames blockNames;  // only the named blocks
    int32_t type = 0;  // 0 plain group, 1 camera
    double localMatrix[16];
    double worldMatrix[16];
    double euler[3] = {0, 0, 0};
    uint8_t dirty = 0;
    Group* prev = nullptr;
    Group* parent = nullptr;
    Group* firstChild = nullptr;
    Group* next = nullptr;
    int32_t prevIndex = -1;
    int32_t parentIndex = -1;
    int32_t firstChildIndex = -1;
    int32_t nextIndex = -1;
    double position[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};
    float alpha = 1.0f;

private:
    struct RegionTables {
        LineArray lines;
        VertexPool vertices;
    };
    std::unique_ptr<RegionTables> region;

    void RepointVertex(const Vertex* from, Vertex* to);
    void AddPlacedArc(const Arc& source, const ElemAttr& attr, const ElementPlacement& place);
};
