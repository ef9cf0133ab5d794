// What the six property pages of the side notebook share: the document and the way a page
// notifies the frame (a menu command climbing from the page's own window).
#pragma once

#include <wx/panel.h>

struct DocumentState;

class PropertyPage : public wxPanel {
public:
    PropertyPage(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
                 const wxSize& size, long style);

    // Fills the page from the first selected element of its kind.
    virtual void ShowSelection() = 0;

    // Sends a menu notification with an integer from this page up to the frame.
    void PostMenuCommand(int id, int value);

protected:
    DocumentState* Document;
};
