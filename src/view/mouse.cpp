// The view's mouse handlers: navigation drags, clicked points for the engine, picks and windows
// that change the selection, grips under the cursor and the right button.
#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "model/group.h"
#include "model/arc_intersect.h"
#include "model/camera.h"
#include "model/group_store.h"
#include "model/plane_axes.h"
#include "view/gl_headers.h"
#include "view/screen_projection.h"
#include "view/tutform_area.h"
#include "view/working_plane.h"

namespace {

// The values of Document->InputMode handled here. Pan, rotate and zoom (1 to 3) form a range that
// OnRightDown tests as such.
constexpr int ModePan = 1, ModeRotate = 2, ModeZoom = 3, ModePoint = 4, ModeSelect = 5,
              ModePickGroup = 7, ModeZoomWindow = 8;
constexpr int kWindowThreshold = 7;  // pixels a drag must exceed to make a window
constexpr int kCornerMenu = 19;      // the viewport menu's corner, in pixels
// Degrees to radians, for AxisRotation.
constexpr double kDegree = 3.14159265358979323846 / 180;

// The rotation by angle degrees about an axis through the origin, as the GL rotate call builds it.
void AxisRotation(double degrees, double x, double y, double z, double out[16]) {
    // The axis is normalised first. A zero or NaN length fails the test below and leaves the
    // identity. The entries form the column-major rotation matrix, so out[4] is row 0, column 1.
    // Example: 90 degrees about z gives c = 0, s = 1, so out[1] = 1 and out[4] = -1, which turns
    // the x axis onto y.
    Mat4Identity(out);
    const double len = std::sqrt(x * x + y * y + z * z);
    if (!(len > 0)) return;
    x /= len, y /= len, z /= len;
    const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree), t = 1 - c;
    out[0] = t * x * x + c, out[4] = t * x * y - s * z, out[8] = t * x * z + s * y;
    out[1] = t * x * y + s * z, out[5] = t * y * y + c, out[9] = t * y * z - s * x;
    out[2] = t * x * z - s * y, out[6] = t * y * z + s * x, out[10] = t * z * z + c;
}

// A column-major translation: the offset goes into entries 12 to 14.
void Translation(double x, double y, double z, double out[16]) {
    Mat4Identity(out);
    out[12] = x, out[13] = y, out[14] = z;
}

void CopyInto(const double from[16], double to[16]) {
    for (int i = 0; i < 16; ++i) to[i] = from[i];
}

// The origin offset is added so that the status bar shows the user's coordinates rather than the
// model's internal ones.
wxString PointText(const double p[3], const double offset[3]) {
    return wxString::Format("X%lf,Y%lf,Z%lf", p[0] + offset[0], p[1] + offset[1], p[2] + offset[2]);
}

// The viewport under a canvas position and the position from its left and top edges. Outside
// single mode the quadrant decides.
Viewport* ViewportUnder(Viewport* viewports, Viewport* chosen, int single, int clientWidth,
                               int clientHeight, int x, int y, int& lx, int& ly) {
    // With a single viewport, canvas positions are already viewport positions.
    if (single) {
        lx = x;
        ly = y;
        return chosen;
    }
    // The quadrant picks the viewport: top-left 0, top-right 1, bottom-left 2, bottom-right 3. A
    // position exactly on the half line counts as left or top.
    const bool left = x <= clientWidth / 2, top = y <= clientHeight / 2;
    Viewport* vp = &viewports[top ? (left ? 0 : 1) : (left ? 2 : 3)];
    lx = x - vp->RectX;
    ly = y + vp->RectY - vp->RectHeight;
    return vp;
}

}  // namespace

// The engine reads the data from the document after the posted "setCmdData" input, so the store
// must come first.
void TuTFormArea::SetCmdData(const CmdData& data) {
    Document->CmdData = data;
    PostEngineInput("setCmdData");
}

void TuTFormArea::SetSelData(const SelData& data) {
    Document->SelData = data;
    PostEngineInput("setSelData");
}

