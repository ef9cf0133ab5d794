// The print window and the paper: the page setup, the print scale with its relation between
// paper and drawing units, and the fit that follows a picked print window.
#include <cmath>

#include <wx/cmndata.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/paper.h>
#include <wx/printdlg.h>

#include "app/tutform.h"
#include "dialogs/sel_print_scale.h"
#include "document/field_number.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"

namespace {

// Letter, the paper the frame starts with, in whole millimetres.
constexpr int kLetterWidth = 215, kLetterHeight = 279;
constexpr double kMillimetresPerInch = 25.4;

// The portrait paper size in whole millimetres. The paper id is read first because loading a
// model sets the id alone and leaves the stored size behind.
wxSize PaperMillimetres(const wxPageSetupDialogData& setup) {
    const wxPaperSize id = setup.GetPrintData().GetPaperId();
    if (id != wxPAPER_NONE && wxThePrintPaperDatabase) {
        if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(id)) {
            const wxSize tenths = paper->GetSize();
            if (tenths.x >= 10 && tenths.y >= 10) return wxSize(tenths.x / 10, tenths.y / 10);
        }
    }
    const wxSize size = setup.GetPaperSize();
    if (size.x > 0 && size.y > 0) return size;
    return wxSize(kLetterWidth, kLetterHeight);
}

// A window the printout can measure: a finite width and height above 0.
bool Measurable(double width, double height) {
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

}  // namespace

void TuTForm::FitPrintWindow() {
    Document.PrintPageShown = 1;
    const wxSize paper = PageSetupData ? PaperMillimetres(*PageSetupData) : wxSize(kLetterWidth, kLetterHeight);
    const bool landscape = PrintData && PrintData->GetOrientation() == wxLANDSCAPE;
    const double pw = paper.x, ph = paper.y;
    const double across = landscape ? ph : pw;
    const double aspect = landscape ? pw / ph : ph / pw;
    PrintWindowRecord& window = Document.PrintWindow;
    const double w = window.x1 - window.x0, h = window.y1 - window.y0;
    // Two corners on one point give nothing to fit; the window and the scale stay as they are.
    if (w > 0 || h > 0) {
        double x1 = window.x1, y1 = window.y1;
        // Compared without dividing by the width, so a window of no width grows to the page.
        if (h > w * aspect)
            x1 = window.x0 + h / aspect;
        else
            y1 = window.y0 + w * aspect;
        const double units = PrintScaleDialog && PrintScaleDialog->UnitIndex == 1 ? kMillimetresPerInch : 1.0;
        const double drawingUnits = (x1 - window.x0) * units / across;
        // A window so large that its fit or its scale overflows is refused, as a point that
        // overflows is: the window and the scale stay as they are.
        if (Measurable(x1 - window.x0, y1 - window.y0) && std::isfinite(drawingUnits)) {
            window.x1 = x1;
            window.y1 = y1;
            Document.PaperUnits = 1.0;
            Document.DrawingUnits = drawingUnits;
        } else {
            History->AddHistory(_("Data reject"));
        }
    }
    RefreshView();
}

bool TuTForm::ApplyPrintRelation(double paperUnits, double drawingUnits, int unitIndex) {
    const wxSize paper = PaperMillimetres(*PageSetupData);
    const bool landscape = PrintData->GetOrientation() == wxLANDSCAPE;
    const double across = landscape ? paper.y : paper.x;
    const double along = landscape ? paper.x : paper.y;
    const double paperMillimetres = unitIndex == 1 ? paperUnits * kMillimetresPerInch : paperUnits;
    PrintWindowRecord& window = Document.PrintWindow;
    const double x1 = window.x0 + drawingUnits * across / paperMillimetres;
    const double y1 = window.y0 + (x1 - window.x0) * along / across;
    if (!Measurable(x1 - window.x0, y1 - window.y0)) return false;
    window.x1 = x1;
    window.y1 = y1;
    return true;
}

int TuTForm::ShowPageSetupDialog(wxPageSetupDialogData& data) {
    wxPageSetupDialog dialog(this, &data);
    const int result = dialog.ShowModal();
    data = dialog.GetPageSetupDialogData();
    return result;
}

void TuTForm::OnPageSetup(wxCommandEvent&) {
    PageSetupData->SetPrintData(*PrintData);
    wxPageSetupDialogData chosen(*PageSetupData);
    // The result is not needed: after Cancel the data is what the dialog was given.
    ChoosePageSetup(chosen);
    *PrintData = chosen.GetPrintData();
    *PageSetupData = chosen;
    // Scale values that give no window (a file may hold them) keep the window as it is.
    ApplyPrintRelation(Document.PaperUnits, Document.DrawingUnits, PrintScaleDialog->UnitIndex);
    RefreshView();
}

void TuTForm::OnPrintScale(wxCommandEvent&) {
    SelPrintScale& dialog = *PrintScaleDialog;
    const int unitBefore = dialog.UnitIndex;
    const int pagesBefore = Document.PageCount;
    double* const values[3] = {&Document.PaperUnits, &Document.DrawingUnits, &Document.ScaleFactor};
    wxString shown[3];
    for (int k = 0; k < 3; ++k) {
        shown[k] = wxString::Format("%lf", *values[k]);
        ScaleTexts[k] = shown[k];
    }
    dialog.Refill();
    const int result = dialog.ShowModal();
    if (result == 1) {
        // A field still showing the text it was given keeps the exact value behind it: the text
        // has six decimals and would round the value.
        double read[3];
        bool numbers = true;
        for (int k = 0; k < 3; ++k) {
            read[k] = ScaleTexts[k] == shown[k] ? *values[k] : TextNumber(ScaleTexts[k]);
            numbers = numbers && std::isfinite(read[k]) && read[k] > 0;
        }
        wxString error;
        if (!numbers)
            error = _("Paper Units, Drawing Units and Scale Factor must be numbers above 0");
        else if (!ApplyPrintRelation(read[0], read[1], dialog.UnitIndex))
            error = _("The print window is empty");
        if (error.empty()) {
            for (int k = 0; k < 3; ++k) *values[k] = read[k];
            RefreshView();
        } else {
            dialog.UnitIndex = unitBefore;
            Document.PageCount = pagesBefore;
            wxMessageBox(error, _("Error"), wxOK | wxICON_ERROR, this);
        }
    } else if (result == 0) {
        dialog.UnitIndex = unitBefore;
    } else if (result == 2) {
        Engine->Execute("PrintScalePickWindow");
    }
    History->FocusCommand();
}
