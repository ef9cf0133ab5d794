// The line property page.
#include "panels/line_panel.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "model/group.h"
#include "model/number_text.h"

// The two colour buttons are routed by this static table; Apply, Cancel and the blocks button are
// bound at run time by BeginPage, since each page passes its own ids for them.
wxBEGIN_EVENT_TABLE(LinePanel, PropertyPage)
    EVT_BUTTON(LinePanel::ID_COLOUR1, LinePanel::OnColour1)
    EVT_BUTTON(LinePanel::ID_COLOUR2, LinePanel::OnColour2)
wxEND_EVENT_TABLE()

namespace {

const Vertex NoVertex;
const Colour NoColour;

const Vertex& VertexOf(const Vertex* v) { return v ? *v : NoVertex; }

// Copies the three channels into rgb, taking NoColour's channels when c is null.
void CopyColour(const Colour* c, float rgb[3]) {
    const Colour& colour = c ? *c : NoColour;
    rgb[0] = colour.r;
    rgb[1] = colour.g;
    rgb[2] = colour.b;
}

// Channels are compared exactly with ==, so 0.5 against 0.5000001 counts as a different colour.
bool SameColour(const Colour* c, const float rgb[3]) {
    const Colour& colour = c ? *c : NoColour;
    return colour.r == rgb[0] && colour.g == rgb[1] && colour.b == rgb[2];
}

}  // namespace

LinePanel::LinePanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {
    // Apply, cancel and blocks ids, in the order BeginPage takes them. Values and Boxes share one
    // layout: index 0 is snap, 1 to 3 are end 1's X, Y, Z and 4 to 6 end 2's.
    wxBoxSizer* top = BeginPage(258, 257, 256);
    auto* snapGrid = new wxFlexGridSizer(2);
    Boxes[0] = AddBox(snapGrid, _("Snap"), &Values[0]);
    top->Add(snapGrid);
    for (int end = 1; end <= 2; ++end) {
        AddLine(top);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, end == 1 ? _("Point 1") : _("Point 2")), 0,
                 wxALL | wxALIGN_CENTER_VERTICAL, 10);
        auto* button = new wxButton(this, end == 1 ? ID_COLOUR1 : ID_COLOUR2, wxString());
        row->Add(button, 0, wxALL, 5);
        (end == 1 ? Colour1Button : Colour2Button) = button;
        top->Add(row);
        auto* grid = new wxFlexGridSizer(2);
        // first is 1 for end 1 and 4 for end 2, so end 2's X, Y and Z land in slots 4, 5 and 6.
        const int first = end == 1 ? 1 : 4;
        Boxes[first] = AddBox(grid, _("X"), &Values[first]);
        Boxes[first + 1] = AddBox(grid, _("Y"), &Values[first + 1]);
        Boxes[first + 2] = AddBox(grid, _("Z"), &Values[first + 2]);
        top->Add(grid);
    }
    EndPage(top);
}

// Only the front of the selection is checked, and only against the current group's line count.
Line* LinePanel::FirstLine() const {
    Group* group = Document->CurrentGroup;
    if (!group || Document->SelectedLines.empty()) return nullptr;
    const int pos = Document->SelectedLines.front();
    if (pos < 0 || pos >= group->lines.GetCount()) return nullptr;
    return &group->lines.Item(pos);
}

