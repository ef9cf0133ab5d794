// What the six property pages of the side notebook share: the Apply and Cancel row, the block
// and colour buttons, reading and comparing the boxes, the block-id rule and the way a page
// notifies the frame (a menu command climbing from the page's own window).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/scrolwin.h>
#include <wx/string.h>

struct Colour;
struct DocumentState;
class Group;
class wxBoxSizer;
class wxButton;
class wxColourData;
class wxFlexGridSizer;
class wxSizer;
class wxSpinCtrl;
class wxTextCtrl;

class PropertyPage : public wxScrolledWindow {
public:
    PropertyPage(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
                 const wxSize& size, long style);

    // Fills the page from the first selected element of its kind.
    virtual void ShowSelection() = 0;

    // Sends a menu notification with an integer from this page up to the frame.
    void PostMenuCommand(int id, int value);

    // Shows the colour dialog; replaceable so that tests answer it.
    std::function<int(wxColourData& data)> ChooseColour;
    // Shows the selection-block dialog for a group's block names and four ids, which it rewrites
    // on OK; returns the dialog's result. The frame sets it (the dialog lives among the dialogs).
    std::function<int(Group* group, uint8_t ids[4])> EditBlocks;

    // What the tests reach.
    const uint8_t* GetBlockIds() const { return BlockIds; }
    int GetApplyId() const { return ApplyId; }
    int GetCancelId() const { return CancelId; }
    int GetBlocksId() const { return BlocksId; }

protected:
    // Writes the edited values back to every selected element, taking the level first
    // (TakeUndoLevel); Apply runs it and then asks the frame for the gate.
    virtual void OnApply(wxCommandEvent& event) = 0;
    void RunApply(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnSelBlocks(wxCommandEvent& event);

    // The Apply and Cancel row and a line; with a blocks id the "Selection Block ID's" button.
    wxBoxSizer* BeginPage(int applyId, int cancelId, int blocksId = wxID_NONE);
    // Closes the page's sizer and turns on scrolling.
    void EndPage(wxBoxSizer* top);
    // A label and a numeric text box bound to value, as a row of a two-column grid.
    wxTextCtrl* AddBox(wxFlexGridSizer* grid, const wxString& label, wxString* value);
    // A horizontal line across the page.
    void AddLine(wxSizer* top);
    // The labelled row with the colour button (id colourId), then the X, Y and Z boxes bound to
    // values; returns the button, which the page binds to its own handler.
    wxButton* AddPointRow(wxBoxSizer* top, const wxString& label, int colourId, wxTextCtrl* boxes[3],
                          wxString values[3]);

    // Shows the colour dialog on rgb; on OK rgb and the button take the choice.
    void PickColour(float rgb[3], wxButton* button);
    static void PaintButton(wxButton* button, const float rgb[3]);
    // An element's colour (black when it has none) copied to rgb and shown on the button.
    static void ShowColour(const Colour* colour, float rgb[3], wxButton* button);
    // Whether rgb differs from an element's colour (the default colour when it has none).
    static bool ColourDiffers(const Colour* colour, const float rgb[3]);

    // The first selected group of the store, or null.
    Group* FirstSelectedGroup() const;
    // The position and rotation boxes of the group and camera pages: the position shown plus
    // offset (the group page's origin offset; the camera page shows none), the rotation in
    // degrees. PlacementChanged reads the six boxes against the first group (reporting what does
    // not read); WritePlacement gives a group what was typed.
    struct Placement {
        double value[6] = {};  // position less the offset, rotation in radians
        bool taken[6] = {};
    };
    static void ShowPlacement(const Group& g, const double offset[3], wxString values[6]);
    bool PlacementChanged(const Group& first, const double offset[3], const wxString values[6], Placement& typed);
    static void WritePlacement(Group& g, const Placement& typed);
    // Whether the id spin holds an id other than shown that no group has; an id already taken
    // is refused with a message and the spin goes back to shown.
    bool NewIdAccepted(wxSpinCtrl* spin, int shown);

    // A box text compared with what the fill would show. True when it differs and reads as a
    // finite real (after narrowing when asFloat); a text that differs and does not read is
    // reported in the history as "<label>: <text> Error".
    bool RealChanged(const wxString& label, const wxString& text, const wxString& shown, double& out,
                     double offset = 0, bool asFloat = false);
    bool IntegerChanged(const wxString& label, const wxString& text, const wxString& shown, int32_t& out);
    void ReportBad(const wxString& label, const wxString& text);

    // The block-id rule over the selected elements' id arrays (the first is the first element).
    // BlocksChanged decides; WriteBlockIds writes, reports full elements once with fullMessage
    // and tells the lists to reload.
    bool BlocksChanged(const uint8_t first[4]) const;
    void WriteBlockIds(const std::vector<uint8_t*>& elements, const wxString& fullMessage);

    // The level an Apply that writes takes first; at most once per Apply.
    void TakeUndoLevel();

    DocumentState* Document;
    uint8_t BlockIds[4] = {0, 0, 0, 0};

private:
    bool LevelTaken = false;
    int ApplyId = wxID_NONE;
    int CancelId = wxID_NONE;
    int BlocksId = wxID_NONE;
};
