// The camera property page.
#include "panels/camera_panel.h"

#include <cmath>

#include <wx/button.h>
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
#include "model/camera.h"
#include "model/group_store.h"
#include "model/number_text.h"
#include "model/viewport.h"

namespace {

// Upper bound of the ID spin. ShownId clamps a stored id into 0..MaxId so that the spin can
// display it and OnApply can compare against the same number.
constexpr int MaxId = 2000000000;
// The group type value that marks a camera. AsCamera checks it before the downcast.
constexpr int CameraType = 1;
// A camera's position is shown and typed as stored, without the origin offset.
constexpr double NoOffset[3] = {0, 0, 0};

// Gives the value the ID spin shows for a stored id, so an unedited Apply compares equal. For
// example, a stored id of -5 shows as 0, and Apply compares 0 with 0, so the id is not changed.
int ShownId(int id) { return std::clamp(id, 0, MaxId); }
// Turns alpha into the percent the opacity spin shows. An alpha of 0.456 rounds to 46, an alpha of
// 1.5 gives 150, which clamps to 100, and a NaN alpha is not finite after rounding, so it shows as
// 0.
int ShownOpacity(float alpha) {
    const double percent = std::round(static_cast<double>(alpha) * 100.0);
    return std::isfinite(percent) ? static_cast<int>(std::clamp(percent, 0.0, 100.0)) : 0;
}

// Returns null both for a null group and for a group whose type is not CameraType. The static_cast
// depends only on that type tag.
Camera* AsCamera(Group* group) { return group && group->type == CameraType ? static_cast<Camera*>(group) : nullptr; }

}  // namespace

CameraPanel::CameraPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {
    wxBoxSizer* top = BeginPage(285, 286);
    // Looks through the first selected group when it is a camera; the click goes to OnUseCamera
    // through the Bind below.
    auto* use = new wxButton(this, ID_USE_CAMERA, _("Use camera"));
    use->SetForegroundColour(*wxWHITE);
    use->SetBackgroundColour(wxColour(128, 128, 255));
    Bind(wxEVT_BUTTON, &CameraPanel::OnUseCamera, this, ID_USE_CAMERA);
    top->Add(use, 0, wxEXPAND | wxALL, 5);
    // The page must fit the side notebook at its least width (180 pixels): the boxes ask for little
    // and take the room that is left beside their labels.
    auto row = [this](wxWindow* parent, wxSizer* sizer, const wxString& label, int box) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        // The validator ties each box to Values[box], so TransferDataToWindow and
        // TransferDataFromWindow move text between Values and the boxes. The small 50-pixel
        // request, together with proportion 1, lets the box take whatever width the label leaves.
        Boxes[box] = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(50, -1), 0,
                                    wxTextValidator(wxFILTER_NUMERIC, &Values[box]));
        line->Add(Boxes[box], 1, wxALL, 5);
        sizer->Add(line, 0, wxEXPAND);
    };
    // The entries at 6..9 hold the lens values: view angle, near, far and separation.
    // ShowSelection and OnApply use the same indices, so the order here must stay in step with
    // both.
    row(this, top, _("View Angle"), 6);
    row(this, top, _("ZNear"), 7);
    row(this, top, _("ZFar"), 8);
    auto* lens = new wxStaticBoxSizer(wxVERTICAL, this, _("3D Lens"));
    StereoBox = new wxCheckBox(lens->GetStaticBox(), wxID_ANY, _("Enable"));
    lens->Add(StereoBox, 0, wxALL, 5);
    row(lens->GetStaticBox(), lens, _("Separation"), 9);
    top->Add(lens, 0, wxEXPAND | wxALL, 5);
    AddLine(top);
    // A spin control given less than it asks for loses its buttons. The id's ten digits and its
    // buttons take nearly all the page's least width, less a scroll bar: the label stands above
    // the control, which goes from edge to edge.
    top->Add(new wxStaticText(this, wxID_ANY, _("ID")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The spin's range 0..MaxId matches ShownId's clamp, so SetValue never gets a value out of
    // range.
    IdSpin = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                            MaxId, 0);
    top->Add(IdSpin, 0, wxEXPAND | wxBOTTOM, 5);
    AddLine(top);
    auto* opacity = new wxStaticBoxSizer(wxVERTICAL, this, _("Opacity"));
    // The opacity is shown in whole percent, from 0 to 100, to match ShownOpacity.
    OpacitySpin = new wxSpinCtrl(opacity->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 0, 100, 0);
    opacity->Add(OpacitySpin, 0, wxEXPAND | wxALL, 5);
    top->Add(opacity, 0, wxEXPAND | wxALL, 5);
    const wxString titles[2] = {_("Position"), _("Rotation")};
    const wxString axes[3] = {_("X"), _("Y"), _("Z")};
    for (int part = 0; part < 2; ++part) {
        auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, titles[part]);
        // Position fills entries 0..2 and rotation fills entries 3..5 of Boxes and Values. These
        // are the six entries ShowPlacement and PlacementChanged receive.
        for (int i = 0; i < 3; ++i) row(frame->GetStaticBox(), frame, axes[i], part * 3 + i);
        top->Add(frame, 0, wxEXPAND | wxALL, 5);
    }
    EndPage(top);
}

