// The selection-block dialog of the element property pages.
#include "dialogs/sel_block.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "model/group.h"

// One handler serves all four spin controls; it finds the slot from the event's source.
wxBEGIN_EVENT_TABLE(SelBlock, wxDialog)
    EVT_SPINCTRL(wxID_ANY, SelBlock::OnSpin)
wxEND_EVENT_TABLE()

SelBlock::SelBlock(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style) {
    Create(parent, id, title, pos, size, style, "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Four rows of label and spin; both columns grow, so extra width is shared between names and
    // ids.
    auto* grid = new wxFlexGridSizer(4, 2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    for (int i = 0; i < 4; ++i) {
        // Labels start empty; SetIds fills them from the group.
        Labels[i] = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        // The range 0 to 255 is exactly what a uint8_t id can hold.
        Spins[i] = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                  255, 0);
        grid->Add(Labels[i], 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(Spins[i], 0, wxALL | wxEXPAND, 5);
    }
    top->Add(grid, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    OkButton = new wxButton(this, wxID_OK, _("OK"));
    CancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(OkButton, 0, wxALL, 5);
    buttons->Add(CancelButton, 0, wxALL, 5);
    top->Add(buttons, 0, wxEXPAND);
    SetSizer(top);
    top->SetSizeHints(this);
}

void SelBlock::FitToControls() {
    // Grows the dialog when a longer block name needs more room, but never shrinks it below the
    // size the user chose.
    const wxSize least = GetSizer()->ComputeFittingWindowSize(this);
    SetMinSize(least);
    wxSize size = GetSize();
    size.IncTo(least);
    SetSize(size);
    Layout();
}

wxString SelBlock::BlockName(int id) const {
    // Before SetIds gives a group, every name is empty.
    if (!Owner) return wxString();
    return Owner->BlockName(id);
}

void SelBlock::SetIds(Group* group, const uint8_t ids[4]) {
    Owner = group;
    // Labels are filled here directly, not through OnSpin, once the group is known.
    for (int i = 0; i < 4; ++i) Labels[i]->SetLabel(BlockName(ids[i]));
    for (int i = 0; i < 4; ++i) Spins[i]->SetValue(ids[i]);
    FitToControls();
}

void SelBlock::GetIds(uint8_t ids[4]) const {
    uint8_t values[4];
    // Later repeats of an id become 0 and the first one stays: {0,7,0,7} becomes {0,7,0,0}.
    for (int i = 0; i < 4; ++i) values[i] = static_cast<uint8_t>(std::clamp(Spins[i]->GetValue(), 0, 255));
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (values[j] == values[i]) values[j] = 0;
    // Stable, so non-zero ids keep their slot order: {0,7,0,0} becomes {7,0,0,0}, and {5,3,5,0}
    // ends as {5,3,0,0}.
    std::stable_partition(values, values + 4, [](uint8_t id) { return id != 0; });
    std::copy(values, values + 4, ids);
}

void SelBlock::OnSpin(wxSpinEvent& event) {
    for (int i = 0; i < 4; ++i)
        if (event.GetEventObject() == Spins[i]) Labels[i]->SetLabel(BlockName(Spins[i]->GetValue()));
    FitToControls();
}
