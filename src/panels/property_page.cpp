// The common base of the property pages.
#include "panels/property_page.h"

#include "document/frame_events.h"

PropertyPage::PropertyPage(wxWindow* parent, DocumentState* document, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style), Document(document) {}

void PropertyPage::PostMenuCommand(int id, int value) {
    SendMenuCommand(GetEventHandler(), id, value);
}
