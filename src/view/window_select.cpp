// Window selection, group screen boxes, the window fit and selection by block.
#include "view/window_select.h"

#include <algorithm>
#include <cmath>

#include "model/arc.h"
#include "model/cad_text.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/plane_axes.h"
#include "model/vertex_coords.h"
#include "view/screen_projection.h"

namespace {

// Full turn added to a circle's end angle so its two interior sample points fall at one and two
// thirds of the way around.
constexpr double kTwoPi = 6.28318530717958647692;

struct InsideTest {
    const PixelWindow& w;
    const Viewport& vp;
    const double* m;
    bool operator()(double x, double y, double z) const {
        const ScreenPoint s = ProjectToScreen(m, vp, x, y, z);
        const double fromTop = vp.RectHeight - s.y;
        return w.x0 < s.x && s.x < w.x1 && w.y0 < fromTop && fromTop < w.y1;
    }
    // A missing vertex counts as outside, so an element with a null endpoint is never
    // window-selected.
    bool operator()(const Vertex* v) const { return v && (*this)(v->x, v->y, v->z); }
    bool operator()(const double p[3]) const { return (*this)(p[0], p[1], p[2]); }
};

bool LineInside(const Group& g, int i, const InsideTest& in) {
    const Line& l = g.lines.Item(i);
    return in(l.v1) && in(l.v2);
}

bool TextInside(const Group& g, int i, const InsideTest& in) {
    const CadText& t = g.texts.Item(i);
    // Both the insertion point and every corner must be inside.
    if (!in(t.insertion)) return false;
    for (const TextCorner& c : t.Corners())
        if (!in(c.x, c.y, c.z)) return false;
    return true;
}

bool ArcInside(const Group& g, int i, const InsideTest& in) {
    const Arc& a = g.arcs.Item(i);
    // The endpoints alone do not bound the curve, so two interior points on the arc are tested as
    // well; a missing centre rejects the arc, and a null start or end fails through the vertex
    // overload.
    if (!a.centre || !in(a.start) || !in(a.end)) return false;
    double p1[3], p2[3];
    ArcThirdPoints(a, p1, p2);
    return in(p1) && in(p2);
}

bool TriangleInside(const Group& g, int i, const InsideTest& in) {
    const Triangle& t = g.triangles.Item(i);
    return in(t.v[0]) && in(t.v[1]) && in(t.v[2]);
}

// Skipping state 2 keeps an already selected element from being appended twice. A null list still
// marks the elements but records nothing.
template <typename Attrs, typename Inside>
void SelectAll(Group& g, Attrs& attrs, IndexArray* list, const InsideTest& in, Inside inside) {
    const int count = attrs.GetCount();
    for (int i = 0; i < count; ++i) {
        if (attrs.Item(i).state == 2 || !inside(g, i, in)) continue;
        attrs.Item(i).state = 2;
        if (list) list->push_back(i);
    }
}

// Entries are checked against the table: a list may hold a stale position.
template <typename Attrs, typename Inside>
void UnselectListed(Group& g, Attrs& attrs, IndexArray* list, const InsideTest& in, Inside inside) {
    if (!list) return;
    // One compacting pass: removing in place would cost a shift per entry.
    auto keep = list->begin();
    // Entries inside the window are set back to state 1 and dropped; out-of-range or outside
    // entries are kept in their original order.
    for (const int i : *list) {
        if (i >= 0 && i < attrs.GetCount() && inside(g, i, in))
            attrs.Item(i).state = 1;
        else
            *keep++ = i;
    }
    list->erase(keep, list->end());
}

}  // namespace

// A negative extent means the drag went left or up, so the start moves back by that amount.
// Example: startX 100, width -30 gives x0 70, x1 99. The end is inclusive (start + width - 1), so
// a zero width gives x1 < x0 and nothing can pass the strict test.
PixelWindow NormaliseWindow(int startX, int startY, int width, int height) {
    PixelWindow w;
    if (width < 0) {
        width = -width;
        startX -= width;
    }
    if (height < 0) {
        height = -height;
        startY -= height;
    }
    w.x0 = startX;
    w.x1 = startX + width - 1;
    w.y0 = startY;
    w.y1 = startY + height - 1;
    return w;
}

