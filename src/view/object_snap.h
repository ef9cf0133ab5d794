// Object and grid snap of the cursor: the characteristic point of the picked element, or the
// grid node, nearest to the cursor on screen.
#pragma once

#include "model/arc_intersect.h"
#include "view/feedback_pick.h"
#include "model/viewport.h"

class Group;
class GroupStore;

// Snap-mode bits.
enum SnapBits { SnapOn = 1, SnapEnd = 2, SnapMiddle = 4, SnapNearest = 8, SnapIntersection = 16,
                SnapCentre = 32, SnapGrid = 64 };

// What a snap under the cursor works from.
struct SnapScene {
    Group* current = nullptr;
    GroupStore* store = nullptr;
    int groupEdit = 0;
    int snapFlags = 0;
    double cursorPoint[3] = {0, 0, 0};  // the unsnapped point on the working plane
    bool cursorOnPlane = true;          // false when the plane is seen edge-on
    double gripBase[3] = {0, 0, 0};
};

// The snap for the pick under the cursor (x, y from the viewport's left and top edges).
SnapResult SnapCursor(const SnapScene& scene, const PickHit& pick, int x, int y, const Viewport& vp);

// The snap of one element of a group (kinds 1, 2, 6, 7) offered into result under m.
void SnapGroupElement(Group& g, int kind, int index, int x, int y, int snapFlags, SnapResult& result,
                      const Viewport& vp, const double m[16]);

// A stored group's origin or nearest snap-line end; replaces result.
void SnapStoredGroup(Group& g, int x, int y, SnapResult& result, const Viewport& vp, const double m[16]);