// The last mouse position is kept in logical pixels even before GL is ready. The positions used
// below are scaled to device pixels by the content scale factor.
void TuTFormArea::OnMotion(wxMouseEvent& event) {
    Document->LastMouseX = event.GetX();
    Document->LastMouseY = event.GetY();
    if (!GlReady) return;
    const double scale = GetContentScaleFactor();
    const int x = static_cast<int>(event.GetX() * scale), y = static_cast<int>(event.GetY() * scale);
    const int mode = Document->InputMode;
    if (mode == ModePan) {
        if (!Dragging) return;
        Viewport& vp = *ActiveViewport;
        double* v = vp.ViewMatrix;
        // World units per device pixel: the viewport shows 2 × HalfHeight over RectHeight pixels.
        // With HalfHeight 10 and RectHeight 500, s = 0.04, so a 25-pixel drag moves one unit.
        const double s = 2 * vp.HalfHeight / vp.RectHeight;
        const double up = s * (DragStart.y - y), right = s * (x - DragStart.x);
        double t1[16], t2[16], a[16], b[16];
        // v[1], v[5], v[9] and v[0], v[4], v[8] are the view's second and first rows: the screen's
        // up and right directions in world coordinates. Translating along them moves the scene
        // with the cursor.
        Translation(up * v[1], up * v[5], up * v[9], t1);
        Translation(right * v[0], right * v[4], right * v[8], t2);
        Mat4Multiply(v, t1, a);
        Mat4Multiply(a, t2, b);
        CopyInto(b, v);
        // The depth entry is forced back to 0, so the composed translations never push the view
        // along its own axis.
        v[14] = 0;
        // The start is moved to the current position each time, so every event applies only the
        // movement since the last one.
        DragStart = wxPoint(x, y);
        DragOffset = wxPoint(0, 0);
        RefreshViewOnly();
        return;
    }
    if (mode == ModeRotate) {
        if (!Dragging) return;
        double* v = ActiveViewport->ViewMatrix;
        // One degree per pixel of movement. With Shift held, the view turns about the screen's z
        // axis by a quarter degree per pixel of dx - dy. Otherwise it turns by dx about y, then by
        // dy about the first row of that first rotation.
        const int dx = x - DragStart.x, dy = y - DragStart.y;
        double r[16], out[16];
        if (event.ShiftDown()) {
            AxisRotation((dx - dy) * 0.25, 0, 0, 1, r);
        } else {
            double first[16], second[16];
            AxisRotation(dx, 0, 1, 0, first);
            AxisRotation(dy, first[0], first[4], first[8], second);
            Mat4Multiply(first, second, r);
        }
        // Here the rotation comes first in the product and the view second, the reverse of the
        // pan's order.
        Mat4Multiply(r, v, out);
        CopyInto(out, v);
        DragStart = wxPoint(x, y);
        DragOffset = wxPoint(0, 0);
        RefreshViewOnly();
        return;
    }
    if (mode == ModeZoom) {
        if (!Dragging) return;
        Viewport& vp = *ActiveViewport;
        // dy is measured from the press, since DragStart is not moved while zooming, and z0 is the
        // half height recorded at the press.
        const double dy = y - DragStart.y, h = vp.RectHeight, z0 = ZoomStartHalfHeight;
        // Dragging up shrinks the half height to z0·(1 + dy/h), and dragging down grows it twice
        // as fast, to z0·(1 + 2·dy/h). With z0 = 10 and h = 500, dy = -100 gives 8 and dy = +100
        // gives 14. The test |dy| < h keeps the upward factor above 0, and dy = 0 changes nothing.
        if (dy != 0 && dy * dy < h * h) SetHalfHeight(vp, dy < 0 ? z0 + z0 * dy / h : z0 + 2 * z0 * dy / h);
        RefreshViewOnly();
        return;
    }
    if (mode != ModePoint && mode != ModeSelect && mode != ModePickGroup && mode != ModeZoomWindow) return;

    int cx = 0, cy = 0;
    // The viewport under the mouse is looked up again on every motion. Previews and picks below
    // use it, not the active one.
    MouseViewport = ViewportUnder(Viewports, ActiveViewport, SingleViewport, ClientWidth, ClientHeight, x, y, cx, cy);
    if (mode == ModeZoomWindow) {
        if (event.LeftIsDown()) {
            // The band grows only while the mouse is over the viewport where the press made it
            // active. Its extent is kept as a signed width and height from the start corner.
            if (ActiveViewport == MouseViewport) {
                BandWindow[2] = cx - BandWindow[0];
                BandWindow[3] = cy - BandWindow[1];
            }
            RefreshViewOnly();
        }
        return;
    }
    Viewport& vp = *MouseViewport;
    // A viewport looking through a camera tracks no cursor.
    if (vp.ViewCamera) return;
    // The GL context must be current for the pick and the snap below.
    SetCurrent(*Context);
    double m[16];
    ViewProjection(vp, m);
    const int plane = vp.WorkingPlane;
    // The cursor is placed on the working plane through the grip base point: its coordinate on the
    // plane's normal axis w sets the plane's offset.
    const PlanePoint onPlane = PointOnWorkingPlane(vp, cx, cy, (&Document->GripBasePoint.x)[AxesOfPlane(plane).w]);
    CursorPointRecord& cursor = Document->CursorPoint;
    auto setCursor = [&cursor](const double p[3]) {
        cursor.x = p[0];
        cursor.y = p[1];
        cursor.z = p[2];
    };
    if (mode == ModePoint) {
        // Cleared first, so that a snap from an earlier move is not reused when snap is off or
        // finds nothing.
        Document->GridSnapPoint.GridSnapApplied = 0;
        CursorOnPlane = onPlane.valid;
        if (onPlane.valid) setCursor(onPlane.p);
        if (Document->SnapFlags & 1) {
            // SnapFlags bit 1 turns object snap on. The pick box is 10 by 10 pixels, and Shift
            // passes cullOff.
            const PickHit hit = Pick(cx, cy, 10, 10, vp, event.ShiftDown());
            SnapCursor(hit, cx, cy, vp);
            RefreshViewOnly();
        }
    }
    // While the left button is down the band follows the mouse. Otherwise the cursor is placed on
    // a grip, a snap point or the plane, in that order of precedence. With none of them, the
    // cursor stays where it was.
    if (event.LeftIsDown()) {
        if (ActiveViewport == MouseViewport) {
            BandWindow[2] = cx - BandWindow[0];
            BandWindow[3] = cy - BandWindow[1];
        }
    } else {
        // flag 1 marks a cursor held on a grip. OnLeftDown then sends that point, and select mode
        // opens the grip menu.
        cursor.flag = 0;
        SnapResult grip;
        if (!Document->HideGrips) grip = FindGripPoint(cx, cy, 4, 4, vp, m);
        if (grip.found) {
            const double p[3] = {grip.x, grip.y, grip.z};
            setCursor(p);
            cursor.flag = 1;
            // The grip is projected to viewport pixels, offset by RectX and RectY, and flipped
            // against ClientHeight into canvas rows. It is then divided by the scale, since
            // WarpPointer takes logical pixels. The pointer is moved only when it is not already
            // there.
            const ScreenPoint s = ProjectToScreen(m, vp, p);
            const int px = static_cast<int>(vp.RectX + s.x);
            const int py = ClientHeight - static_cast<int>(vp.RectY + s.y);
            if (px != x || py != y) WarpPointer(static_cast<int>(px / scale), static_cast<int>(py / scale));
            PostStatusText(PointText(p, Document->OriginOffset), 0);
        } else if (Document->GridSnapPoint.GridSnapApplied) {
            const double p[3] = {Document->GridSnapPoint.x, Document->GridSnapPoint.y, Document->GridSnapPoint.z};
            setCursor(p);
            PostStatusText(PointText(p, Document->OriginOffset), 0);
        } else if (onPlane.valid) {
            setCursor(onPlane.p);
            PostStatusText(PointText(onPlane.p, Document->OriginOffset), 0);
        }
    }
    // Outside point mode, the view is redrawn only while a band is shown.
    if (mode == ModePoint || BandWindowShown) RefreshViewOnly();
}

