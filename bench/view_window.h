// A frame holding one view canvas over a document, shown and painted once, for the benchmarks
// that paint, pick and select in a real window (run under Xvfb).
#pragma once

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "document/document_state.h"
#include "view/tutform_area.h"

namespace bench {

// The canvas, or null when it cannot render; the document sends its events to the frame.
inline TuTFormArea* OpenViewWindow(DocumentState& doc, const char* title, wxFrame*& frame) {
    frame = new wxFrame(nullptr, wxID_ANY, title);
    doc.EventTarget = frame;
    doc.VisibilityMask = 15;
    auto* view = new TuTFormArea(frame, wxID_ANY, nullptr, &doc, wxDefaultPosition, wxDefaultSize, 0, "bench");
    frame->SetClientSize(800, 600);
    frame->Show();
    for (int i = 0; i < 400 && !view->IsShownOnScreen(); ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    return view->RenderWithoutSwap() ? view : nullptr;
}

inline void CloseViewWindow(wxFrame* frame) {
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
}

// A selection window dragged over the whole active viewport.
inline void SelectInWholeViewport(TuTFormArea& view) {
    const Viewport& vp = *view.GetActiveViewport();
    view.BandWindow[0] = 1;
    view.BandWindow[1] = 1;
    view.BandWindow[2] = vp.RectWidth - 2;
    view.BandWindow[3] = vp.RectHeight - 2;
    view.SelectInWindow();
}

}  // namespace bench
