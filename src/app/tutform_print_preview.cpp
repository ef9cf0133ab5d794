// File > Print > Print Preview: the pages in the toolkit's preview frame beside the main window,
// which stays usable; paper is printed from the preview's own button.
#include <wx/cmndata.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

#include "app/cad_print_out.h"
#include "app/tutform.h"

namespace {
const char* const PrintTitle = "Marbolt Print";
const char* const PreviewTitle = "Marbolt Print Preview";
}  // namespace

void TuTForm::OnPrintPreview(wxCommandEvent&) {
    // A window or a factor that maps nowhere would preview blank pages; say why instead.
    if (!CadPrintOut::CanPrint(Document)) {
        wxMessageBox(_("The print window is empty"), _("Previewing"), wxOK);
        return;
    }
    Document.PrintPageShown = 1;
    wxPrintDialogData printDialogData(*PrintData);
    // The preview owns both printouts, and the preview frame owns the preview.
    auto* preview = new wxPrintPreview(
        new CadPrintOut(PrintData.get(), PageSetupData.get(), &Document, PrintTitle),
        new CadPrintOut(PrintData.get(), PageSetupData.get(), &Document, PrintTitle), &printDialogData);
    if (!preview->IsOk()) {
        delete preview;
        wxMessageBox(_("There was a problem previewing.\nPerhaps your current printer is not set correctly?"),
                     _("Previewing"), wxOK);
        return;
    }
    auto* frame = new wxPreviewFrame(preview, this, PreviewTitle, wxPoint(100, 100), wxSize(600, 650),
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
    frame->Centre(wxBOTH);
    // Not modal: the drawing can go on while the preview is open.
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    frame->Show();
}