void TuTFormArea::OnLeftDown(wxMouseEvent& event) {
    if (!GlReady) return;
    SetCurrent(*Context);
    const double scale = GetContentScaleFactor();
    const int x = static_cast<int>(event.GetX() * scale), y = static_cast<int>(event.GetY() * scale);
    int cx = 0, cy = 0;
    // Outside single mode, a click makes the viewport under it the active one.
    Viewport* clicked = ViewportUnder(Viewports, ActiveViewport, SingleViewport, ClientWidth, ClientHeight, x, y, cx, cy);
    if (!SingleViewport) ActiveViewport = clicked;
    Viewport& vp = *clicked;
    const int mode = Document->InputMode;
    wxMenu* viewportMenu = SingleViewport ? &RestoreMenu : &ViewportMenu;
    auto popup = [&](wxMenu* menu) {
        if (OpenPopup)
            OpenPopup(menu, event.GetPosition());
        else
            PopupMenu(menu, event.GetPosition());
    };

    // A click in a camera viewport selects the camera's own group when nothing is selected yet.
    // The group is found by comparing pointers, and state 2 marks it selected. In the select
    // modes, the corner opens the viewport menu.
    if (vp.ViewCamera) {
        if (Document->SelectedGroups.empty()) {
            for (int pos = 0; pos < Store->GetCount(); ++pos) {
                if (Store->Item(pos) != static_cast<Group*>(vp.ViewCamera)) continue;
                Document->SelectedGroups.push_back(pos);
                Store->Item(pos)->state = 2;
                SelData sel;
                sel.kind = PickGroup;
                sel.index = pos;
                sel.selected = 1;
                SetSelData(sel);
                PostMenuCommand();
                break;
            }
        }
        if ((mode == ModeSelect || mode == ModePickGroup) && cx <= kCornerMenu && cy <= kCornerMenu) popup(viewportMenu);
        Refresh(false);
        return;
    }

    switch (mode) {
    case ModePan:
    case ModeRotate:
    case ModeZoom:
        Dragging = 1;
        DragStart = wxPoint(x, y);
        DragOffset = wxPoint(0, 0);
        // The zoom drag scales from the half height at the press.
        if (mode == ModeZoom) ZoomStartHalfHeight = static_cast<float>(vp.HalfHeight);
        return;
    case ModeZoomWindow:
        BandWindow[0] = cx, BandWindow[1] = cy, BandWindow[2] = BandWindow[3] = 0;
        BandWindowShown = 1;
        return;
    case ModePoint: {
        double p[3];
        // The ortho clamp works on the x and y axes unless the point comes from the plane, which
        // gives the plane's own u and v axes.
        int a = 0, b = 1;
        // Precedence of the point sent: a grid snap while snap is on, then a cursor held on a
        // grip, then the plane under the cursor.
        if ((Document->SnapFlags & 1) && Document->GridSnapPoint.GridSnapApplied) {
            p[0] = Document->GridSnapPoint.x, p[1] = Document->GridSnapPoint.y, p[2] = Document->GridSnapPoint.z;
        } else if (Document->CursorPoint.flag) {
            p[0] = Document->CursorPoint.x, p[1] = Document->CursorPoint.y, p[2] = Document->CursorPoint.z;
        } else {
            const PlaneAxes ax = AxesOfPlane(vp.WorkingPlane);
            const PlanePoint onPlane = PointOnWorkingPlane(vp, cx, cy, (&Document->GripBasePoint.x)[ax.w]);
            if (!onPlane.valid) {
                // A plane seen edge-on has no point under the cursor; sending the origin
                // instead would put geometry where nobody clicked.
                PostHistoryText(_("No point: working plane is edge-on"));
                return;
            }
            for (int i = 0; i < 3; ++i) p[i] = onPlane.p[i];
            a = ax.u, b = ax.v;
        }
        // With ortho on, the point is clamped against the rubber band's anchor while the band is
        // shown, otherwise against the grip base point when OrthoFromGripBase is set. When neither
        // holds, the point is left as it is.
        if (Document->OrthoOn) {
            const RubberBandRecord& band = Document->RubberBand;
            if (band.Shown) {
                const double ref[3] = {band.x, band.y, band.z};
                ClampOrtho(p, ref, a, b);
            } else if (Document->OrthoFromGripBase) {
                const double ref[3] = {Document->GripBasePoint.x, Document->GripBasePoint.y, Document->GripBasePoint.z};
                ClampOrtho(p, ref, a, b);
            }
        }
        CmdData data;
        // The engine takes coordinates in the user's frame, so the origin offset is added.
        data.x = p[0] + Document->OriginOffset[0];
        data.y = p[1] + Document->OriginOffset[1];
        data.z = p[2] + Document->OriginOffset[2];
        data.kind = 0;
        // Cleared so that the next click does not resend this snap point.
        Document->GridSnapPoint.GridSnapApplied = 0;
        SetCmdData(data);
        Refresh(false);
        return;
    }
    case ModeSelect:
    case ModePickGroup:
        break;
    default:
        return;
    }

    // A press within the 19-pixel top-left corner opens the viewport menu instead of picking.
    if (cx <= kCornerMenu && cy <= kCornerMenu) {
        popup(viewportMenu);
        Refresh(false);
        return;
    }
    // In select mode, a press while the cursor sits on a grip opens the grip menu and picks
    // nothing.
    if (mode == ModeSelect && Document->CursorPoint.flag) {
        popup(&GripMenu);
        return;
    }
    if (mode == ModePickGroup) Document->CursorPoint.flag = 0;
    // The pick box is 7 by 7 pixels. A band is started at the press, so that a drag from here
    // becomes a selection window on release.
    const PickHit hit = Pick(cx, cy, 7, 7, vp, event.ShiftDown());
    TogglePick(hit);
    BandWindow[0] = cx, BandWindow[1] = cy, BandWindow[2] = BandWindow[3] = 0;
    BandWindowShown = 1;
}

