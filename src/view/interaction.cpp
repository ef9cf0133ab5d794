// The canvas's side of picking, snap, grips, window selection and the previews: each gathers
// the document's state and hands it to the routines that do the work.
#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "model/group.h"
#include "model/group_store.h"
#include "view/construction_previews.h"
#include "view/gl_headers.h"
#include "view/grips.h"
#include "view/object_snap.h"
#include "view/print_pages.h"
#include "view/rubber_band.h"
#include "view/screen_projection.h"
#include "view/tutform_area.h"

namespace {

// Packs pointers to the four element selection lists in the order lines, triangles, texts, arcs,
// for the window routines that add or remove indices of the current group. Group selection is not
// among them: the group window routines take SelectedGroups directly.
SelectionLists ListsOf(DocumentState& doc) {
    return {&doc.SelectedLines, &doc.SelectedTriangles, &doc.SelectedTexts, &doc.SelectedArcs};
}

// Counts of the five selection lists in the order lines, triangles, texts, arcs, groups. The
// message tables in SelectInWindow and UnselectInWindow are indexed in this same order.
struct ListSizes {
    size_t n[5];
};

ListSizes SizesOf(const DocumentState& doc) {
    return {{doc.SelectedLines.size(), doc.SelectedTriangles.size(), doc.SelectedTexts.size(),
             doc.SelectedArcs.size(), doc.SelectedGroups.size()}};
}

}  // namespace

// Copies the current group, the store, the group-edit flag and the visibility mask into a pick
// scene. Print page outlines are drawn into the pick only while they are shown, so a hidden page
// can never be hit. When too many elements fall under the box, a history message is posted, but
// the hit is still returned.
PickHit TuTFormArea::Pick(int x, int y, int boxWidth, int boxHeight, const Viewport& vp, bool cullOff) {
    PickScene scene;
    scene.current = CurrentGroup;
    scene.store = Store.get();
    scene.groupEdit = Document->GroupEditFlag;
    scene.visibilityMask = Document->VisibilityMask;
    if (Document->PrintPageShown) scene.drawPrintPages = [this] { EmitPrintPageOutlines(*Document, 0, 0); };
    const FeedbackResult r = PickInViewport(scene, x, y, boxWidth, boxHeight, vp, cullOff);
    if (r.overflow) PostHistoryText(_("Too many elements under cursor"));
    return r.hit;
}

// Hands the scene and the earlier pick to the snap routine and writes the outcome into the
// document's GridSnapPoint. GridSnapApplied always takes the result's found flag, but the
// coordinates change only on a hit, so callers must check the flag before reading them.
void TuTFormArea::SnapCursor(const PickHit& pick, int x, int y, const Viewport& vp) {
    SnapScene scene;
    scene.current = CurrentGroup;
    scene.store = Store.get();
    scene.groupEdit = Document->GroupEditFlag;
    scene.snapFlags = Document->SnapFlags;
    scene.cursorPoint[0] = Document->CursorPoint.x;
    scene.cursorPoint[1] = Document->CursorPoint.y;
    scene.cursorPoint[2] = Document->CursorPoint.z;
    scene.cursorOnPlane = CursorOnPlane != 0;
    scene.gripBase[0] = Document->GripBasePoint.x;
    scene.gripBase[1] = Document->GripBasePoint.y;
    scene.gripBase[2] = Document->GripBasePoint.z;
    const SnapResult r = ::SnapCursor(scene, pick, x, y, vp);
    GridSnapRecord& out = Document->GridSnapPoint;
    out.GridSnapApplied = r.found;
    if (r.found) {
        out.x = r.x;
        out.y = r.y;
        out.z = r.z;
    }
}

