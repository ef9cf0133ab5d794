// The fit that follows a picked print window: the page is shown and the window grows to the
// paper's aspect, with the print scale set to match.
#include <wx/cmndata.h>
#include <wx/paper.h>

#include "app/tutform.h"
#include "dialogs/sel_print_scale.h"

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
        // Compared without dividing by the width, so a window of no width grows to the page.
        if (h > w * aspect)
            window.x1 = window.x0 + h / aspect;
        else
            window.y1 = window.y0 + w * aspect;
        const double units = PrintScaleDialog && PrintScaleDialog->UnitIndex == 1 ? kMillimetresPerInch : 1.0;
        Document.PaperUnits = 1.0;
        Document.DrawingUnits = (window.x1 - window.x0) * units / across;
    }
    RefreshView();
}
