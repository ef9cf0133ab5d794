// The view's layout: the quadrants or one maximised viewport, re-projection on resize, the
// standard views and the reset of all viewports.
#include <algorithm>
#include <cmath>

#include "document/document_state.h"
#include "model/camera.h"
#include "view/gl_headers.h"
#include "view/tutform_area.h"

namespace {
// Accepts the plane indices 0 to 2 and 255; ResetLayout replaces any other value read from a file
// with 255, for which the renderer draws no grid and shows the fourth axis icon.
bool ValidPlane(uint8_t p) { return p <= 2 || p == 255; }
}  // namespace

// Rectangles are in GL window coordinates, origin at the lower left, as glViewport takes them;
// ActiveViewport must already point into Viewports.
void TuTFormArea::ApplyLayout() {
    // Every rectangle keeps at least one pixel each way, so no aspect divides by zero.
    const int w = std::max(1, ClientWidth / 2), h = std::max(1, ClientHeight / 2);
    for (int i = 0; i < kViewportCount; ++i) {
        Viewport& vp = Viewports[i];
        // Odd indices take the right half and viewports 0 and 1 the upper half, since GL counts
        // rows from the bottom. With an 801×601 client, w = 400 and h = 300, and viewport 1 starts
        // at (400, 300).
        vp.RectX = (i % 2) ? ClientWidth / 2 : 0;
        vp.RectY = (i < 2) ? ClientHeight / 2 : 0;
        vp.RectWidth = w;
        vp.RectHeight = h;
    }
    // All four quadrant rectangles are set first, so only the active one needs replacing here; the
    // paint skips the others in this mode.
    if (SingleViewport) {
        ActiveViewport->RectX = ActiveViewport->RectY = 0;
        ActiveViewport->RectWidth = std::max(1, ClientWidth);
        ActiveViewport->RectHeight = std::max(1, ClientHeight);
    }
}

// Half-width comes from the aspect: HalfHeight 10 on a 400×300 rectangle gives w = 13.33. The
// matrix is saved so that zoom extents and picking can project without querying GL, and the
// modelview stack is left current.
void TuTFormArea::Reproject(Viewport& vp) {
    vp.RectWidth = std::max(1, static_cast<int>(vp.RectWidth));
    vp.RectHeight = std::max(1, static_cast<int>(vp.RectHeight));
    const double h = vp.HalfHeight;
    const double w = h * vp.RectWidth / vp.RectHeight;
    glViewport(vp.RectX, vp.RectY, vp.RectWidth, vp.RectHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-w, w, -h, h, vp.NearPlane, vp.FarPlane);
    glGetDoublev(GL_PROJECTION_MATRIX, vp.ProjectionMatrix);
    glMatrixMode(GL_MODELVIEW);
}

void TuTFormArea::OnSize(wxSizeEvent& event) {
    // Skipped so that wx's own size handling still runs.
    event.Skip();
    // Before InitGL has run there is nothing to project; InitGL does this same layout on the first
    // paint.
    if (!IsShownOnScreen() || !Context || !GlReady) return;
    SetCurrent(*Context);
    // Physical pixels, as glViewport takes them on scaled displays.
    const wxSize size = GetClientSize() * GetContentScaleFactor();
    ClientWidth = std::max(0, size.x);
    ClientHeight = std::max(1, size.y);
    ApplyLayout();
    for (Viewport& vp : Viewports) {
        if (vp.ViewCamera) vp.ViewCamera->SetupProjection(&vp);
        Reproject(vp);
    }
}

// Left empty so nothing is painted over the canvas between GL frames; the paint clears it.
void TuTFormArea::OnEraseBackground(wxEraseEvent&) {}

void TuTFormArea::ResetLayout() {
    // The view chunk of a file is taken as it stands; bring each viewport back to values the
    // projection and the grid can use. It replaces any fit still waiting for the first paint.
    ZoomExtentsPending = false;
    for (Viewport& vp : Viewports) {
        const float h = static_cast<float>(vp.HalfHeight);
        // Checked as a float too, as TripodScale is a float: a value like 1e300 overflows to
        // infinity and is replaced.
        if (!std::isnormal(h) || h <= 0) vp.HalfHeight = 10.0;
        // Equal planes would give glOrtho a zero depth range.
        if (!std::isfinite(vp.NearPlane) || !std::isfinite(vp.FarPlane) || vp.NearPlane == vp.FarPlane) {
            vp.NearPlane = -1000.0f;
            vp.FarPlane = 1000.0f;
        }
        if (!ValidPlane(vp.WorkingPlane)) vp.WorkingPlane = 255;
        // The largest power of ten not above half the half-height: 10 gives 1, 250 gives 100.
        vp.GridStep = std::pow(10.0, std::floor(std::log10(0.5 * vp.HalfHeight)));
        vp.TripodScale = static_cast<float>(vp.HalfHeight);
    }
    // A pointer outside the array falls back to viewport 0.
    if (ActiveViewport < Viewports || ActiveViewport >= Viewports + kViewportCount) ActiveViewport = Viewports;
    if (MouseViewport < Viewports || MouseViewport >= Viewports + kViewportCount) MouseViewport = Viewports;
    ApplyLayout();
    if (!GlReady) return;  // the first paint projects every viewport
    SetCurrent(*Context);
    // The clear colour follows the background of the document just read.
    ClearToBackground();
    for (Viewport& vp : Viewports) Reproject(vp);
}