void TuTFormArea::TogglePick(const PickHit& hit) {
    // A print page hit swaps PrintPageShown between 1 and 2. A value of 0 is left alone.
    if (hit.kind == PickPrintPage) {
        if (Document->PrintPageShown) Document->PrintPageShown = Document->PrintPageShown == 1 ? 2 : 1;
        return;
    }
    IndexArray* list = nullptr;
    uint8_t* elementState = nullptr;
    int32_t* groupState = nullptr;
    Group* g = CurrentGroup;
    switch (hit.kind) {
    case PickLine:
        list = &Document->SelectedLines;
        elementState = &g->lineAttrs.Item(hit.index).state;
        break;
    case PickTriangle:
        list = &Document->SelectedTriangles;
        elementState = &g->triangleAttrs.Item(hit.index).state;
        break;
    case PickText:
        list = &Document->SelectedTexts;
        elementState = &g->textAttrs.Item(hit.index).state;
        break;
    case PickArc:
        list = &Document->SelectedArcs;
        elementState = &g->arcAttrs.Item(hit.index).state;
        break;
    case PickGroup:
        list = &Document->SelectedGroups;
        groupState = &Store->Item(hit.index)->state;
        break;
    default:
        return;
    }
    // State 2 marks a selected element or group, and 1 an unselected one.
    const int state = elementState ? *elementState : *groupState;
    auto setState = [&](int value) {
        if (elementState)
            *elementState = static_cast<uint8_t>(value);
        else
            *groupState = value;
    };
    SelData sel;
    sel.x = Document->CursorPoint.x;
    sel.y = Document->CursorPoint.y;
    sel.z = Document->CursorPoint.z;
    sel.kind = hit.kind;
    sel.index = hit.index;
    // A selected hit found in its list is removed and set back to 1. Every other hit, including
    // one in state 2 whose index is missing from the list, is appended and set to 2.
    if (state == 2 && !list->empty()) {
        const auto at = std::find(list->begin(), list->end(), hit.index);
        if (at != list->end()) {
            list->erase(at);
            setState(1);
            sel.selected = 0;
            SetSelData(sel);
            PostMenuCommand();
            return;
        }
    }
    list->push_back(hit.index);
    setState(2);
    PostHistoryText(wxString::Format(_("Selected 1, index=%d,type=%d"), hit.index, hit.kind));
    sel.selected = 1;
    SetSelData(sel);
    PostMenuCommand();
}

