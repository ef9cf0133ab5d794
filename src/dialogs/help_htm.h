// The help window: a free-standing frame that shows the quick-reference page from the data
// directory. Each use makes a new one, and each destroys itself when closed or when the main
// window goes.
#pragma once

#include <wx/frame.h>
#include <wx/html/htmlwin.h>

class HelpHtm;

// The help window's HTML view, scrolling when the page needs it.
class HelpHtmPanel : public wxHtmlWindow {
public:
    explicit HelpHtmPanel(HelpHtm* parent);
    ~HelpHtmPanel() override;
};

class HelpHtm : public wxFrame {
public:
    HelpHtm(wxWindow* parent, wxWindowID id, const wxString& title);
    ~HelpHtm() override;

    HelpHtmPanel* GetPanel() const { return Panel; }

    // A help window never keeps the program running once the main window has gone.
    bool ShouldPreventAppExit() const override { return false; }

private:
    void OnClose(wxCloseEvent& event);

    HelpHtmPanel* Panel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