// The samples lie at a0 + k(a1 - a0)/3 for k = 1, 2, in the arc's plane axes u and v, with w held
// at the centre's value. Example: angles 0 and pi/2 give samples at pi/6 and pi/3.
void ArcThirdPoints(const Arc& arc, double first[3], double second[3]) {
    const PlaneAxes ax = AxesOfPlane(arc.plane);
    const double a0 = arc.GetAngle(1);
    double a1 = arc.GetAngle(2);
    if (arc.IsCircle()) a1 += kTwoPi;
    const double r = arc.GetRadius();
    double c[3];
    vertex_coords::ToArray(*arc.centre, c);
    for (int k = 1; k <= 2; ++k) {
        double* out = k == 1 ? first : second;
        const double angle = a0 + k * (a1 - a0) / 3;
        out[ax.u] = c[ax.u] + r * std::cos(angle);
        out[ax.v] = c[ax.v] + r * std::sin(angle);
        out[ax.w] = c[ax.w];
    }
}

void SelectGroupElementsInWindow(Group& g, const PixelWindow& w, const SelectionLists& lists, const Viewport& vp,
                                 const double m[16], int visibilityMask) {
    const InsideTest in{w, vp, m};
    // Bit 1 of visibilityMask covers lines, texts and arcs; bit 2 covers triangles only.
    if (visibilityMask & 1) {
        SelectAll(g, g.lineAttrs, lists.lines, in, LineInside);
        SelectAll(g, g.textAttrs, lists.texts, in, TextInside);
        SelectAll(g, g.arcAttrs, lists.arcs, in, ArcInside);
    }
    if (visibilityMask & 2) SelectAll(g, g.triangleAttrs, lists.triangles, in, TriangleInside);
}

void UnselectGroupElementsInWindow(Group& g, const PixelWindow& w, const SelectionLists& lists,
                                   const Viewport& vp, const double m[16], int visibilityMask) {
    const InsideTest in{w, vp, m};
    if (visibilityMask & 1) {
        UnselectListed(g, g.lineAttrs, lists.lines, in, LineInside);
        UnselectListed(g, g.textAttrs, lists.texts, in, TextInside);
        UnselectListed(g, g.arcAttrs, lists.arcs, in, ArcInside);
    }
    if (visibilityMask & 2) UnselectListed(g, g.triangleAttrs, lists.triangles, in, TriangleInside);
}