void TuTFormArea::OnLeftUp(wxMouseEvent&) {
    // Dragging ends on every release, band or not.
    Dragging = 0;
    if (!BandWindowShown) return;
    BandWindowShown = 0;
    // Read before normalising, since NormaliseWindow drops the sign. Example: a press at (100,
    // 100) released at (80, 90) gives -20 and -10, so it unselects. Releasing at (80, 120)
    // selects.
    const bool upAndLeft = BandWindow[2] < 0 && BandWindow[3] < 0;
    const PixelWindow w = NormaliseWindow(BandWindow[0], BandWindow[1], BandWindow[2], BandWindow[3]);
    BandWindow[0] = w.x0, BandWindow[1] = w.y0;
    BandWindow[2] = std::abs(BandWindow[2]), BandWindow[3] = std::abs(BandWindow[3]);
    // Only a band wider or taller than 7 pixels acts as a window; anything smaller was a plain
    // click.
    if (BandWindow[2] > kWindowThreshold || BandWindow[3] > kWindowThreshold) {
        if (Document->InputMode == ModeZoomWindow) {
            ZoomToBandWindow();
            // After the zoom, the engine is told to cancel its zoom-window command.
            PostEngineInput(_("Cancel Zoom Window"));
        } else if (upAndLeft) {
            UnselectInWindow();
        } else {
            SelectInWindow();
        }
    }
    Refresh(false);
}

void TuTFormArea::OnRightDown(wxMouseEvent& event) {
    const int mode = Document->InputMode;
    // In the navigation modes the right button opens the navigation menu. In point and select
    // modes it goes to the engine as "MouseRButton", and in any other mode it is ignored.
    if (mode >= ModePan && mode <= ModeZoom) {
        if (OpenPopup)
            OpenPopup(&NavigationMenu, event.GetPosition());
        else
            PopupMenu(&NavigationMenu, event.GetPosition());
        Refresh(false);
    } else if (mode == ModePoint || mode == ModeSelect) {
        PostEngineInput("MouseRButton");
    }
}
