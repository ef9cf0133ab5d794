// The slice command: the selected lines and triangles are cut by the plane through three points
// and everything on its far side goes.
#include <cmath>

#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_refs.h"

using namespace edit_geometry;

namespace {

// Points within this of the plane lie in it: the plane of three oblique points misses its own
// points by rounding steps.
constexpr double kPlaneBand = 1e-6;

// Returns the signed value of the plane's equation at p. Values inside the band are forced to 0,
// so points on the plane count as being on neither side.
double PlaneValue(const Vertex& p, const double plane[4]) {
    const double f = plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3];
    return std::fabs(f) <= kPlaneBand ? 0 : f;
}

// Copies the position, colour, normal and texture coordinate of corner k into plain arrays; every
// corner pointer must be set.
void CornerInto(const Triangle& t, int k, double p[3], float c[3], float n[3], float uv[2]) {
    p[0] = t.v[k]->x, p[1] = t.v[k]->y, p[2] = t.v[k]->z;
    c[0] = t.c[k]->r, c[1] = t.c[k]->g, c[2] = t.c[k]->b;
    n[0] = t.n[k]->x, n[1] = t.n[k]->y, n[2] = t.n[k]->z;
    uv[0] = t.t[k]->u, uv[1] = t.t[k]->v;
}

// Makes a detached copy of the triangle that ClipByPlane can rewrite without touching the model.
TriangleData DataOf(const Triangle& t) {
    TriangleData d;
    CornerInto(t, 0, d.p1, d.c1, d.normal1, d.uv1);
    CornerInto(t, 1, d.p2, d.c2, d.normal2, d.uv2);
    CornerInto(t, 2, d.p3, d.c3, d.normal3, d.uv3);
    d.texture = t.texture;
    return d;
}

// Only the three positions are checked; colours, normals and coordinates are not.
bool IsFinite(const TriangleData& d) {
    return edit_geometry::IsFinite(d.p1) && edit_geometry::IsFinite(d.p2) && edit_geometry::IsFinite(d.p3);
}

}  // namespace

// Steps 1 to 3 collect the three plane points into TriangleScratch, and SliceSelection runs after
// the third.
void CmdEngine::CmdSlice() {
    if (TransparentMode == 0 && (InputText == _("**Cancel**") || InputText.empty())) {
        PrintHistory(InputText);
        ClearSelection();
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Slice--"));
        if (SelectedLines->empty() && SelectedTriangles->empty()) {
            PrintHistory(_("Select lines, triangles to slice before the Slice command"));
            EndCommand();
            return;
        }
        PromptText = _("Select slice plane, pickpoint 1:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;
    // Undo is offered only once a point exists, and it steps back by one point.
    const bool back = Step >= 2 && (InputText == OneLetterWord("U", 0) || InputText == OneLetterWord("u", 0));
    if (back) {
        PrintHistory(InputText);
        InputText = "BlankCommand";
        if (Step == 2) {
            PromptText = _("Select slice plane, pickpoint 1:");
            RubberBand->Shown = 0;
            Step = 1;
        } else {
            // Going back from Step 3 returns the band's anchor to the first point, saved in x2, y2
            // and z2 at Step 2, and restores the colour saved at the same time.
            RubberBand->x = RubberBand->x2, RubberBand->y = RubberBand->y2, RubberBand->z = RubberBand->z2;
            *BandBaseColour = *BandSecondColour;
            RubberBand->SecondShown = 0;
            PromptText = _("Select slice plane, pickpoint 2 or [Undo]:");
            Step = 2;
        }
        SetPrompt(PromptText);
        return;
    }
    // A relative first point is used as typed; the later ones go from the point before.
    const double* from = Step == 1 ? nullptr : Step == 2 ? TriangleScratch.p1 : TriangleScratch.p2;
    double p[3];
    // If TakePoint does not yield a point, the step stays as it is.
    if (!TakePoint(from, false, p)) return;
    if (Step == 1) {
        RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2];
        RubberBand->Shown = 1;
        *BandBaseColour = *CurrentColour;
        TriangleScratch.SetVertex1(p);
        TriangleScratch.SetColour1(CurrentColour->r, CurrentColour->g, CurrentColour->b);
        PromptText = _("Select slice plane, pickpoint 2 or [Undo]:");
        SetPrompt(PromptText);
        Step = 2;
        return;
    }
    if (Step == 2) {
        *BandSecondColour = *BandBaseColour;
        *BandBaseColour = *CurrentColour;
        // The first point moves to the band's second end and the new point becomes the anchor, so
        // both points stay drawn.
        RubberBand->x2 = RubberBand->x, RubberBand->y2 = RubberBand->y, RubberBand->z2 = RubberBand->z;
        RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2];
        RubberBand->SecondShown = 1;
        TriangleScratch.SetVertex2(p);
        TriangleScratch.SetColour2(CurrentColour->r, CurrentColour->g, CurrentColour->b);
        PromptText = _("Select slice plane, Next point:");
        SetPrompt(PromptText);
        Step = 3;
        return;
    }
    TriangleScratch.SetVertex3(p);
    SliceSelection();
}

