// The text property page.
#include "panels/cad_text_panel.h"

CadTextPanel::CadTextPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {}

void CadTextPanel::ShowSelection() {}
