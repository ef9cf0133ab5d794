// Drawing of groups in immediate mode: the element routines of one group and the passes over
// the tree of stored groups. The passes compose each group's matrix on the CPU and load the
// product with the view matrix, so a tree of any depth draws without the GL matrix stack.
#pragma once

#include <functional>
#include <vector>

class Group;
class GroupStore;
class TriangleLists;

// The texture state of one renderer call. Texture numbers outside 1..loaded bind no texture:
// numbers come from files and undo and may point past the loaded list.
class GroupPainter {
public:
    // textureIds null: the untextured routines of the wireframe and hidden-line renderers.
    GroupPainter(const unsigned* textureIds, int loadedCount)
        : TextureIds(textureIds), LoadedCount(loadedCount) {}

    int CurrentTexture = 0;
    // When set, the plain triangle routines draw through display lists kept while the model is
    // unchanged; previews stay immediate.
    TriangleLists* Lists = nullptr;

    // False for the wireframe and hidden-line renderers, which bind no texture.
    bool Textured() const { return TextureIds != nullptr; }
    // Inside GL_TRIANGLES: makes texture number current, ending and restarting the primitive
    // only when it differs from the current one.
    void UseTexture(int number);

    // Inside GL_TRIANGLES. factor scales the corner colours; alpha < 0 draws them opaque, else
    // with that alpha. back draws corners 1, 3, 2 with negated normals.
    void Triangles(const Group& g, int mask, float factor, float alpha, bool back = false);
    // As Triangles with the mask 1, for a stored group: only a group of many triangles keeps a
    // display list of its own.
    void StoredTriangles(const Group& g, float factor, float alpha);
    // One walk for the current group: normal triangles in their colours, selected ones dimmed.
    void TrianglesWithSelection(const Group& g, float dimFactor);
    // Inside GL_LINES: lines (snap lines only with withSnapLines), texts and arcs of the mask,
    // each family only when the group's draw flag shows it. alpha < 0: plain colours.
    void Lines(Group& g, int mask, bool withSnapLines, float alpha);
    // Lines of the mask as above; the positions of the other selected lines are collected so
    // that the dashed pass need not walk the table again.
    void Lines(Group& g, int mask, bool withSnapLines, float alpha, std::vector<int>* selectedRest);
    // The listed lines, texts and arcs of state 2, in their colours.
    void SelectedLines(Group& g, const std::vector<int>& lines);
    // Inside GL_LINES, in the caller's colour.
    void Normals(const Group& g, float length);
    // Opens its own GL_TRIANGLES: the group under its local matrix scaled by factor, loaded as
    // view x local x scale.
    void DrawScaled(const Group& g, double factor, const double view[16]);
    // Leaves texture 0 bound and recorded.
    void ResetTexture();

private:
    unsigned NameOf(int number) const;
    void EmitTriangles(const Group& g, int mask, float factor, float alpha, bool back);
    void EmitTrianglesWithSelection(const Group& g, float dimFactor);
    void FromList(const Group* g, int variant, const std::function<void()>& emit);

    const unsigned* TextureIds;
    int LoadedCount;
};

// The tree passes over every root of the store, with the view matrix the groups sit under.
// Without textures (the wireframe and hidden-line renderers) there is no opaque and blended
// split: Plain, Selected and Rotate draw every group whose alpha is not 0, Scale every group
// whose state matches, whatever its alpha.
struct StorePass {
    enum Kind { Plain, Selected, Rotate, Scale };
    Kind kind = Plain;
    int flags = 3;                    // Plain: 1 normal, 2 selected dimmed, 4 all as normal; else the state mask
    const double* preview = nullptr;  // Selected: the move of flagged groups; Rotate: the rotation alone
    double rotation[3] = {1, 0, 1};   // Rotate: (x, y, len)
    double base[3] = {0, 0, 0};       // Rotate: the pivot; Scale: the base point
    int axis = 2;                     // Rotate: the rotation axis
    double factor = 1;                // Scale
    int axisMask = 7;                 // Scale: 1 x, 2 y, 4 z
    bool transparent = false;         // the blended pass: only groups with 0 < alpha < 1
    // What of each group the pass draws: its triangles, its lines, texts and arcs, or both.
    enum DrawPiece { Faces = 1, Lines = 2 };
    int parts = Faces | Lines;
};
void DrawStorePass(GroupStore& store, GroupPainter& painter, const double view[16], const StorePass& pass);
void DrawStoreNormals(GroupStore& store, GroupPainter& painter, const double view[16], float length);
void DrawStoreAxes(GroupStore& store, const double view[16], int mask, float size);
