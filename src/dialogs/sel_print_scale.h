// The print-scale dialog, made once by the frame and kept hidden until the print scale is asked
// for; it keeps the frame's page count and the three scale texts it edits.
#pragma once

#include <wx/dialog.h>

class SelPrintScale : public wxDialog {
public:
    SelPrintScale(wxWindow* parent, wxWindowID id, const wxString& title, int* pageCount,
                  wxString* scaleTexts);

    int UnitIndex = 0;  // 0 "mm", 1 "in"

private:
    int* PageCount;
    wxString* ScaleTexts;  // three consecutive strings: paper units, drawing units, scale factor
};