void CameraPanel::ShowSelection() {
    Group* group = FirstSelectedGroup();
    // With nothing selected the page keeps whatever it showed last.
    if (!group) return;
    // For a plain group, the lens values and the stereo box are left as they were. Only the group
    // fields below are refreshed.
    if (const Camera* camera = AsCamera(group)) {
        Values[6] = FormatReal(camera->GetFov());
        Values[7] = FormatReal(camera->GetNear());
        Values[8] = FormatReal(camera->GetFar());
        Values[9] = FormatReal(camera->GetSeparation());
        StereoBox->SetValue(camera->GetFlag() != 0);
    }
    IdSpin->SetValue(ShownId(group->id));
    Opacity = group->alpha;
    OpacitySpin->SetValue(ShownOpacity(group->alpha));
    // Placement is shown with a zero offset, unlike the group page, which passes the document's
    // OriginOffset.
    ShowPlacement(*group, NoOffset, Values);
    // This must come after every Values entry is set, because it copies all of them into the boxes
    // in one step.
    TransferDataToWindow();
}

// Compares each field with what ShowSelection would show for the first selected group. It then
// writes only the changed fields to every selected group, so a field the user did not touch keeps
// each group's own value.
void CameraPanel::OnApply(wxCommandEvent&) {
    Group* first = FirstSelectedGroup();
    if (!first) return;
    GroupStore* store = Document->Store;
    // Must run before any Values entry is read. Until it runs, Values still holds the text from
    // the last ShowSelection.
    TransferDataFromWindow();
    // Converts the spin's percent to an alpha, for example 46 becomes 0.46.
    Opacity = static_cast<float>(OpacitySpin->GetValue()) / 100.0f;

    const int newId = IdSpin->GetValue();
    // The spin is compared with the clamped id it was shown, not with the raw stored id.
    const bool idChanged = NewIdAccepted(IdSpin, ShownId(first->id));
    // Compares whole percents, so a stored 0.456 that shows as 46 counts as unchanged and is not
    // rewritten as 0.46.
    const bool opacityChanged = OpacitySpin->GetValue() != ShownOpacity(first->alpha);

    // Camera fields only when the first group is a camera: a plain group has none to compare.
    const Camera* firstCamera = AsCamera(first);
    bool stereoChanged = false;
    bool lensTaken[4] = {};
    double lens[4] = {};
    if (firstCamera) {
        stereoChanged = StereoBox->GetValue() != (firstCamera->GetFlag() != 0);
        const double shown[4] = {firstCamera->GetFov(), firstCamera->GetNear(), firstCamera->GetFar(),
                                 firstCamera->GetSeparation()};
        const wxString labels[4] = {_("View Angle"), _("ZNear"), _("ZFar"), _("Separation")};
        // Each lens text is compared with the formatted stored value. When it differs, the parsed
        // number goes into lens[i] and lensTaken[i] is set.
        for (int i = 0; i < 4; ++i)
            lensTaken[i] = RealChanged(labels[i], Values[6 + i], FormatReal(shown[i]), lens[i], 0, i < 3);
    }
    Placement typed;
    const bool moved = PlacementChanged(*first, NoOffset, Values, typed);
    const bool lensChanged = stereoChanged || lensTaken[0] || lensTaken[1] || lensTaken[2] || lensTaken[3];

    // At most one undo level is taken, and it is taken before the first write, so a single undo
    // restores every field this Apply changed.
    if (idChanged || opacityChanged || lensChanged || moved) TakeUndoLevel();
    if (idChanged) {
        // Only the first group gets the new id. Then the list page reloads its rows so the ID
        // column shows it.
        store->SetGroupId(*first, newId);
        PostMenuCommand(ID_RELOAD_GROUP_ROWS, 0);
    }
    for (int pos : Document->SelectedGroups) {
        // Stale positions and null items in the selection are skipped rather than read.
        if (pos < 0 || pos >= store->GetCount()) continue;
        Group* group = store->Item(pos);
        if (!group) continue;
        if (opacityChanged) group->alpha = Opacity;
        // Lens changes go only to the cameras in the selection, and only when the first group was
        // a camera, because the changes were measured against that camera.
        if (Camera* camera = AsCamera(group); camera && lensChanged) {
            if (stereoChanged) camera->SetFlag(StereoBox->GetValue() ? 1 : 0);
            if (lensTaken[3]) camera->SetSeparation(lens[3]);
            if (lensTaken[0]) camera->SetFov(static_cast<float>(lens[0]));
            if (lensTaken[1]) camera->SetNear(static_cast<float>(lens[1]));
            if (lensTaken[2]) camera->SetFar(static_cast<float>(lens[2]));
            // Recomputes the projection after all setters have run, so it sees the new angle, near
            // and far values together.
            camera->UpdateProjection();
        }
        WritePlacement(*group, typed);
    }
    // Every Apply ends by handing focus back to the command line.
    PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
}

void CameraPanel::OnUseCamera(wxCommandEvent&) {
    Camera* camera = AsCamera(FirstSelectedGroup());
    // The active viewport is held through a pointer to a pointer. A null outer pointer and a null
    // inner pointer both count as no viewport.
    Viewport* active = Document->ActiveViewportRef ? *Document->ActiveViewportRef : nullptr;
    if (camera && active) {
        // Only the owner may look through the camera: the old one goes back to its own view, so
        // no viewport keeps a link the camera cannot clear when it is deleted.
        Viewport* old = camera->GetViewport();
        // Clears the former viewport's link only when that viewport still looks through this same
        // camera, so a link to a different camera is left alone.
        if (old && old != active && old->ViewCamera == camera) old->ViewCamera = nullptr;
        camera->SetupProjection(active);
        // The link is set after SetupProjection has fitted the camera to the active viewport.
        active->ViewCamera = camera;
    }
    PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
}