// Grips are searched among the document's five selection lists and, when print pages are shown,
// the print window rectangle, passed as x0, y0, x1, y1.
SnapResult TuTFormArea::FindGripPoint(int x, int y, int halfWidth, int halfHeight, const Viewport& vp,
                                      const double m[16]) {
    GripScene scene;
    scene.current = CurrentGroup;
    scene.store = Store.get();
    scene.groupEdit = Document->GroupEditFlag;
    scene.visibilityMask = Document->VisibilityMask;
    scene.printPageShown = Document->PrintPageShown;
    const PrintWindowRecord& pw = Document->PrintWindow;
    scene.printWindow[0] = pw.x0;
    scene.printWindow[1] = pw.y0;
    scene.printWindow[2] = pw.x1;
    scene.printWindow[3] = pw.y1;
    scene.lines = &Document->SelectedLines;
    scene.triangles = &Document->SelectedTriangles;
    scene.texts = &Document->SelectedTexts;
    scene.arcs = &Document->SelectedArcs;
    scene.groups = &Document->SelectedGroups;
    return ::FindGripPoint(scene, x, y, halfWidth, halfHeight, vp, m);
}

// Each list's size is compared before and after the selection, so each list that grew reports how
// many were added: 3 selected lines becoming 7 posts "Selected 4 line(s)". Elements are selected
// only when there is a current group, and groups only outside group editing.
void TuTFormArea::SelectInWindow() {
    const PixelWindow w = NormaliseWindow(BandWindow[0], BandWindow[1], BandWindow[2], BandWindow[3]);
    const Viewport& vp = *ActiveViewport;
    double m[16];
    ViewProjection(vp, m);
    const ListSizes before = SizesOf(*Document);
    if (CurrentGroup)
        SelectGroupElementsInWindow(*CurrentGroup, w, ListsOf(*Document), vp, m, Document->VisibilityMask);
    if (!Document->GroupEditFlag) WindowSelectGroups(*Store, w, Document->SelectedGroups, vp, m);
    const ListSizes after = SizesOf(*Document);
    // wxTRANSLATE only marks the strings for extraction. They are translated by wxGetTranslation
    // when the message is formatted.
    static const char* const messages[5] = {wxTRANSLATE("Selected %d line(s)"), wxTRANSLATE("Selected %d triangle(s)"),
                                            wxTRANSLATE("Selected %d Text(s)"),
                                            wxTRANSLATE("Selected %d Circle(s)/Arc(s)"),
                                            wxTRANSLATE("Selected %d Group(s)")};
    for (int k = 0; k < 5; ++k)
        if (after.n[k] != before.n[k])
            PostHistoryText(wxString::Format(wxGetTranslation(messages[k]), static_cast<int>(after.n[k] - before.n[k])));
    PostMenuCommand();
}

// As SelectInWindow, but the count reported is before minus after, so removed elements give a
// positive number.
void TuTFormArea::UnselectInWindow() {
    const PixelWindow w = NormaliseWindow(BandWindow[0], BandWindow[1], BandWindow[2], BandWindow[3]);
    const Viewport& vp = *ActiveViewport;
    double m[16];
    ViewProjection(vp, m);
    const ListSizes before = SizesOf(*Document);
    if (CurrentGroup)
        UnselectGroupElementsInWindow(*CurrentGroup, w, ListsOf(*Document), vp, m, Document->VisibilityMask);
    if (!Document->GroupEditFlag) WindowDeselectGroups(*Store, w, Document->SelectedGroups, vp, m);
    const ListSizes after = SizesOf(*Document);
    static const char* const messages[5] = {
        wxTRANSLATE("Unselected %d line(s)"), wxTRANSLATE("Unselected %d triangle(s)"),
        wxTRANSLATE("Unselected %d Text(s)"), wxTRANSLATE("Unselected %d Circle(s)/Arc(s)"),
        wxTRANSLATE("Unselected %d Group(s)")};
    for (int k = 0; k < 5; ++k)
        if (after.n[k] != before.n[k])
            PostHistoryText(wxString::Format(wxGetTranslation(messages[k]), static_cast<int>(before.n[k] - after.n[k])));
    PostMenuCommand();
}

