// The application object: prepares the toolkit, the settings store and the language, then
// creates and shows the main window.
#pragma once

#include <wx/app.h>
#include <wx/intl.h>

class wxTopLevelWindow;

class MyApp : public wxApp {
public:
    bool OnInit() override;

private:
    wxLocale locale;
};

wxDECLARE_APP(MyApp);

// Start-up steps shared by the application and its tests.
namespace Startup {

// Vendor "Marbolt-CAD" and application "Marbolt-CAD5.13": together they name the settings store.
void SetNames(wxApp& app);

// Reads "/MainWindow/Language": exactly 1 switches the locale to Spanish (Mexico); in every case
// the data directory becomes a catalogue prefix and "lan_es" is added. Returns whether Spanish
// was chosen.
bool ApplyLanguage(wxLocale& locale);

// Gives the frame the icons of "Marbolt.ico" in the data directory when the file is there.
void SetFrameIcons(wxTopLevelWindow& frame);

}  // namespace Startup
