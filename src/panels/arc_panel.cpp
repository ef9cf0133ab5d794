// The circle-and-arc property page.
#include "panels/arc_panel.h"

ArcPanel::ArcPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {}

void ArcPanel::ShowSelection() {}
