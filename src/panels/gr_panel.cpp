// The group property page.
#include "panels/gr_panel.h"

GrPanel::GrPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {}

void GrPanel::ShowSelection() {}
