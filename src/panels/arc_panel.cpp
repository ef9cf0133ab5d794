// The circle-and-arc property page.
#include "panels/arc_panel.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "model/group.h"
#include "model/number_text.h"

namespace {

constexpr double Pi = 3.141592653589793;
// The factor Pi / 180, applied to angles typed in degrees.
constexpr double DegreesToRadians = 0.017453292519943295;

// A stored plane outside 0 to 2 is shown as Z. OnApply compares against the same mapping, so such
// a plane counts as changed only when another axis is picked.
int ShownPlane(int plane) { return plane >= 0 && plane <= 2 ? plane : 2; }

}  // namespace

// Each text box is bound through a validator to the Values entry of the same index, so
// TransferDataToWindow and TransferDataFromWindow move text between them. Indexes 0 to 2 are the
// centre, 3 the radius, and 4 and 5 the two angles.
ArcPanel::ArcPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {
    wxBoxSizer* top = BeginPage(277, 276, 275);
    AddLine(top);
    ColourButton = AddPointRow(top, _("Center"), ID_COLOUR, Boxes, Values);
    Bind(wxEVT_BUTTON, &ArcPanel::OnColour, this, ID_COLOUR);
    AddLine(top);
    const wxString planes[] = {"X", "Y", "Z"};
    PlaneBox = new wxRadioBox(this, wxID_ANY, "Plane", wxDefaultPosition, wxDefaultSize, 3, planes, 1,
                              wxRA_SPECIFY_ROWS);
    top->Add(PlaneBox, 0, wxEXPAND | wxALL, 5);
    auto* radiusRow = new wxBoxSizer(wxHORIZONTAL);
    radiusRow->Add(new wxStaticText(this, wxID_ANY, _("Radius")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    Boxes[3] = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                              wxTextValidator(wxFILTER_NUMERIC, &Values[3]));
    radiusRow->Add(Boxes[3], 1, wxALL, 10);
    top->Add(radiusRow, 0, wxEXPAND);
    AddLine(top);
    const wxString units[] = {_("Degrees"), _("Radians")};
    UnitsBox = new wxRadioBox(this, ID_ANGLE_UNITS, "Angle units", wxDefaultPosition, wxDefaultSize, 2, units, 1,
                              wxRA_SPECIFY_ROWS);
    Bind(wxEVT_RADIOBOX, &ArcPanel::OnAngleUnits, this, ID_ANGLE_UNITS);
    top->Add(UnitsBox, 0, wxEXPAND | wxALL, 5);
    for (int i = 0; i < 2; ++i) {
        auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, i == 0 ? "Point 1 Angle" : "Point 2 Angle");
        Boxes[4 + i] = new wxTextCtrl(frame->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition,
                                      wxDefaultSize, 0, wxTextValidator(wxFILTER_NUMERIC, &Values[4 + i]));
        frame->Add(Boxes[4 + i], 0, wxEXPAND | wxALL, 5);
        top->Add(frame, 0, wxEXPAND | wxALL, 5);
    }
    EndPage(top);
}

// The first selected index drives everything the page shows. The result is null when there is no
// group or no selection, when the index is out of range, or when the arc lacks any of its centre,
// start or end.
Arc* ArcPanel::FirstArc() const {
    Group* group = Document->CurrentGroup;
    if (!group || Document->SelectedArcs.empty()) return nullptr;
    const int pos = Document->SelectedArcs.front();
    if (pos < 0 || pos >= group->arcs.GetCount()) return nullptr;
    Arc& arc = group->arcs.Item(pos);
    return arc.centre && arc.start && arc.end ? &arc : nullptr;
}

// Selection 0 means degrees: Pi / 2 is shown as 90.
wxString ArcPanel::AngleText(double radians) const {
    return FormatReal(UnitsBox->GetSelection() == 0 ? radians * 180.0 / Pi : radians);
}

// The centre is shown shifted by OriginOffset, so typed coordinates are in that shifted frame.
void ArcPanel::ShowSelection() {
    const Arc* arc = FirstArc();
    if (!arc) return;
    const ElemAttr& attr = Document->CurrentGroup->arcAttrs[Document->SelectedArcs.front()];
    std::copy(attr.blockIds, attr.blockIds + 4, BlockIds);
    const double centre[3] = {arc->centre->x, arc->centre->y, arc->centre->z};
    for (int i = 0; i < 3; ++i) Values[i] = FormatReal(centre[i] + Document->OriginOffset[i]);
    Values[3] = FormatReal(arc->GetRadius());
    Values[4] = AngleText(arc->GetAngle(1));
    Values[5] = AngleText(arc->GetAngle(2));
    PlaneBox->SetSelection(ShownPlane(arc->GetPlane()));
    TransferDataToWindow();
    ShowColour(arc->colour, ArcColour, ColourButton);
}

// Reformats both angles from the stored arc, which drops any angle typed but not yet applied.
void ArcPanel::OnAngleUnits(wxCommandEvent&) {
    const Arc* arc = FirstArc();
    if (!arc) return;
    Values[4] = AngleText(arc->GetAngle(1));
    Values[5] = AngleText(arc->GetAngle(2));
    TransferDataToWindow();
}

