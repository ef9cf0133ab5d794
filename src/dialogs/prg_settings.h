// The settings dialog: the camera scale of the open document, taken at once by the caller, and the
// language and circle segment count kept in the configuration store for the next start.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

class PrgSettings : public wxDialog {
public:
    enum { ID_LANGUAGE = 10000 };

    PrgSettings(wxWindow* parent, wxWindowID id, float cameraScale, const wxString& title);
    ~PrgSettings() override;

    // The camera scale read on OK; the one passed in otherwise.
    float GetCameraScale() const { return CameraScale; }

    // What the tests reach.
    wxComboBox* GetLanguageBox() const { return LanguageBox; }
    wxSpinCtrl* GetSegmentsSpin() const { return SegmentsSpin; }
    wxTextCtrl* GetCameraScaleField() const { return CameraScaleField; }

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnLanguageChanged(wxCommandEvent& event);
    // The field's number; false, after telling the user, when it is no usable scale.
    bool ReadCameraScale(float& scale);

    wxButton* CancelButton = nullptr;
    wxBoxSizer* ButtonRow = nullptr;
    wxComboBox* LanguageBox = nullptr;
    wxStaticText* LanguageLabel = nullptr;
    wxBoxSizer* LanguageRow = nullptr;
    wxButton* OkButton = nullptr;
    wxBoxSizer* TopSizer = nullptr;
    wxArrayString LanguageChoices;
    wxStaticText* SegmentsLabel = nullptr;
    wxBoxSizer* SegmentsRow = nullptr;
    wxSpinCtrl* SegmentsSpin = nullptr;
    wxStaticText* CameraScaleLabel = nullptr;
    wxTextCtrl* CameraScaleField = nullptr;
    int Changed = 0;
    long StoredSegments = 32;
    float CameraScale;
    wxString ShownCameraScale;  // the field's text as the dialog wrote it

    wxDECLARE_EVENT_TABLE();
};
