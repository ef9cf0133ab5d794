// The triangle property page.
#include "panels/trian_panel.h"

TrianPanel::TrianPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {}

void TrianPanel::ShowSelection() {}
