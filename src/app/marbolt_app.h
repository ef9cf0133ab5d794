// The application object: start-up of the program.
#pragma once

#include <wx/app.h>

class MarboltApp : public wxApp {
public:
    bool OnInit() override;
};

wxDECLARE_APP(MarboltApp);
