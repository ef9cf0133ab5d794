// The group property page.
#include "panels/gr_panel.h"

#include <cmath>

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/number_text.h"

namespace {

// Upper bound of the ID spin. The spin's lower bound is 1, which matches ShownId's clamp of
// 1..MaxId.
constexpr int MaxId = 2000000000;
constexpr int FlagBits[4] = {1, 2, 4, 8};

// What the spins show for stored values, so that an unedited Apply compares equal.
int ShownId(int id) { return std::clamp(id, 1, MaxId); }
int ShownOpacity(float alpha) {
    const double percent = std::round(static_cast<double>(alpha) * 100.0);
    return std::isfinite(percent) ? static_cast<int>(std::clamp(percent, 0.0, 100.0)) : 0;
}

}  // namespace

GrPanel::GrPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {
    wxBoxSizer* top = BeginPage(280, 281);
    auto* idRow = new wxBoxSizer(wxHORIZONTAL);
    idRow->Add(new wxStaticText(this, wxID_ANY, _("ID")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // Because the minimum is 1, a stored id of 0 shows as 1, which is what ShownId gives too.
    IdSpin = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(70, -1), wxSP_ARROW_KEYS, 1,
                            MaxId, 0, "wxSpinCtrl");
    idRow->Add(IdSpin, 1, wxALL, 5);
    top->Add(idRow, 0, wxEXPAND);
    const wxString flags[5] = {_("Snaplines"), _("Lines"), _("Triangles"), _("Text"), _("Circle/Arc")};
    // Three columns: the "Show:" label, the check box and the element count. Only the count column
    // grows.
    auto* show = new wxFlexGridSizer(3);
    show->AddGrowableCol(2);
    for (int i = 0; i < 5; ++i) {
        // Only the first row carries the "Show:" label. The other rows get an empty text so that
        // each row still fills three cells.
        show->Add(i == 0 ? new wxStaticText(this, wxID_ANY, _("Show") + ":") : new wxStaticText(this, wxID_ANY, ""),
                  0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        auto* box = new wxCheckBox(this, wxID_ANY, flags[i] + ":");
        show->Add(box, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        // The snaplines row has no flag bit: its box stays disabled and out of FlagBoxes. Rows
        // 1..4 map to FlagBoxes[0..3] and FlagBits[0..3].
        if (i == 0) {
            SnapBox = box;
            box->Disable();
        } else {
            FlagBoxes[i - 1] = box;
        }
        // Counts are display only. The disabled box is filled from Counts[i] through its
        // validator.
        auto* count = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                     wxTextValidator(wxFILTER_NUMERIC, &Counts[i]));
        count->Disable();
        show->Add(count, 1, wxALL | wxEXPAND, 5);
    }
    top->Add(show, 0, wxEXPAND);
    AddLine(top);
    auto* opacity = new wxStaticBoxSizer(wxVERTICAL, this, _("Opacity"));
    OpacitySpin = new wxSpinCtrl(opacity->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 0, 100, 0, "wxSpinCtrl");
    opacity->Add(OpacitySpin, 0, wxEXPAND | wxALL, 5);
    top->Add(opacity, 0, wxEXPAND | wxALL, 5);
    const wxString titles[2] = {_("Position"), _("Rotation")};
    const wxString axes[3] = {_("X"), _("Y"), _("Z")};
    for (int part = 0; part < 2; ++part) {
        auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, titles[part]);
        auto* grid = new wxFlexGridSizer(2);
        grid->AddGrowableCol(1);
        for (int i = 0; i < 3; ++i) {
            const int k = part * 3 + i;
            grid->Add(new wxStaticText(frame->GetStaticBox(), wxID_ANY, axes[i]), 0,
                      wxALL | wxALIGN_CENTER_VERTICAL, 5);
            // Position fills entries 0..2 and rotation fills entries 3..5, the six entries
            // ShowPlacement and PlacementChanged receive.
            Boxes[k] = new wxTextCtrl(frame->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                      0, wxTextValidator(wxFILTER_NUMERIC, &Values[k]));
            grid->Add(Boxes[k], 1, wxALL | wxEXPAND, 5);
        }
        frame->Add(grid, 0, wxEXPAND);
        top->Add(frame, 0, wxEXPAND | wxALL, 5);
    }
    EndPage(top);
}

void GrPanel::ShowSelection() {
    const Group* group = FirstSelectedGroup();
    if (!group) return;
    Counts[0] = FormatInteger(group->snapLines.GetCount());
    // Snap lines are taken out of the line count. For example, 10 lines of which 3 are snap lines
    // shows 7 here and 3 on the snaplines row.
    Counts[1] = FormatInteger(group->lines.GetCount() - group->snapLines.GetCount());
    Counts[2] = FormatInteger(group->triangles.GetCount());
    Counts[3] = FormatInteger(group->texts.GetCount());
    Counts[4] = FormatInteger(group->arcs.GetCount());
    // Each box shows its bit of drawFlags. For example, drawFlags 5 checks Lines and Text.
    for (int i = 0; i < 4; ++i) FlagBoxes[i]->SetValue((group->drawFlags & FlagBits[i]) != 0);
    IdSpin->SetValue(ShownId(group->id));
    OpacitySpin->SetValue(ShownOpacity(group->alpha));
    // Placement here is shown relative to the document's OriginOffset. PlacementChanged must get
    // the same offset so that an unedited Apply compares equal.
    ShowPlacement(*group, Document->OriginOffset, Values);
    TransferDataToWindow();
}

void GrPanel::OnApply(wxCommandEvent&) {
    Group* first = FirstSelectedGroup();
    if (!first) return;
    GroupStore* store = Document->Store;
    // Must run before Values is read, and PlacementChanged below depends on it.
    TransferDataFromWindow();
    Opacity = static_cast<float>(OpacitySpin->GetValue()) / 100.0f;

    const int newId = IdSpin->GetValue();
    // The spin is compared with the clamped id it was shown, so a stored id of 0 that shows as 1
    // is not taken as an edit.
    const bool idChanged = NewIdAccepted(IdSpin, ShownId(first->id));
    const bool opacityChanged = OpacitySpin->GetValue() != ShownOpacity(first->alpha);
    bool flagChanged[4];
    bool anyFlag = false;
    for (int i = 0; i < 4; ++i) {
        // A flag counts as changed only when its box differs from the first group's bit.
        flagChanged[i] = FlagBoxes[i]->GetValue() != ((first->drawFlags & FlagBits[i]) != 0);
        anyFlag |= flagChanged[i];
    }
    Placement typed;
    const bool moved = PlacementChanged(*first, Document->OriginOffset, Values, typed);

    // At most one undo level is taken, and it comes before any write, so one undo restores the
    // whole Apply.
    if (idChanged || opacityChanged || anyFlag || moved) TakeUndoLevel();
    if (idChanged) {
        // Only the first group takes the new id. Then the list page reloads its rows to show it.
        store->SetGroupId(*first, newId);
        PostMenuCommand(ID_RELOAD_GROUP_ROWS, 0);
    }
    for (int pos : Document->SelectedGroups) {
        // Stale positions and null items in the selection are skipped.
        if (pos < 0 || pos >= store->GetCount()) continue;
        Group* group = store->Item(pos);
        if (!group) continue;
        if (opacityChanged) group->alpha = Opacity;
        // Only the bits the user toggled are set or cleared on each group, and every other bit is
        // kept. For example, a group with drawFlags 3, where Triangles was unchecked, ends with 1,
        // whatever its Text bit was.
        for (int i = 0; i < 4; ++i)
            if (flagChanged[i]) {
                if (FlagBoxes[i]->GetValue())
                    group->drawFlags |= FlagBits[i];
                else
                    group->drawFlags &= ~FlagBits[i];
            }
        WritePlacement(*group, typed);
    }
    // Every Apply ends by handing focus back to the command line.
    PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
}
