// The line property page.
#include "panels/line_panel.h"

LinePanel::LinePanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {}

void LinePanel::ShowSelection() {}
