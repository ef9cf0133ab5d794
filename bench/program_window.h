// The program's own main window, made as the program makes it, for the benchmarks that drive it
// through its menu events in a child process (run under Xvfb).
#pragma once

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "app/tutform.h"
#include "model/data_dir.h"
#include "model/font_file.h"
#include "view/tutform_area.h"

namespace bench {

// Shown and on screen, with settings in a file of this process's own under the temp folder, so
// that no run reads another's recent files; CloseProgramWindow removes it.
class ProgramWindow {
public:
    explicit ProgramWindow(const char* tag)
        : settings_(wxFileName::GetTempDir() + wxString::Format("/marbolt_%s_%lu.ini", tag, wxGetProcessId())) {
        delete wxConfigBase::Set(
            new wxFileConfig(wxString(), wxString(), settings_, wxString(), wxCONFIG_USE_LOCAL_FILE));
        DataDir::Set(MARBOLT_DATA_DIR);
        InstallFontFileLoader();
        wxInitAllImageHandlers();
        wxString name = "marbolt";
        wxChar* args[] = {const_cast<wxChar*>(name.wc_str()), nullptr};
        frame_ = new TuTForm(nullptr, wxID_ANY, "Marbolt CAD", 1, args, wxDefaultPosition, wxSize(1200, 900),
                             wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER);
        frame_->Show();
        for (int i = 0; i < 400 && !frame_->GetView()->IsShownOnScreen(); ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    }
    ~ProgramWindow() {
        frame_->Destroy();
        wxTheApp->ProcessPendingEvents();
        if (wxFileExists(settings_)) wxRemoveFile(settings_);
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    TuTForm& Frame() { return *frame_; }

private:
    wxString settings_;
    TuTForm* frame_;
};

}  // namespace bench
