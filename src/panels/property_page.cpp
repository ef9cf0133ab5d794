// The common base of the property pages.
#include "panels/property_page.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "document/document_state.h"
#include "document/face_colour.h"
#include "document/frame_events.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/number_text.h"
#include "model/records.h"

namespace {
// Converts rotations between the radians stored and the degrees shown.
constexpr double kPi = 3.141592653589793;
}  // namespace

PropertyPage::PropertyPage(wxWindow* parent, DocumentState* document, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style), Document(document) {
    // Some boxes sit in titled frames; their validators are reached through them.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // The default chooser: data is overwritten only on OK, and the dialog result is returned so
    // PickColour can tell OK from cancel.
    ChooseColour = [this](wxColourData& data) {
        wxColourDialog dialog(this, &data);
        dialog.Centre();
        const int result = dialog.ShowModal();
        if (result == wxID_OK) data = dialog.GetColourData();
        return result;
    };
}

void PropertyPage::PostMenuCommand(int id, int value) {
    SendMenuCommand(GetEventHandler(), id, value);
}

// Records the three ids for the test getters and binds Apply to RunApply rather than OnApply, so
// every Apply passes through the undo-level bracket.
wxBoxSizer* PropertyPage::BeginPage(int applyId, int cancelId, int blocksId) {
    ApplyId = applyId;
    CancelId = cancelId;
    BlocksId = blocksId;
    // Each page has its own ids for the shared buttons, so they are bound here.
    Bind(wxEVT_BUTTON, &PropertyPage::RunApply, this, applyId);
    Bind(wxEVT_BUTTON, &PropertyPage::OnCancel, this, cancelId);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, applyId, _("Apply"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
                 0, wxALL, 5);
    buttons->Add(new wxButton(this, cancelId, _("Cancel"), wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT),
                 0, wxALL, 5);
    top->Add(buttons);
    AddLine(top);
    // With wxID_NONE, the default, the page gets no blocks button and OnSelBlocks is never bound.
    if (blocksId != wxID_NONE) {
        Bind(wxEVT_BUTTON, &PropertyPage::OnSelBlocks, this, blocksId);
        top->Add(new wxButton(this, blocksId, _("Selection Block ID's")), 0, wxEXPAND | wxALL, 5);
    }
    return top;
}

// The stretch spacer keeps the rows at the top; FitInside sets the virtual size so the scrollbars,
// stepping 10 pixels, reach every row.
void PropertyPage::EndPage(wxBoxSizer* top) {
    top->AddStretchSpacer();
    SetSizer(top);
    SetScrollRate(10, 10);
    FitInside();
}

wxTextCtrl* PropertyPage::AddBox(wxFlexGridSizer* grid, const wxString& label, wxString* value) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    // The validator ties the box to *value: TransferDataToWindow copies value into the box and
    // TransferDataFromWindow copies the text back, so value must outlive the box; wxFILTER_NUMERIC
    // limits what can be typed.
    auto* box = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               wxTextValidator(wxFILTER_NUMERIC, value));
    grid->Add(box, 0, wxALL, 10);
    return box;
}

void PropertyPage::AddLine(wxSizer* top) { top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5); }

wxButton* PropertyPage::AddPointRow(wxBoxSizer* top, const wxString& label, int colourId, wxTextCtrl* boxes[3],
                                    wxString values[3]) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    auto* button = new wxButton(this, colourId, wxString());
    row->Add(button, 0, wxALL, 5);
    top->Add(row);
    auto* grid = new wxFlexGridSizer(2);
    boxes[0] = AddBox(grid, _("X"), &values[0]);
    boxes[1] = AddBox(grid, _("Y"), &values[1]);
    boxes[2] = AddBox(grid, _("Z"), &values[2]);
    top->Add(grid);
    return button;
}

void PropertyPage::PaintButton(wxButton* button, const float rgb[3]) {
    button->SetBackgroundColour(FaceColour(rgb));
}

void PropertyPage::ShowColour(const Colour* colour, float rgb[3], wxButton* button) {
    const float none[3] = {0, 0, 0};
    // Copies three floats starting at r; a null colour gives 0, 0, 0.
    const float* c = colour ? &colour->r : none;
    std::copy(c, c + 3, rgb);
    PaintButton(button, rgb);
}

// Each channel is compared exactly; a null colour is compared through a default-constructed
// Colour.
bool PropertyPage::ColourDiffers(const Colour* colour, const float rgb[3]) {
    const Colour none;
    const Colour& own = colour ? *colour : none;
    return own.r != rgb[0] || own.g != rgb[1] || own.b != rgb[2];
}