// Returns false, leaving minOut and maxOut unwritten, when no point was projected. The box is in
// raw screen coordinates without the top-down flip. With withWorld the group's worldMatrix is
// combined with m, so it must be current.
bool GroupScreenExtents(Group& g, double minOut[2], double maxOut[2], const double m[16], const Viewport& vp,
                        bool withWorld) {
    double a[16];
    const double* matrix = m;
    if (withWorld) {
        Mat4Multiply(m, g.worldMatrix, a);
        matrix = a;
    }
    bool any = false;
    auto extend = [&](double x, double y, double z) {
        const ScreenPoint s = ProjectToScreen(matrix, vp, x, y, z);
        // The first projected point seeds both corners; later points only widen the box.
        if (!any) {
            minOut[0] = maxOut[0] = s.x;
            minOut[1] = maxOut[1] = s.y;
            any = true;
            return;
        }
        minOut[0] = std::min(minOut[0], s.x);
        minOut[1] = std::min(minOut[1], s.y);
        maxOut[0] = std::max(maxOut[0], s.x);
        maxOut[1] = std::max(maxOut[1], s.y);
    };
    auto extendVertex = [&](const Vertex* v) {
        if (v) extend(v->x, v->y, v->z);
    };
    // drawFlags bits 1, 2, 4 and 8 gate lines, triangles, texts and arcs respectively.
    if (g.drawFlags & 1)
        for (int i = 0; i < g.lines.GetCount(); ++i) {
            extendVertex(g.lines.Item(i).v1);
            extendVertex(g.lines.Item(i).v2);
        }
    if (g.drawFlags & 2)
        for (int i = 0; i < g.triangles.GetCount(); ++i)
            for (const Vertex* v : g.triangles.Item(i).v) extendVertex(v);
    if (g.drawFlags & 4)
        for (int i = 0; i < g.texts.GetCount(); ++i) {
            const CadText& t = g.texts.Item(i);
            extendVertex(t.insertion);
            for (const TextCorner& c : t.Corners()) extend(c.x, c.y, c.z);
        }
    if (g.drawFlags & 8)
        for (int i = 0; i < g.arcs.GetCount(); ++i) {
            const Arc& arc = g.arcs.Item(i);
            // An arc lacking centre, start or end adds nothing; otherwise its endpoints and the
            // two third-points are projected.
            if (!arc.centre || !arc.start || !arc.end) continue;
            extendVertex(arc.start);
            extendVertex(arc.end);
            double p1[3], p2[3];
            ArcThirdPoints(arc, p1, p2);
            extend(p1[0], p1[1], p1[2]);
            extend(p2[0], p2[1], p2[2]);
        }
    return any;
}

namespace {

// Because the window test treats each axis separately, the box is inside exactly when its two
// opposite corners are. A group with no projectable points is never inside.
bool GroupInsideWindow(Group& g, const PixelWindow& w, const Viewport& vp, const double m[16]) {
    double lo[2], hi[2];
    if (!GroupScreenExtents(g, lo, hi, m, vp, true)) return false;
    auto inside = [&](double x, double y) {
        const double fromTop = vp.RectHeight - y;
        return w.x0 < x && x < w.x1 && w.y0 < fromTop && fromTop < w.y1;
    };
    return inside(lo[0], lo[1]) && inside(hi[0], hi[1]);
}

}  // namespace

void WindowSelectGroups(GroupStore& store, const PixelWindow& w, IndexArray& selected, const Viewport& vp,
                        const double m[16]) {
    // World matrices are refreshed first because GroupInsideWindow projects through each group's
    // worldMatrix.
    store.UpdateWorldMatrices();
    for (int pos = 0; pos < store.GetCount(); ++pos) {
        Group& g = *store.Item(pos);
        if (g.state == 2 || !GroupInsideWindow(g, w, vp, m)) continue;
        g.state = 2;
        selected.push_back(pos);
    }
}

void WindowDeselectGroups(GroupStore& store, const PixelWindow& w, IndexArray& selected, const Viewport& vp,
                          const double m[16]) {
    store.UpdateWorldMatrices();
    size_t k = 0;
    // After an erase the next entry shifts into slot k, so k advances only when the entry is kept.
    while (k < selected.size()) {
        const int pos = selected[k];
        if (pos >= 0 && pos < store.GetCount() && GroupInsideWindow(*store.Item(pos), w, vp, m)) {
            store.Item(pos)->state = 1;
            selected.erase(selected.begin() + static_cast<long>(k));
        } else {
            ++k;
        }
    }
}

