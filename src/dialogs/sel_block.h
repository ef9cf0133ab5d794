// The selection-block dialog: four id slots, each beside the name its group gives that block.
#pragma once

#include <cstdint>

#include <wx/dialog.h>

class Group;
class wxButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

class SelBlock : public wxDialog {
public:
    SelBlock(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Keeps the group whose block names the labels show and puts the four ids in the slots.
    void SetIds(Group* group, const uint8_t ids[4]);
    // The four slots with repeats cleared and the non-zero ids packed to the front.
    void GetIds(uint8_t ids[4]) const;

    // What the tests reach.
    wxSpinCtrl* GetSpin(int slot) const { return Spins[slot]; }
    wxStaticText* GetLabel(int slot) const { return Labels[slot]; }

private:
    void OnSpin(wxSpinEvent& event);
    // Keeps every control shown after a label changed: the least size follows the controls, and
    // the dialog grows when it is smaller than that.
    void FitToControls();
    wxString BlockName(int id) const;

    Group* Owner = nullptr;
    wxSpinCtrl* Spins[4] = {};
    wxStaticText* Labels[4] = {};
    wxButton* OkButton = nullptr;
    wxButton* CancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
