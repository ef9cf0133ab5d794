// The settings dialog: its controls, the two stored settings and the camera scale.
#include "dialogs/prg_settings.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "document/field_number.h"

namespace {

// Used when the store has no segment count yet; the spin control shows the stored count clamped to
// the range below.
constexpr long kDefaultSegments = 32;
constexpr long kMinSegments = 3;
constexpr long kMaxSegments = 256;
// Configuration keys shared with the program's start-up: the language is stored as the index into
// the choice list, the segment count as a long.
const char* const kLanguageKey = "/MainWindow/Language";
const char* const kSegmentsKey = "/MainWindow/CircleSegments";

}  // namespace

// Any text event from the language box, whether picked or typed, counts as a change by the user.
wxBEGIN_EVENT_TABLE(PrgSettings, wxDialog)
    EVT_BUTTON(wxID_OK, PrgSettings::OnOK)
    EVT_BUTTON(wxID_CANCEL, PrgSettings::OnCancel)
    EVT_TEXT(PrgSettings::ID_LANGUAGE, PrgSettings::OnLanguageChanged)
wxEND_EVENT_TABLE()

PrgSettings::PrgSettings(wxWindow* parent, wxWindowID id, float cameraScale, const wxString& title)
    : CameraScale(cameraScale) {
    // The base is default-constructed, so the window is made here before any control is given it
    // as parent.
    Create(parent, id, title, wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP, "dialog");
    wxConfigBase* config = wxConfigBase::Get();

    CameraScaleLabel = new wxStaticText(this, wxID_ANY, _("Camera Scale:"));
    // The "%f" text keeps six decimals, so a scale of 0.1234567 shows as "0.123457"; this exact
    // text is kept to tell later whether the user edited the field.
    ShownCameraScale = wxString::Format("%f", static_cast<double>(CameraScale));
    CameraScaleField = new wxTextCtrl(this, wxID_ANY, ShownCameraScale, wxDefaultPosition, wxDefaultSize, 0,
                                      wxTextValidator(wxFILTER_NUMERIC));
    LanguageLabel = new wxStaticText(this, wxID_ANY, _("Language:"));
    // Kept unclamped, so OnOK can tell whether the spin's value differs from what is stored.
    StoredSegments = config->ReadLong(kSegmentsKey, kDefaultSegments);
    SegmentsLabel = new wxStaticText(this, wxID_ANY, _("Circle/Arc segments:"));
    // A stored count out of range is shown clamped: 2 shows as 3 and 500 as 256; on OK that
    // differs from StoredSegments, so the clamped value is written back.
    const long shownSegments = std::min(std::max(StoredSegments, kMinSegments), kMaxSegments);
    SegmentsSpin = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                  kMinSegments, kMaxSegments, static_cast<int>(shownSegments));
    LanguageChoices.Add(_("English"));
    LanguageChoices.Add(_("Spanish"));
    // Only 1 means Spanish at start-up, so every other value is shown as English.
    const long language = config->ReadLong(kLanguageKey, 0);
    // The box starts on entry 0 or 1, and the combo box lets the user type any other text as well.
    LanguageBox = new wxComboBox(this, ID_LANGUAGE, LanguageChoices[language == 1 ? 1 : 0], wxDefaultPosition,
                                 wxDefaultSize, LanguageChoices, 0);
    OkButton = new wxButton(this, wxID_OK, _("OK"));
    CancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    // Filling the box may report a text change; that is no change by the user.
    Changed = 0;

    TopSizer = new wxBoxSizer(wxVERTICAL);
    // A centred row of two controls, each with a margin of 5.
    auto addRow = [this](wxWindow* left, wxWindow* right) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(left, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(right, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        TopSizer->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        return row;
    };
    LanguageRow = addRow(LanguageLabel, LanguageBox);
    SegmentsRow = addRow(SegmentsLabel, SegmentsSpin);
    auto* scaleRow = new wxBoxSizer(wxHORIZONTAL);
    scaleRow->Add(CameraScaleLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    scaleRow->Add(CameraScaleField, 0, wxLEFT | wxBOTTOM, 10);
    TopSizer->Add(scaleRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    ButtonRow = addRow(OkButton, CancelButton);
    SetSizer(TopSizer);
    // Fits the dialog to its rows and makes that its least size.
    TopSizer->SetSizeHints(this);

    // Whatever title the caller passed, the dialog shows this one.
    SetTitle(_("Settings"));
    // A parent not yet on screen has no position to centre on.
    if (parent && parent->IsShownOnScreen()) Centre(wxBOTH);
}

PrgSettings::~PrgSettings() = default;

void PrgSettings::OnLanguageChanged(wxCommandEvent&) { Changed = 1; }

bool PrgSettings::ReadCameraScale(float& scale) {
    const wxString text = CameraScaleField->GetValue();
    // Six decimals would round the scale; a field left as shown keeps it exactly.
    scale = text == ShownCameraScale ? CameraScale : NarrowToFloat(TextNumber(text));
    // Rejects zero, negatives, infinities and NaN; "0" or "-2" gives the message and false.
    if (std::isfinite(scale) && scale > 0) return true;
    wxMessageDialog(this, _("Camera Scale must be a number above 0"), _("Error"), wxOK | wxICON_ERROR).ShowModal();
    return false;
}

void PrgSettings::OnOK(wxCommandEvent&) {
    float scale = CameraScale;
    // A bad scale returns without ending the dialog, so it stays open for a correction and
    // CameraScale keeps the value passed in.
    if (!ReadCameraScale(scale)) return;
    CameraScale = scale;
    const int segments = SegmentsSpin->GetValue();
    // A new segment count alone is enough to store both settings.
    if (segments != StoredSegments) Changed = 1;
    if (Changed) {
        wxConfigBase* config = wxConfigBase::Get();
        // A typed text that names neither language leaves the stored one.
        const int language = LanguageChoices.Index(LanguageBox->GetValue(), true);
        if (language != wxNOT_FOUND) config->Write(kLanguageKey, static_cast<long>(language));
        // Written whenever anything changed, even if only the language did.
        config->Write(kSegmentsKey, static_cast<long>(segments));
        wxMessageDialog(this, _("Restart for load the changes"), _("Information"), wxOK | wxICON_INFORMATION)
            .ShowModal();
    }
    // OK always ends with 1, changed or not; Cancel ends with 0 and stores nothing.
    EndModal(1);
}

void PrgSettings::OnCancel(wxCommandEvent&) { EndModal(0); }