void LinePanel::ShowSelection() {
    const Line* line = FirstLine();
    if (!line) return;
    // Indexed with the same position FirstLine just bounds-checked, so lineAttrs is read in step
    // with lines.
    const LineAttr& attr = Document->CurrentGroup->lineAttrs[Document->SelectedLines.front()];
    // The page's block ids start as the first line's four, which BlocksChanged later compares
    // against.
    std::copy(attr.blockIds, attr.blockIds + 4, BlockIds);
    Values[0] = FormatInteger(attr.snap);
    const double* offset = Document->OriginOffset;
    const Vertex& a = VertexOf(line->v1);
    const Vertex& b = VertexOf(line->v2);
    const double coords[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
    // i % 3 picks the axis offset for both ends: i = 4 is end 2's Y and adds offset[1]; a vertex
    // at x = 2 with offset 10 shows 12.
    for (int i = 0; i < 6; ++i) Values[i + 1] = FormatReal(coords[i] + offset[i % 3]);
    // The validators copy Values into the boxes; the colours stay outside them, in Colour1,
    // Colour2 and the button backgrounds.
    TransferDataToWindow();
    CopyColour(line->c1, Colour1);
    CopyColour(line->c2, Colour2);
    PaintButton(Colour1Button, Colour1);
    PaintButton(Colour2Button, Colour2);
}

void LinePanel::OnApply(wxCommandEvent&) {
    Line* first = FirstLine();
    if (!first) return;
    Group* group = Document->CurrentGroup;
    // The boxes go back into Values through their validators before any comparison reads Values.
    TransferDataFromWindow();

    // Decide every field against what the fill would show before anything is written.
    const IndexArray& selected = Document->SelectedLines;
    LineAttr& firstAttr = group->lineAttrs[selected.front()];
    const bool blocks = BlocksChanged(firstAttr.blockIds);
    const bool colour1 = !SameColour(first->c1, Colour1);
    const bool colour2 = !SameColour(first->c2, Colour2);
    int32_t snap = 0;
    // An untouched snap box matches the formatted snap and is not parsed; an edited one that does
    // not read as an integer is reported and left out.
    const bool snapChanged = IntegerChanged(_("Snap"), Values[0], FormatInteger(firstAttr.snap), snap);
    const double* offset = Document->OriginOffset;
    const Vertex& a = VertexOf(first->v1);
    const Vertex& b = VertexOf(first->v2);
    const double shown[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
    const wxString labels[3] = {_("X"), _("Y"), _("Z")};
    double typed[6] = {};
    bool taken[6] = {};
    // Each coordinate is judged on its own against the first line, with the axis offset removed
    // from what was typed: with offset 10, typing 15 stores 5.
    for (int i = 0; i < 6; ++i)
        taken[i] = RealChanged(labels[i % 3], Values[i + 1], FormatReal(shown[i] + offset[i % 3]), typed[i],
                               offset[i % 3]);
    const bool end1 = taken[0] || taken[1] || taken[2];
    const bool end2 = taken[3] || taken[4] || taken[5];

    // No undo level is taken and nothing is written unless at least one field changed.
    if (blocks || colour1 || colour2 || snapChanged || end1 || end2) {
        TakeUndoLevel();
        std::vector<Line*> lines;
        std::vector<uint8_t*> ids;
        // Stale positions are skipped so lines and ids stay paired entry for entry; the ids then
        // go through the shared block-id rule.
        for (int pos : selected) {
            if (pos < 0 || pos >= group->lines.GetCount()) continue;
            lines.push_back(&group->lines.Item(pos));
            ids.push_back(group->lineAttrs[pos].blockIds);
        }
        if (blocks) WriteBlockIds(ids, _("error--Line(s) already has 4 Ids(max value), Ignoring..."));
        if (colour1) {
            // One colour entry is made and every selected line points its end at it.
            Colour* c = group->AddColour(Colour1);
            for (Line* line : lines) line->c1 = c;
        }
        if (colour2) {
            Colour* c = group->AddColour(Colour2);
            for (Line* line : lines) line->c2 = c;
        }
        // Takes the whole selection, not the filtered lines.
        if (snapChanged) group->SetSnapLines(snap, selected);
        for (int end = 0; end < 2; ++end) {
            if (!(end == 0 ? end1 : end2)) continue;
            for (Line* line : lines) {
                Vertex*& v = end == 0 ? line->v1 : line->v2;
                const Vertex& own = VertexOf(v);
                // Only typed axes replace the line's own: typing only X = 7 for end 1 gives each
                // line the vertex AddVertex returns for (7, its own y, its own z).
                const double point[3] = {taken[end * 3] ? typed[end * 3] : own.x,
                                         taken[end * 3 + 1] ? typed[end * 3 + 1] : own.y,
                                         taken[end * 3 + 2] ? typed[end * 3 + 2] : own.z};
                v = group->AddVertex(point);
            }
        }
    }
    // Runs whether or not anything was written; focus then returns to the command line.
    group->PurgeVertices();
    PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
}

// Only the page's copy and the button change here; the lines take the colour on Apply.
void LinePanel::OnColour1(wxCommandEvent&) { PickColour(Colour1, Colour1Button); }

void LinePanel::OnColour2(wxCommandEvent&) { PickColour(Colour2, Colour2Button); }
