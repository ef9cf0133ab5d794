// The help window and its HTML view. The page name goes through the catalogue, so a translation
// can point to a page in its own language in the same directory.
#include "dialogs/help_htm.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sysopt.h>

#include "model/data_dir.h"

HelpHtmPanel::HelpHtmPanel(HelpHtm* parent)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow") {}

HelpHtmPanel::~HelpHtmPanel() = default;

wxBEGIN_EVENT_TABLE(HelpHtm, wxFrame)
    EVT_CLOSE(HelpHtm::OnClose)
wxEND_EVENT_TABLE()

HelpHtm::HelpHtm(wxWindow* parent, wxWindowID id, const wxString& title)
    : wxFrame(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame") {
    Panel = new HelpHtmPanel(this);
    Panel->ReadCustomization(wxConfigBase::Get());
    // The system's type tables may call ".htm" XHTML, which the view would show as plain text;
    // the toolkit's own short table calls it HTML.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    // A missing page leaves the view empty; the toolkit reports the failed load.
    Panel->LoadFile(wxFileName(DataDir::Get() + "/" + _("qref.htm")));
    SetClientSize(480, 600);
}

HelpHtm::~HelpHtm() = default;

void HelpHtm::OnClose(wxCloseEvent&) { Destroy(); }