// Returns the pan (dx, dy) that centres the pixel rectangle in the viewport and the half-height
// that makes it fill the view. One pixel spans 2*hh/h view units, so dx = (w/2 - centreX) * 2hh/h.
// A viewport size that is not positive, NaN included, or a rectangle with no extent gives no fit.
std::optional<ZoomFit> FitViewportToRect(double left, double bottom, double right, double top, double margin,
                                         const Viewport& vp) {
    const double w = vp.RectWidth, h = vp.RectHeight, hh = vp.HalfHeight;
    if (!(w > 0 && h > 0)) return std::nullopt;
    const double width = std::fabs(right - left), height = std::fabs(top - bottom);
    if (width == 0 && height == 0) return std::nullopt;
    ZoomFit fit;
    fit.dy = hh * (h - bottom - top) / h;
    fit.dx = (w - left - right) * hh / h;
    // A rectangle wider than the viewport's aspect is fitted by width, otherwise by height.
    // Example: an 800x600 viewport with hh 10 and a 400x100 rectangle: 400 > 133.3, so halfHeight
    // = 10*400*margin/800 = 5*margin.
    if (width > w * height / h)
        fit.halfHeight = hh * width * margin / w;
    else
        fit.halfHeight = hh * height * margin / h;
    // Non-finite results, such as from infinite corners, are refused rather than returned as a
    // fit.
    if (!std::isfinite(fit.dx) || !std::isfinite(fit.dy) || !std::isfinite(fit.halfHeight)) return std::nullopt;
    return fit;
}

// The corners are projected at z 0 through the current view, and a margin of 1.2 leaves the
// half-height 20 percent above the tight fit.
std::optional<ZoomFit> FitViewportToPrintWindow(const Viewport& vp, double x0, double y0, double x1, double y1) {
    double m[16];
    ViewProjection(vp, m);
    const ScreenPoint low = ProjectToScreen(m, vp, x0, y0, 0);
    const ScreenPoint high = ProjectToScreen(m, vp, x1, y1, 0);
    return FitViewportToRect(low.x, low.y, high.x, high.y, 1.2, vp);
}

namespace {

// A zero id ends the up to four slots, so later slots are not read and an id of 0 never matches.
bool Carries(const uint8_t ids[4], int blockId) {
    for (int s = 0; s < 4 && ids[s] != 0; ++s)
        if (ids[s] == blockId) return true;
    return false;
}

template <typename Attrs>
bool SelectBlockIn(Attrs& attrs, IndexArray* list, int blockId) {
    // The result is true if any element carries the block, even when none changed state. Only
    // elements in state 1 move to state 2 and are listed.
    bool any = false;
    for (int i = 0; i < attrs.GetCount(); ++i) {
        auto& a = attrs.Item(i);
        if (!Carries(a.blockIds, blockId)) continue;
        any = true;
        if (a.state != 1) continue;
        a.state = 2;
        if (list) list->push_back(i);
    }
    return any;
}

template <typename Attrs>
void RemoveBlockIn(Attrs& attrs, IndexArray* list, int blockId) {
    if (!list) return;
    auto keep = list->begin();
    for (const int i : *list) {
        if (i >= 0 && i < attrs.GetCount() && Carries(attrs.Item(i).blockIds, blockId))
            attrs.Item(i).state = 1;
        else
            *keep++ = i;
    }
    list->erase(keep, list->end());
}

}  // namespace

bool SelectByBlock(Group& g, int blockId, const SelectionLists& lists) {
    // Block id 0 is refused, as it marks an empty slot.
    if (blockId == 0) return false;
    bool any = SelectBlockIn(g.lineAttrs, lists.lines, blockId);
    // Each call comes before || any so that short-circuiting never skips a later table.
    any = SelectBlockIn(g.triangleAttrs, lists.triangles, blockId) || any;
    any = SelectBlockIn(g.textAttrs, lists.texts, blockId) || any;
    any = SelectBlockIn(g.arcAttrs, lists.arcs, blockId) || any;
    return any;
}

void RemoveBlockFromSelection(Group& g, int blockId, const SelectionLists& lists) {
    // Same guard as SelectByBlock: id 0 cannot identify a block.
    if (blockId == 0) return;
    RemoveBlockIn(g.lineAttrs, lists.lines, blockId);
    RemoveBlockIn(g.triangleAttrs, lists.triangles, blockId);
    RemoveBlockIn(g.textAttrs, lists.texts, blockId);
    RemoveBlockIn(g.arcAttrs, lists.arcs, blockId);
}
