// The print-scale dialog; its fields come with the printing work.
#include "dialogs/sel_print_scale.h"

SelPrintScale::SelPrintScale(wxWindow* parent, wxWindowID id, const wxString& title, int* pageCount,
                             wxString* scaleTexts)
    : wxDialog(parent, id, title), PageCount(pageCount), ScaleTexts(scaleTexts) {}