// Touches only ViewMatrix: the projection is left as it was and the translation column is reset to
// zero, so any pan is lost. Ids without a case, 244 among them, keep the identity.
void TuTFormArea::SetStandardView(int id, Viewport& vp) {
    const double a = 0.7071067811865476, b = 0.4082482831365282, c = 0.8164965510368347,
                 d = 0.5773502588272095;
    // Rows: screen right, screen up, towards the viewer.
    double r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Case 248, for example, keeps screen right along X, turns screen up to +Z and the
    // towards-viewer row to −Y. Every row of case 250 is a unit vector orthogonal to the others,
    // so the matrix stays a pure rotation.
    switch (id) {
        case 245: r[0][0] = 0, r[0][1] = -1, r[1][1] = 0, r[1][2] = 1, r[2][0] = -1, r[2][2] = 0; break;
        case 246: r[0][0] = 0, r[0][1] = 1, r[1][1] = 0, r[1][2] = 1, r[2][0] = 1, r[2][2] = 0; break;
        case 247: r[0][0] = -1, r[1][1] = 0, r[1][2] = 1, r[2][1] = 1, r[2][2] = 0; break;
        case 248: r[1][1] = 0, r[1][2] = 1, r[2][1] = -1, r[2][2] = 0; break;
        case 249: r[1][1] = -1, r[2][2] = -1; break;
        case 250:
            r[0][0] = a, r[0][1] = -a, r[0][2] = 0;
            r[1][0] = b, r[1][1] = b, r[1][2] = c;
            r[2][0] = -d, r[2][1] = -d, r[2][2] = d;
            break;
        default: break;
    }
    double* m = vp.ViewMatrix;
    // Column-major: m[4 * col + row] = r[row][col], so the rows of r become the rows of the
    // upper-left 3×3.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            m[4 * col + row] = (col < 3 && row < 3) ? r[row][col] : (col == row ? 1.0 : 0.0);
}

void TuTFormArea::ResetViews() {
    // Quadrants 0 to 3 get view ids 244, 250, 248 and 246 with working planes 2, 2, 1 and 0.
    static const int views[kViewportCount] = {244, 250, 248, 246};
    static const uint8_t planes[kViewportCount] = {2, 2, 1, 0};
    ActiveViewport = &Viewports[0];
    MouseViewport = &Viewports[1];
    ZoomExtentsPending = false;
    if (GlReady) SetCurrent(*Context);
    for (int i = 0; i < kViewportCount; ++i) {
        Viewport& vp = Viewports[i];
        vp.WorkingPlane = planes[i];
        SetStandardView(views[i], vp);
        vp.ViewportIndex = i;
        vp.NearPlane = -1000.0f;
        vp.FarPlane = 1000.0f;
        vp.HalfHeight = 10.0;
        vp.TripodScale = 10.0f;
        // This matches the GridStep formula for a HalfHeight of 10.
        vp.GridStep = 1.0;
        vp.ShowGrid = 1;
        vp.Lighting = 1;
        vp.ViewCamera = nullptr;
        vp.ShadeMode = 1;
        vp.NormalSize = 0.2f;
        vp.ShowNormals = 0;
        for (float& c : vp.GridColour) c = 0.2f;
        vp.ShowLinks = 0;
        // Without GL, InitGL projects every viewport on the first paint.
        if (GlReady) Reproject(vp);
    }
}

void TuTFormArea::SelectViewport(int index) {
    // Out-of-range indices are ignored.
    if (index < 0 || index >= kViewportCount) return;
    ActiveViewport = &Viewports[index];
    if (SingleViewport) {
        MouseViewport = ActiveViewport;
        ActiveViewport->RectX = ActiveViewport->RectY = 0;
        ActiveViewport->RectWidth = std::max(1, ClientWidth);
        ActiveViewport->RectHeight = std::max(1, ClientHeight);
    }
    // Only the view changed, so the kept triangle lists survive.
    RefreshViewOnly();
}