void ArcPanel::OnApply(wxCommandEvent&) {
    Arc* first = FirstArc();
    if (!first) return;
    Group* group = Document->CurrentGroup;
    TransferDataFromWindow();

    const IndexArray& selected = Document->SelectedArcs;
    const bool blocks = BlocksChanged(group->arcAttrs[selected.front()].blockIds);
    const bool colour = ColourDiffers(first->colour, ArcColour);

    // A changed box counts at the number it begins with; one without a finite leading number,
    // or a radius that is not positive, is not taken.
    auto leading = [this](int box, const wxString& label, const wxString& shown, double& out) {
        // Text still equal to what the page would show counts as untouched, so FormatReal's
        // rounding never moves an arc.
        if (Values[box] == shown) return false;
        if (ParseLeadingNumber(Values[box], out)) return true;
        ReportBad(label, Values[box]);
        return false;
    };
    const double* offset = Document->OriginOffset;
    const double centre[3] = {first->centre->x, first->centre->y, first->centre->z};
    const wxString axes[3] = {_("X"), _("Y"), _("Z")};
    double move[3] = {0, 0, 0};
    bool centreChanged = false;
    for (int i = 0; i < 3; ++i) {
        double typed = 0;
        if (!leading(i, axes[i], FormatReal(centre[i] + offset[i]), typed)) continue;
        // With stored x 2 and offset 10 the page shows 12; typing 15 gives a move of 3. Every
        // selected arc shifts by that same amount.
        move[i] = typed - centre[i] - offset[i];
        // A typed value can be finite while the difference is not, for example when subtracting
        // overflows.
        if (!std::isfinite(move[i])) {
            ReportBad(axes[i], Values[i]);
            move[i] = 0;
            continue;
        }
        centreChanged = true;
    }
    double radius = 0;
    bool radiusChanged = leading(3, _("Radius"), FormatReal(first->GetRadius()), radius);
    if (radiusChanged && radius <= 0) {
        ReportBad(_("Radius"), Values[3]);
        radiusChanged = false;
    }
    const int plane = PlaneBox->GetSelection();
    const bool planeChanged = plane != ShownPlane(first->GetPlane());
    const bool degrees = UnitsBox->GetSelection() == 0;
    double typedAngle[2] = {0, 0};
    bool angleChanged[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        const wxString label = k == 0 ? "Point 1 Angle" : "Point 2 Angle";
        angleChanged[k] = leading(4 + k, label, AngleText(first->GetAngle(k + 1)), typedAngle[k]);
        // Typed degrees become radians here, so 90 becomes Pi / 2. Every selected arc gets the
        // same typed angles.
        if (angleChanged[k] && degrees) typedAngle[k] *= DegreesToRadians;
    }
    const bool geometry = centreChanged || radiusChanged || planeChanged || angleChanged[0] || angleChanged[1];
    // With nothing changed the page only refocuses the command line; no undo level is taken.
    if (!(blocks || colour || geometry)) {
        PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
        return;
    }

    // The undo level comes before any write. Arcs are filtered by the same tests as FirstArc.
    TakeUndoLevel();
    std::vector<Arc*> arcs;
    std::vector<uint8_t*> ids;
    for (int pos : selected) {
        if (pos < 0 || pos >= group->arcs.GetCount()) continue;
        Arc& arc = group->arcs.Item(pos);
        if (!arc.centre || !arc.start || !arc.end) continue;
        arcs.push_back(&arc);
        ids.push_back(group->arcAttrs[pos].blockIds);
    }
    if (blocks) WriteBlockIds(ids, _("error--Circle/Arc(s) already has 4 Ids(max value), Ignoring..."));
    if (colour) {
        Colour* c = group->AddColour(ArcColour);
        for (Arc* arc : arcs) arc->SetColour(*c);
    }
    // A change of blocks or colour alone finishes here, without touching vertex records.
    if (!geometry) {
        PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
        return;
    }
    const bool anyAngle = angleChanged[0] || angleChanged[1];
    for (Arc* arc : arcs) {
        // A circle keeps its start and end in one record.
        bool full = arc->start == arc->end;
        // Scratch points: records shared with other elements stay where they are.
        Vertex c = *arc->centre, s = *arc->start, e = *arc->end;
        // The arc points at local copies while it is edited. It is re-pointed to pooled records
        // below, before the copies go out of scope.
        arc->centre = &c;
        arc->start = &s;
        arc->end = &e;
        if (centreChanged) arc->Translate(move);
        // An angle that was not typed is read from each arc after its translation.
        double a1 = typedAngle[0], a2 = typedAngle[1];
        double p[3];
        if (angleChanged[0]) {
            arc->PointAtAngle(p, a1);
            s.x = p[0], s.y = p[1], s.z = p[2];
        } else {
            a1 = arc->GetAngle(1);
        }
        if (angleChanged[1]) {
            arc->PointAtAngle(p, a2);
            e.x = p[0], e.y = p[1], e.z = p[2];
        } else {
            a2 = arc->GetAngle(2);
        }
        if (radiusChanged) {
            // Equal angles, or a circle with no angle typed, are rebuilt as a full circle with no
            // end angle.
            if ((!full || anyAngle) && a1 != a2) {
                arc->SetByAngles(radius, a1, a2);
            } else {
                arc->SetByAngles(radius, a1, std::nullopt);
                full = true;
            }
        }
        if (planeChanged) arc->ChangePlane(plane);
        Vertex* newCentre = group->AddVertex(c);
        Vertex* newStart = group->AddVertex(s);
        // The end shares the start's record whenever the result is a full circle, keeping one
        // record for both points.
        Vertex* newEnd = a1 == a2 || (full && !anyAngle) ? newStart : group->AddVertex(e);
        arc->centre = newCentre;
        arc->start = newStart;
        arc->end = newEnd;
    }
    // Runs once, after every arc holds its new records.
    group->PurgeVertices();
    PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
}

// The picked colour reaches the arcs only on Apply, where it is compared with the first arc's
// colour.
void ArcPanel::OnColour(wxCommandEvent&) { PickColour(ArcColour, ColourButton); }
