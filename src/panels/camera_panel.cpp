// The camera property page.
#include "panels/camera_panel.h"

CameraPanel::CameraPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {}

void CameraPanel::ShowSelection() {}
