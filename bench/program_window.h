// The program's own main window, made as the program makes it, for the benchmarks that drive it
// through its menu events in a child process (run under Xvfb).
#pragma once

#include <string>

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

// A menu command sent as the frame's menus send it (path: the file of Open), then what waits for
// the window's loop.
inline void Menu(TuTForm& frame, int id, const std::string& path = std::string()) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetString(path);
    frame.GetEventHandler()->ProcessEvent(event);
    wxTheApp->ProcessPendingEvents();
}

// Painted as the window paints after a change, then again as a still model, which compiles it;
// then what waits for the window's loop after a paint is done, as the loop would.
inline void Paint(TuTForm& frame) {
    frame.GetView()->RenderWithoutSwap();
    frame.GetView()->RenderWithoutSwap(true);
    wxTheApp->ProcessPendingEvents();
}

}  // namespace bench