// The positive side of the plane, as its coefficients come out of the three points, is the side
// that is removed.
void CmdEngine::SliceSelection() {
    double plane[4];
    // A sum of finite coefficients that overflows is refused like a non-finite coefficient.
    if (TriangleScratch.GetPlane(plane) == 0 || !std::isfinite(plane[0] + plane[1] + plane[2] + plane[3])) {
        PrintHistory(_("Error"));
        EndCommand();
        return;
    }
    // Whatever lies wholly on the far side ends in state 2 and goes in one deletion; the rest
    // stays in state 1.
    const IndexArray lines = ValidEntries(*SelectedLines, DMV->lines.GetCount());
    const IndexArray triangles = ValidEntries(*SelectedTriangles, DMV->triangles.GetCount());
    // Every valid selected line and triangle starts in state 1, which is kept; the kind numbers 1
    // and 2 match lines and triangles.
    DMV->SetStateList(1, lines, 1);
    DMV->SetStateList(1, triangles, 2);
    for (int pos : lines) {
        Line& line = DMV->lines[pos];
        const double f1 = PlaneValue(*line.v1, plane), f2 = PlaneValue(*line.v2, plane);
        // Ends on the plane count as 0, so a line lying in the plane, or touching it from the far
        // side, is removed too.
        if (f1 >= 0 && f2 >= 0) {
            DMV->lineAttrs[pos].state = 2;
            continue;
        }
        // Only a line with one end strictly on each side is cut; one touching the plane from the
        // kept side is left whole.
        if (!((f1 > 0 && f2 < 0) || (f1 < 0 && f2 > 0))) continue;
        double crossing[3];
        float colour[3];
        if (LineRef(&line).PlaneCrossing(crossing, colour, plane) <= 0 || !IsFinite(crossing)) continue;
        // The far end is replaced by the crossing, with the colour PlaneCrossing gives for it, so
        // the part on the kept side remains.
        if (f1 > 0) {
            line.v1 = DMV->AddVertex(crossing);
            line.c1 = DMV->AddColour(colour);
        } else {
            line.v2 = DMV->AddVertex(crossing);
            line.c2 = DMV->AddColour(colour);
        }
    }
    for (int pos : triangles) {
        Triangle& t = DMV->triangles[pos];
        const double f[3] = {PlaneValue(*t.v[0], plane), PlaneValue(*t.v[1], plane), PlaneValue(*t.v[2], plane)};
        if (f[0] >= 0 && f[1] >= 0 && f[2] >= 0) {
            DMV->triangleAttrs[pos].state = 2;
            continue;
        }
        // The triangle lies wholly on the kept side, counting corners in the plane.
        if (f[0] <= 0 && f[1] <= 0 && f[2] <= 0) continue;
        TriangleData kept = DataOf(t);
        TriangleData cutOff;
        double values[3];
        // The same band is passed so that the clip and the tests above agree on which corners lie
        // in the plane.
        const int code = kept.ClipByPlane(values, plane, cutOff, kPlaneBand);
        // A code of 0 or less leaves the triangle unchanged. A code of 12 or more asks for a
        // second triangle, built from the values and the cut-off part.
        if (code <= 0) continue;
        TriangleData piece;
        if (code >= 12) piece.BuildClipPiece(values, plane, cutOff, kept, code);
        if (!IsFinite(kept) || (code >= 12 && !IsFinite(piece))) continue;
        const double* p[3] = {kept.p1, kept.p2, kept.p3};
        const float* c[3] = {kept.c1, kept.c2, kept.c3};
        const float* n[3] = {kept.normal1, kept.normal2, kept.normal3};
        const float* uv[3] = {kept.uv1, kept.uv2, kept.uv3};
        // The triangle is pointed at newly added entries for every corner rather than editing the
        // entries it pointed at before.
        for (int k = 0; k < 3; ++k) {
            t.v[k] = DMV->AddVertex(p[k]);
            t.c[k] = DMV->AddColour(c[k]);
            t.n[k] = DMV->AddNormal(n[k]);
            t.t[k] = DMV->AddTexCoord(uv[k]);
        }
        if (code >= 12) DMV->AddTriangle(piece);
    }
    // Arcs, texts and groups are not cut, so they stay as they are, no longer selected.
    DMV->SetStateList(1, *SelectedArcs, 7);
    DMV->SetStateList(1, *SelectedTexts, 6);
    SelectedArcs->clear();
    SelectedTexts->clear();
    // Groups are set back to state 1 and their rows deselected in the frame, so the deletion takes
    // no group with it.
    if (!SelectedGroups->empty()) {
        if (AGrn) AGrn->SetAllStates(1);
        SelectedGroups->clear();
        SendFrameEvent(ID_DESELECT_GROUP_ROWS, 0);
    }
    DeleteSelection();
    InputText = wxString();
    EndCommand();
}
