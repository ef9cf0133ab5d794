// The triangle property page of the side notebook; its fields come with the page's own work.
#pragma once

#include "panels/property_page.h"

class TrianPanel : public PropertyPage {
public:
    TrianPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style);

    void ShowSelection() override;

private:
    // The page has no fields yet, so nothing to apply.
    void OnApply(wxCommandEvent&) override {}
};
