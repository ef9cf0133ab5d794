// The frame's settings dialog, texture files dialog and colour button: each shows its dialog and
// applies the result to the document, the view and the engine.
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/intl.h>

#include "app/tutform.h"
#include "dialogs/prg_settings.h"
#include "dialogs/tex_form.h"
#include "document/face_colour.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "model/group_store.h"
#include "view/tutform_area.h"

void TuTForm::OnSettings(wxCommandEvent&) {
    PrgSettings dialog(this, wxID_ANY, Document.CameraScale, _("Settings"));
    if (dialog.ShowModal() == 0) return;
    Document.CameraScale = dialog.GetCameraScale();
    if (Document.Store) Document.Store->UpdateCameras(Document.CameraScale);
    RefreshView();
}

void TuTForm::OnTextureFiles(wxCommandEvent& event) {
    const wxString directory = StartFileName.GetFullName().empty()
                                   ? wxString()
                                   : StartFileName.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    TexForm dialog(this, wxID_ANY, _("Set Texture Files"), &Document.TextureFiles, directory);
    if (dialog.ShowModal() == 0) return;
    // Save writes the list and triangles number into it: it changes with an undo level, taken
    // outside group edit. A command left running would go on in the main drawing.
    Engine->EndRunningCommand();
    Engine->LeaveGroupEdit();
    Engine->TakeChangeLevel();
    Document.TextureFiles = dialog.GetPaths();
    Engine->GateChange();
    OnTexturesRestored(event);
}

void TuTForm::OnTexturesRestored(wxCommandEvent&) {
    View->DeleteTextures();
    View->ReloadTextures();
    RefreshView();
}

void TuTForm::OnColour(wxCommandEvent&) {
    const float current[3] = {Document.CurrentColour.r, Document.CurrentColour.g, Document.CurrentColour.b};
    wxColourData data;
    data.SetColour(FaceColour(current));
    if (ChooseColour(data) == wxID_OK) {
        const wxColour chosen = data.GetColour();
        Document.CurrentColour = {chosen.Red() / 255.0f, chosen.Green() / 255.0f, chosen.Blue() / 255.0f};
        Engine->ApplyColourToSelection(chosen.Red() * 65536 + chosen.Green() * 256 + chosen.Blue());
        ColourButton->SetBackgroundColour(chosen);
        RefreshView();
    }
    History->FocusCommand();
}

int TuTForm::ShowColourDialog(wxColourData& data) {
    wxColourDialog dialog(this, &data);
    const int result = dialog.ShowModal();
    if (result == wxID_OK) data = dialog.GetColourData();
    return result;
}