// Moves the view's translation, entries 12 and 13 of the column-major matrix, by the fit's
// offsets, then sets the new half height.
void TuTFormArea::ApplyZoomFit(Viewport& vp, const ZoomFit& fit) {
    vp.ViewMatrix[13] += fit.dy;
    vp.ViewMatrix[12] += fit.dx;
    SetHalfHeight(vp, fit.halfHeight);
    RefreshViewOnly();
}

// The band is stored in pixels from the top. The fit wants them from the bottom, so each y is
// flipped as h - y. Flipping swaps their order, hence min and max. Example: h = 600 with band rows
// 100 and 300 gives 500 and 300, and the fit rectangle spans 300 to 500. When no fit is returned,
// the view is left as it was.
void TuTFormArea::ZoomToBandWindow() {
    Viewport& vp = *ActiveViewport;
    const PixelWindow w = NormaliseWindow(BandWindow[0], BandWindow[1], BandWindow[2], BandWindow[3]);
    const double h = vp.RectHeight;
    const double b1 = h - w.y0, b2 = h - w.y1;
    if (const auto fit = FitViewportToRect(w.x0, std::min(b1, b2), w.x1, std::max(b1, b2), 1.0, vp))
        ApplyZoomFit(vp, *fit);
}

// The engine's zoom request always fits the print window: a zoom-window drag fits the band
// itself when the button is released, so a band left over from it is never reused.
void TuTFormArea::ZoomWindow() {
    // No zoom happens while a group is being edited.
    if (Document->GroupEditFlag) return;
    Viewport& vp = *ActiveViewport;
    const PrintWindowRecord& pw = Document->PrintWindow;
    if (const auto fit = FitViewportToPrintWindow(vp, pw.x0, pw.y0, pw.x1, pw.y1)) ApplyZoomFit(vp, *fit);
}

void TuTFormArea::DrawPrintPages(const double* offset) { ::DrawPrintPages(*Document, offset); }

void TuTFormArea::DrawRubberBands(const double clamped[3]) {
    ::DrawRubberBands(*Document, clamped, MouseViewport->WorkingPlane);
}

void TuTFormArea::DrawBaseRectangle() { ::DrawBaseRectangle(*Document); }

// The rectangle spans from the rubber band's anchor to the cursor point, on the working plane of
// the viewport under the mouse, in the current colour.
void TuTFormArea::DrawRectPreview() {
    const double r[3] = {Document->RubberBand.x, Document->RubberBand.y, Document->RubberBand.z};
    const double k[3] = {Document->CursorPoint.x, Document->CursorPoint.y, Document->CursorPoint.z};
    const ColourRecord& c = Document->CurrentColour;
    const float colour[3] = {c.r, c.g, c.b};
    ::DrawRectPreview(r, k, MouseViewport->WorkingPlane, colour);
}

void TuTFormArea::DrawCirclePreview(int segments, const double point[3]) {
    const double r[3] = {Document->RubberBand.x, Document->RubberBand.y, Document->RubberBand.z};
    const ColourRecord& c = Document->CurrentColour;
    const float colour[3] = {c.r, c.g, c.b};
    ::DrawCirclePreview(segments, r, point, MouseViewport->WorkingPlane, colour);
}

void TuTFormArea::DrawBoxPreview(const double sizes[3]) {
    const double r[3] = {Document->RubberBand.x, Document->RubberBand.y, Document->RubberBand.z};
    const ColourRecord& c = Document->CurrentColour;
    const float colour[3] = {c.r, c.g, c.b};
    ::DrawBoxPreview(r, sizes, colour);
}

// The selection lists hold indices into the current group, so there is nothing to draw without
// one.
void TuTFormArea::DrawSelectionGrips() {
    if (!CurrentGroup) return;
    DrawSelection(*CurrentGroup, &Document->SelectedLines, &Document->SelectedTriangles, &Document->SelectedTexts,
                  &Document->SelectedArcs);
}
