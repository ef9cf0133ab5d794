// Start-up: image handlers, idle mode, settings-store names, language and catalogue, then the
// main frame, maximised and shown.
#include "app/marbolt_app.h"

#include <clocale>

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

#include "app/tutform.h"
#include "model/data_dir.h"
#include "model/font_file.h"

namespace Startup {

void SetNames(wxApp& app) {
    app.SetVendorName("Marbolt-CAD");
    app.SetAppName("Marbolt-CAD5.13");
}

bool ApplyLanguage(wxLocale& locale) {
    const long language = wxConfigBase::Get()->ReadLong("/MainWindow/Language", 0);
    const bool spanish = language == 1;
    if (spanish) {
        // A machine without the es_MX system locale would get the toolkit's error box at every
        // start; the catalogue then serves alone, with the C library's locale left as it is.
        if (wxLocale::IsAvailable(wxLANGUAGE_SPANISH_MEXICAN)) {
            locale.Init(wxLANGUAGE_SPANISH_MEXICAN, wxLOCALE_DONT_LOAD_DEFAULT);
        } else if (locale.Init(wxLocale::GetLanguageName(wxLANGUAGE_SPANISH_MEXICAN),
                               wxLocale::GetLanguageCanonicalName(wxLANGUAGE_SPANISH_MEXICAN),
                               std::setlocale(LC_ALL, nullptr), false)) {
            if (wxTranslations* translations = wxTranslations::Get())
                translations->SetLanguage(wxLANGUAGE_SPANISH_MEXICAN);
        }
    }
    wxLocale::AddCatalogLookupPathPrefix(DataDir::Get());
    locale.AddCatalog("lan_es");
    return spanish;
}

void SetFrameIcons(wxTopLevelWindow& frame) {
    const wxString path = DataDir::File("/Marbolt.ico");
    if (!wxFileName::FileExists(path)) return;
    frame.SetIcons(wxIconBundle(path, wxBITMAP_TYPE_ANY));
}

}  // namespace Startup

bool MyApp::OnInit() {
    DataDir::InitFromExecutable();
    InstallFontFileLoader();
    wxInitAllImageHandlers();
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    Startup::SetNames(*this);
    Startup::ApplyLanguage(locale);
    auto* frame = new TuTForm(nullptr, wxID_ANY, "Marbolt CAD", argc, argv, wxDefaultPosition,
                              wxSize(500, 500),
                              wxCAPTION | wxMAXIMIZE | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                  wxMAXIMIZE_BOX | wxRESIZE_BORDER);
    Startup::SetFrameIcons(*frame);
    wxYield();
    frame->Maximize(true);
    frame->Show(true);
    return true;
}
