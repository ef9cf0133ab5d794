// Start-up: finds the data directory and shows the main window.
#include "app/marbolt_app.h"

#include <wx/frame.h>

#include "model/data_dir.h"

bool MarboltApp::OnInit() {
    DataDir::InitFromExecutable();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Marbolt CAD", wxDefaultPosition, wxSize(500, 500));
    frame->SetMinSize(wxSize(500, 500));
    frame->Show();
    return true;
}
