// The printout: the print window tiled over pages at the print scale, each page the drawing seen
// from the top with every group's lines, arcs, filled triangles and texts in their colours.
#pragma once

#include <wx/prntbase.h>

class wxPageSetupDialogData;
class wxPrintData;
struct DocumentState;

class CadPrintOut : public wxPrintout {
public:
    CadPrintOut(wxPrintData* printData, wxPageSetupDialogData* pageSetupData, DocumentState* document,
                const wxString& title = wxString());
    ~CadPrintOut() override;

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // Clears the page and draws page (from 1) on the printout's device context.
    void DrawPage(int page);

    // Whether the print window and the scale factor can be mapped onto paper at all.
    static bool CanPrint(const DocumentState& document);

private:
    wxPrintData* PrintData;
    wxPageSetupDialogData* PageSetupData;
    DocumentState* Document;
};

// out := M (x, y, z, 1) for a column-major matrix with the translation in elements 12 to 14.
void TransformPoint4x4(const double m[16], const double in[3], double out[3]);
