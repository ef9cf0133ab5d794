// The print-scale dialog, made once by the frame and kept hidden until the print scale is asked
// for: paper units with their unit, the drawing units they stand for, a scale factor and the
// number of pages, or a window to pick instead. Its modal result: 1 OK, 0 Cancel, 2 Pick Window.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxChoice;
class wxSpinCtrl;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

class SelPrintScale : public wxDialog {
public:
    enum { ID_PICK_WINDOW = 291 };

    // The three strings (paper units, drawing units, scale factor) and the page count belong to
    // the caller and outlive the dialog.
    SelPrintScale(wxWindow* parent, wxWindowID id, const wxString& title, int* pageCount,
                  wxString* scaleTexts);
    ~SelPrintScale() override;

    // The unit choice and the page count as the document has them now, for the next showing;
    // the fields take their texts from the caller's strings when the dialog is shown.
    void Refill();

    // What the tests reach.
    wxTextCtrl* GetPaperField() const { return PaperField; }
    wxTextCtrl* GetDrawingField() const { return DrawingField; }
    wxTextCtrl* GetScaleFactorField() const { return ScaleFactorField; }
    wxChoice* GetUnitChoice() const { return UnitChoice; }
    wxSpinCtrl* GetPagesSpin() const { return PagesSpin; }

    int UnitIndex = 0;  // 0 "mm", 1 "in", as chosen at the last OK

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnPickWindow(wxCommandEvent& event);

    wxTextCtrl* PaperField = nullptr;
    wxTextCtrl* DrawingField = nullptr;
    wxTextCtrl* ScaleFactorField = nullptr;
    wxStaticText* PaperLabel = nullptr;
    wxStaticText* DrawingLabel = nullptr;
    wxStaticText* ScaleFactorLabel = nullptr;
    wxStaticText* PagesLabel = nullptr;
    wxButton* OkButton = nullptr;
    wxButton* CancelButton = nullptr;
    wxButton* PickButton = nullptr;
    wxChoice* UnitChoice = nullptr;
    wxStaticLine* Separator = nullptr;
    wxSpinCtrl* PagesSpin = nullptr;
    int* PageCount;

    wxDECLARE_EVENT_TABLE();
};
