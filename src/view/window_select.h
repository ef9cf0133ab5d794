// Selection and unselection of the elements and groups lying wholly inside a dragged window,
// the screen box of a group, the fit of a viewport onto a window, and selection by block id.
#pragma once

#include <optional>

#include "model/records.h"
#include "model/viewport.h"

class Group;
class GroupStore;
class Arc;

// A normalised window: pixels x0..x1 and y0..y1 counted from the viewport's left and top edges.
struct PixelWindow {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// From a start corner and signed extents: a negative extent moves the start back by it.
PixelWindow NormaliseWindow(int startX, int startY, int width, int height);

// The four selection lists of the current group; any may be null where a caller has none.
struct SelectionLists {
    IndexArray* lines = nullptr;
    IndexArray* triangles = nullptr;
    IndexArray* texts = nullptr;
    IndexArray* arcs = nullptr;
};

// Whole-inside selection of the current group's elements under m; lines, texts and arcs follow
// visibility bit 1, triangles bit 2.
void SelectGroupElementsInWindow(Group& g, const PixelWindow& w, const SelectionLists& lists, const Viewport& vp,
                                 const double m[16], int visibilityMask);
void UnselectGroupElementsInWindow(Group& g, const PixelWindow& w, const SelectionLists& lists,
                                   const Viewport& vp, const double m[16], int visibilityMask);

// Stored groups whose whole screen box lies inside the window.
void WindowSelectGroups(GroupStore& store, const PixelWindow& w, IndexArray& selected, const Viewport& vp,
                        const double m[16]);
void WindowDeselectGroups(GroupStore& store, const PixelWindow& w, IndexArray& selected, const Viewport& vp,
                          const double m[16]);

// The screen box (pixels from the viewport's bottom-left) of a group's element points, each kind
// only when the group's own draw flag shows it; false when no point extended the box.
bool GroupScreenExtents(Group& g, double minOut[2], double maxOut[2], const double m[16], const Viewport& vp,
                        bool withWorld);

// The view change that fits a viewport onto a target rectangle (pixels from its bottom-left) with
// a margin factor: add dx, dy to view elements 12 and 13 and take the new half-height. None when
// the target is empty. Sizes are taken unsigned, so a view that mirrors the target still fits it.
struct ZoomFit {
    double dx = 0, dy = 0, halfHeight = 0;
};
std::optional<ZoomFit> FitViewportToRect(double left, double bottom, double right, double top, double margin,
                                         const Viewport& vp);

// The fit onto the print window (x0, y0, x1, y1 at z = 0) with a 20 percent margin.
std::optional<ZoomFit> FitViewportToPrintWindow(const Viewport& vp, double x0, double y0, double x1, double y1);

// Selects every element of state 1 carrying the block id; true when any element carries it.
bool SelectByBlock(Group& g, int blockId, const SelectionLists& lists);
// Removes from the lists every entry whose element carries the block id; its state := 1.
void RemoveBlockFromSelection(Group& g, int blockId, const SelectionLists& lists);

// The points at a third and two thirds of an arc's sweep (a circle's full turn).
void ArcThirdPoints(const Arc& arc, double first[3], double second[3]);
