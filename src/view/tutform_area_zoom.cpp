// The view's zooms: by the wheel, by a factor and to the extents of the model.
#include <algorithm>
#include <cmath>
#include <limits>

#include "document/document_state.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/matrix.h"
#include "view/tutform_area.h"

namespace {
// The two input modes in which the wheel zooms; in any other mode ZoomByWheel does nothing.
constexpr int InputModePan = 1;
constexpr int InputModeZoom = 3;

// A pixel box over projected points (origin at the viewport's lower-left corner).
struct ScreenBox {
    // Starts inverted, so Empty holds until a point is added; NaN bounds also count as empty.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    bool Empty() const { return !(minX <= maxX); }
    // Clip coordinates through m (column-major), the divide by w, then NDC −1…1 to 0…w pixels: x/w
    // = 0 lands at w / 2. Points with w = 0 or a non-finite result are left out.
    void Add(const double m[16], const Vertex& v, double w, double h) {
        const double cx = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
        const double cy = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
        const double cw = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
        if (cw == 0) return;
        const double px = (cx / cw + 1) * 0.5 * w, py = (cy / cw + 1) * 0.5 * h;
        if (!std::isfinite(px) || !std::isfinite(py)) return;
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
};

// The vertices of the kinds the flags show (1 lines, 2 triangles, 4 texts, 8 arcs).
void AddGroup(ScreenBox& box, Group& g, const double m[16], int flags, const Viewport& vp) {
    const double w = vp.RectWidth, h = vp.RectHeight;
    if (flags & 1)
        for (const Line& l : g.lines) {
            if (l.v1) box.Add(m, *l.v1, w, h);
            if (l.v2) box.Add(m, *l.v2, w, h);
        }
    if (flags & 2)
        for (const Triangle& t : g.triangles)
            for (const Vertex* v : t.v)
                if (v) box.Add(m, *v, w, h);
    if (flags & 4)
        for (const CadText& t : g.texts)
            if (t.insertion) box.Add(m, *t.insertion, w, h);
    if (flags & 8)
        for (const Arc& a : g.arcs) {
            // Arcs count through their sampled points, not only their end points.
            ArcPoints points = a.Points();
            for (int i = 0; i < points.GetCount(); ++i) box.Add(m, points.Next(), w, h);
        }
}
}  // namespace

// Checked as a float, as TripodScale is one: for h = 1e-39 the float is denormal, so the call is
// refused. For h = 0.3 the grid step becomes 0.1.
bool TuTFormArea::SetHalfHeight(Viewport& vp, double h) {
    const int height = std::max(1, static_cast<int>(vp.RectHeight));
    const float asFloat = static_cast<float>(h);
    const float width = static_cast<float>(h * vp.RectWidth / height);
    if (!std::isnormal(asFloat) || asFloat <= 0 || !std::isnormal(width) || width <= 0) return false;
    vp.HalfHeight = h;
    vp.GridStep = std::pow(10.0, std::floor(std::log10(0.5 * h)));
    vp.TripodScale = asFloat;
    if (GlReady) {
        SetCurrent(*Context);
        Reproject(vp);
    }
    return true;
}

void TuTFormArea::ZoomByWheel(int rotation) {
    if (Document->InputMode != InputModePan && Document->InputMode != InputModeZoom) return;
    const float b = 0.4f * static_cast<float>(rotation);
    Viewport& vp = *ActiveViewport;
    if (b != 0) {
        const double height = std::max(1, static_cast<int>(vp.RectHeight));
        double h = vp.HalfHeight;
        // A positive rotation grows the half-height and zooms out: rotation 120 at height 300 and
        // h 10 gives b = 48 and h = 13.2. Rotation −120 gives 6.8, then 5.712 after the extra
        // shrink below.
        h = h + 2 * b * h / height;
        if (b < 0) h = h + b * h / height;
        // A large negative step can push h below zero; the absolute value keeps it usable.
        SetHalfHeight(vp, std::fabs(h));
    }
    RefreshViewOnly();
}

void TuTFormArea::OnMouseWheel(wxMouseEvent& event) { ZoomByWheel(event.GetWheelRotation()); }

void TuTFormArea::ZoomByFactor(float factor) {
    Viewport& vp = *ActiveViewport;
    // A factor of 2 halves the half-height (zooms in); zero is skipped and a negative factor acts
    // like its absolute value.
    if (factor != 0) SetHalfHeight(vp, std::fabs(vp.HalfHeight / factor));
    RefreshViewOnly();
}

void TuTFormArea::ZoomExtents() {
    // Before GL is ready there is no projection; InitGL calls this again when the flag is set.
    ZoomExtentsPending = !GlReady;
    if (ZoomExtentsPending) return;
    Viewport& vp = *ActiveViewport;
    double m[16];
    Mat4Multiply(vp.ProjectionMatrix, vp.ViewMatrix, m);
    ScreenBox box;
    AddGroup(box, *CurrentGroup, m, Document->VisibilityMask, vp);
    if (!Document->GroupEditFlag) {
        Store->UpdateWorldMatrices();
        for (int i = 0; i < Store->GetCount(); ++i) {
            Group* g = Store->Item(i);
            double mw[16];
            Mat4Multiply(m, g->worldMatrix, mw);
            // Stored groups count with every kind, whatever the visibility mask.
            AddGroup(box, *g, mw, 15, vp);
        }
    }
    if (box.Empty()) return;
    const double dx = box.maxX - box.minX, dy = box.maxY - box.minY;
    // A single projected point gives nothing to fit.
    if (dx == 0 && dy == 0) return;
    const double W = vp.RectWidth, H = vp.RectHeight, h = vp.HalfHeight;
    // Fits the limiting axis with a 20% margin: W 400, H 300, h 10 and a box 200×50 gives 200 >
    // 66.7, so the new half-height is 10 × 1.2 × 200 / 400 = 6.
    const double newH = dx > dy * W / H ? h * 1.2 * dx / W : h * 1.2 * dy / H;
    // A fit the projection cannot hold leaves the viewport as it was.
    if (!SetHalfHeight(vp, newH)) return;
    // Moves the box centre to the viewport centre with the old scale of 2h/H world units per
    // pixel, since the box was measured before the zoom: minX 50 and maxX 250 on W 400 give (400 −
    // 300) × 10 / 300 = 3.33.
    vp.ViewMatrix[12] += (W - box.minX - box.maxX) * h / H;
    vp.ViewMatrix[13] += (H - box.minY - box.maxY) * h / H;
    RefreshViewOnly();
}
