// The camera property page of the side notebook; its fields come with the page's own work.
#pragma once

#include "panels/property_page.h"

class CameraPanel : public PropertyPage {
public:
    CameraPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style);

    void ShowSelection() override;

private:
    void OnApply(wxCommandEvent&) override {}
};