// A null store, an empty group selection or an out-of-range first entry gives null.
Group* PropertyPage::FirstSelectedGroup() const {
    GroupStore* store = Document->Store;
    if (!store || Document->SelectedGroups.empty()) return nullptr;
    const int first = Document->SelectedGroups.front();
    if (first < 0 || first >= store->GetCount()) return nullptr;
    return store->Item(first);
}

// Position shows with the offset added; rotation is stored in radians and shown in degrees, so
// pi/2 shows as 90.
void PropertyPage::ShowPlacement(const Group& g, const double offset[3], wxString values[6]) {
    for (int i = 0; i < 3; ++i) {
        values[i] = FormatReal(g.position[i] + offset[i]);
        values[3 + i] = FormatReal(g.rotation[i] * 180.0 / kPi);
    }
}

// Each box is judged against the first group; typed.value receives the stored form, position less
// the offset and rotation back in radians, so 90 typed gives pi/2. The result is true when any of
// the six boxes was taken.
bool PropertyPage::PlacementChanged(const Group& first, const double offset[3], const wxString values[6],
                                    Placement& typed) {
    const wxString axes[3] = {_("X"), _("Y"), _("Z")};
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        typed.taken[i] =
            RealChanged(axes[i], values[i], FormatReal(first.position[i] + offset[i]), typed.value[i], offset[i]);
        double degrees = 0;
        typed.taken[3 + i] = RealChanged(axes[i], values[3 + i], FormatReal(first.rotation[i] * 180.0 / kPi), degrees);
        typed.value[3 + i] = degrees * kPi / 180.0;
        any |= typed.taken[i] || typed.taken[3 + i];
    }
    return any;
}

// Only taken fields are written, and PlaceFromFields runs once, only when at least one field was.
void PropertyPage::WritePlacement(Group& g, const Placement& typed) {
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        if (typed.taken[i]) g.position[i] = typed.value[i];
        if (typed.taken[3 + i]) g.rotation[i] = typed.value[3 + i];
        moved |= typed.taken[i] || typed.taken[3 + i];
    }
    if (moved) g.PlaceFromFields();
}

// Returns false both for an unchanged id and for one another group holds; only the second shows
// the message and resets the spin.
bool PropertyPage::NewIdAccepted(wxSpinCtrl* spin, int shown) {
    const int id = spin->GetValue();
    if (id == shown) return false;
    if (Document->Store->IndexOfId(id) < 0) return true;
    wxMessageDialog(this, _("ID already exits"), _("Error"), wxOK | wxICON_ERROR).ShowModal();
    spin->SetValue(shown);
    return false;
}

// The dialog opens on the current colour; the 0-to-255 channels come back divided by 255, so 255
// gives 1.0 and 128 about 0.502. A null ChooseColour or a cancel leaves rgb and the button
// unchanged.
void PropertyPage::PickColour(float rgb[3], wxButton* button) {
    wxColourData data;
    data.SetColour(FaceColour(rgb));
    if (!ChooseColour || ChooseColour(data) != wxID_OK) return;
    const wxColour chosen = data.GetColour();
    rgb[0] = static_cast<float>(chosen.Red()) / 255.0f;
    rgb[1] = static_cast<float>(chosen.Green()) / 255.0f;
    rgb[2] = static_cast<float>(chosen.Blue()) / 255.0f;
    PaintButton(button, rgb);
}

// Refills the page from the selection, dropping every unapplied edit, colours and block ids
// included.
void PropertyPage::OnCancel(wxCommandEvent&) {
    ShowSelection();
    PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
}

// The dialog edits a copy, so a cancel leaves BlockIds untouched; the ids reach the elements only
// on Apply.
void PropertyPage::OnSelBlocks(wxCommandEvent&) {
    if (!EditBlocks) return;
    uint8_t ids[4];
    std::copy(BlockIds, BlockIds + 4, ids);
    if (EditBlocks(Document->CurrentGroup, ids) == wxID_OK) std::copy(ids, ids + 4, BlockIds);
}

// Goes up as a history event: label X and text abc give "X: abc Error".
void PropertyPage::ReportBad(const wxString& label, const wxString& text) {
    SendFrameEvent(GetEventHandler(), EVT_HISTORY_MESSAGE, label + ": " + text + " Error");
}

