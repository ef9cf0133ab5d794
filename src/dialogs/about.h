// The About box: the program's picture, name, version and credits with an OK button.
#pragma once

#include <wx/dialog.h>

class wxButton;

class About : public wxDialog {
public:
    About(wxWindow* parent, wxWindowID id, const wxString& title);
    ~About() override;

    // The name, version and credits the box shows; the same under every language.
    static wxString Text();

private:
    wxButton* OkButton = nullptr;
};