bool PropertyPage::RealChanged(const wxString& label, const wxString& text, const wxString& shown,
                               double& out, double offset, bool asFloat) {
    // An untouched box is never parsed, so the shown text itself is never reported.
    if (text == shown) return false;
    double value = 0;
    bool ok = ParseNumber(text, value);
    if (ok) {
        // Turns the shown value back into the stored one: with offset 10, typing 15 gives 5. With
        // asFloat it is narrowed to float first, so 1e39 becomes infinite and is reported.
        value -= offset;
        if (asFloat) value = static_cast<float>(value);
        ok = std::isfinite(value);
    }
    if (!ok) {
        ReportBad(label, text);
        return false;
    }
    out = value;
    return true;
}

bool PropertyPage::IntegerChanged(const wxString& label, const wxString& text, const wxString& shown,
                                  int32_t& out) {
    // An untouched box returns false unparsed; an edited one that fails to read is reported and
    // returns false.
    if (text == shown) return false;
    if (!ParseInteger(text, out)) {
        ReportBad(label, text);
        return false;
    }
    return true;
}

// Compares as sets in both directions: {3, 5, 0, 0} against {5, 3, 0, 0} is unchanged, while
// against {3, 7, 0, 0} it changes, since 5 is missing from BlockIds and 7 from first.
bool PropertyPage::BlocksChanged(const uint8_t first[4]) const {
    for (int i = 0; i < 4; ++i) {
        if (std::find(BlockIds, BlockIds + 4, first[i]) == BlockIds + 4) return true;
        if (std::find(first, first + 4, BlockIds[i]) == first + 4) return true;
    }
    return false;
}

// Applies the difference between the first element and BlockIds to every element, so ids held only
// by other elements stay where they are.
void PropertyPage::WriteBlockIds(const std::vector<uint8_t*>& elements, const wxString& fullMessage) {
    if (elements.empty()) return;
    uint8_t* first = elements.front();
    bool missing = false;
    // Ids the first element has and the page dropped are zeroed in every element, the first
    // included.
    for (int i = 0; i < 4; ++i) {
        const uint8_t id = first[i];
        if (std::find(BlockIds, BlockIds + 4, id) != BlockIds + 4) continue;
        missing = true;
        for (uint8_t* ids : elements) std::replace(ids, ids + 4, id, uint8_t{0});
    }
    bool someFull = false;
    // Ids the page has and the first element lacks go into each element's first zero slot; an
    // element with none free is marked full. Example: first {3, 5, 0, 0}, page {5, 7, 0, 0},
    // another element {3, 5, 9, 2}: 3 became 0 above, and 7 now fills that slot, giving {7, 5, 9,
    // 2}.
    for (int i = 0; i < 4; ++i) {
        const uint8_t id = BlockIds[i];
        if (std::find(first, first + 4, id) != first + 4) continue;
        missing = true;
        if (id == 0) continue;
        for (uint8_t* ids : elements) {
            // An element carrying the id already keeps one copy of it.
            if (std::find(ids, ids + 4, id) != ids + 4) continue;
            uint8_t* slot = std::find(ids, ids + 4, uint8_t{0});
            if (slot == ids + 4)
                someFull = true;
            else
                *slot = id;
        }
    }
    if (!missing) return;
    // Moves nonzero ids to the front keeping their order, so {0, 5, 0, 9} becomes {5, 9, 0, 0}.
    for (uint8_t* ids : elements) std::stable_partition(ids, ids + 4, [](uint8_t id) { return id != 0; });
    if (someFull) SendFrameEvent(GetEventHandler(), EVT_HISTORY_MESSAGE, fullMessage);
    // The block lists are cleared and then reloaded, so they show the rewritten ids.
    PostMenuCommand(ID_CLEAR_BLOCK_ROWS, 0);
    PostMenuCommand(ID_RELOAD_BLOCK_ROWS, 0);
}

void PropertyPage::RunApply(wxCommandEvent& event) {
    // Reset first so TakeUndoLevel can post once during this Apply.
    LevelTaken = false;
    // A command left waiting ends before the page reads the selection: the edit then takes a level
    // of its own, which neither the command's cancel nor its "Data reject" can give back.
    PostMenuCommand(ID_PAGE_UNDO_LEVEL, kEditBegins);
    OnApply(event);
    // Whatever the page wrote passes the frame's gate, which gives the level back on a failure.
    if (LevelTaken) PostMenuCommand(ID_PAGE_UNDO_LEVEL, kEditPassesGate);
}

// LevelTaken is reset by RunApply, so later calls within the same Apply post nothing.
void PropertyPage::TakeUndoLevel() {
    if (LevelTaken) return;
    LevelTaken = true;
    PostMenuCommand(ID_PAGE_UNDO_LEVEL, kEditTakesLevel);
}
