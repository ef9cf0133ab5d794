// The life of the document as a whole: New, close and exit with their save question, the File
// menu's open and save, and the recent files.
#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/paper.h>

#include "app/fatal_box.h"
#include "app/read_gate.h"
#include "app/tutform.h"
#include "dialogs/sel_print_scale.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "files/model_file.h"
#include "files/zkv_content.h"
#include "files/zkv_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "panels/groupl.h"
#include "view/heap_setting.h"
#include "view/tutform_area.h"

namespace {
const char* const MainTitle = "Marbolt CAD";
const char* const TitlePrefix = "Marbolt CAD--";
const char* const FileDialogName = "filedlg";

// A file chosen in the Open dialog enters the three recent files unless it is one of them.
void RememberRecentFile(const wxString& path) {
    wxConfigBase* config = wxConfigBase::Get();
    wxString recent[3];
    for (int slot = 0; slot < 3; ++slot)
        recent[slot] = config->Read(wxString::Format("/MainWindow/File%d", slot + 1), wxString());
    for (const wxString& known : recent)
        if (known == path) return;
    config->Write("/MainWindow/File3", recent[1]);
    config->Write("/MainWindow/File2", recent[0]);
    config->Write("/MainWindow/File1", path);
}

const wxPrintPaperType* KnownPaper(uint32_t id) {
    for (size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i) {
        const wxPrintPaperType* paper = wxThePrintPaperDatabase->Item(i);
        if (static_cast<uint32_t>(paper->GetId()) == id) return paper;
    }
    return nullptr;
}

// Status field 4 names the element kinds the visibility mask hides.
wxString HiddenKindsText(int visibility) {
    const bool lines = visibility & 1, triangles = visibility & 2;
    if (lines && triangles) return wxString();
    if (triangles) return "HIDE LINES";
    if (lines) return "HIDE TRIANGLES";
    return "HIDE TRIANGLES,LINES";
}
}  // namespace

// Yes saves under a new name; a save that did not happen keeps the work, as Cancel does.
bool TuTForm::AskToSave() {
    if (!Engine->ModelChanged()) return true;
    const int answer = wxMessageBox(_("Do you want save your changes?"), _("Confirm"),
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL) return false;
    if (answer == wxYES) return SaveAsChosenFile();
    return true;
}

bool TuTForm::SaveAsChosenFile() {
    wxFileDialog dialog(this, wxString(), Document.StartDirectory, wxString(), _("ZKV model(*.zkv)|*.zkv"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, FileDialogName);
    wxFileName chosen;
    for (;;) {
        if (dialog.ShowModal() != wxID_OK) return false;
        chosen.Assign(dialog.GetPath());
        chosen.MakeAbsolute();
        chosen.SetExt("zkv");
        // The dialog asked about the name as typed; the extension added here may name another file.
        const wxString path = chosen.GetFullPath();
        if (path == dialog.GetPath() || !wxFileExists(path) || wxDirExists(path)) break;
        const wxString question =
            wxString::Format(_("File '%s' already exists, do you really want to overwrite it?"), path);
        if (wxMessageBox(question, _("Confirm"), wxYES_NO | wxICON_EXCLAMATION, this) == wxYES) break;
    }
    StartFileName = chosen;
    Document.StartDirectory = chosen.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    return SaveToStartFile();
}

// Answers whether the model was written.
bool TuTForm::SaveToStartFile() {
    Engine->LeaveGroupEdit();
    if (Document.Store) Document.Store->Renumber();
    if (!StartFileName.IsOk() || StartFileName.GetFullName().empty()) return SaveAsChosenFile();
    const wxString path = StartFileName.GetFullPath();
    ZkvViewSettings view;
    view.TakeFromDocument(Document);
    view.unitIndex = static_cast<uint32_t>(PrintScaleDialog->UnitIndex);
    view.paperId = static_cast<uint32_t>(PrintData->GetPaperId());
    view.singleViewport = View->IsSingleViewport() ? 1 : 0;
    if (!ModelFile::Save(path, Document, view, this)) return false;
    Engine->MarkSaved();
    SetTitle(TitlePrefix + path);
    History->AddHistory(_("--Save file--"));
    History->FocusCommand();
    return true;
}

void TuTForm::OnSaveAs(wxCommandEvent&) { SaveAsChosenFile(); }

void TuTForm::OnSave(wxCommandEvent&) { SaveToStartFile(); }

void TuTForm::EmptyModel() {
    // A command still running would go on against the emptied model.
    Engine->EndRunningCommand();
    Engine->LeaveGroupEdit();
    HeapForClosing();
    // Told as any deselection is, so no property page keeps showing an element that goes now.
    Engine->ClearSelection();
    for (IndexArray* list : {&Document.SelectedLines, &Document.SelectedTriangles, &Document.SelectedArcs,
                             &Document.SelectedTexts, &Document.SelectedGroups}) {
        list->clear();
        list->shrink_to_fit();
    }
    if (Document.Store) Document.Store->Clear();
    Document.TextureFiles.Clear();
    if (Document.CurrentGroup) Document.CurrentGroup->Clear();
    GroupListPage->ClearSelectionBlocks();
    View->GiveModelMemoryBack();
}

// The file is read and checked whole before anything changes, so a failed Open leaves the model,
// its file name, the title, the recent files and the undo position as they were.
void TuTForm::OnOpen(wxCommandEvent& event) {
    if (!AskToSave()) return;
    const HeapForReading reading;
    wxString path = event.GetString();
    const bool fromDialog = path.empty();
    if (fromDialog) {
        wxFileDialog dialog(this, wxString(), Document.StartDirectory, wxString(),
                            _("ZKV and DXF models(*.zkv;*.dxf)|*.zkv;*.dxf"),
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR, wxDefaultPosition,
                            wxDefaultSize, FileDialogName);
        if (dialog.ShowModal() != wxID_OK) return;
        path = dialog.GetPath();
    }
    // A later change of the working directory must not move the file Save writes to.
    wxFileName file(path);
    file.MakeAbsolute();
    path = file.GetFullPath();

    ZkvContent content;
    const int read = ModelFile::Read(path, content, this);
    if (read == ZkvFile::kNotZkv) {
        OpenOtherFile(file, fromDialog);
        return;
    }
    if (read != ZkvFile::kRead) {
        // The box says only that it failed; the history says why, in the words Insert uses.
        if (read == ZkvFile::kDamaged || read == ZkvFile::kCannotOpen)
            History->AddHistory(wxString::Format(_("Open failed: %s (%s)"), path,
                                                 read == ZkvFile::kDamaged ? _("damaged") : _("cannot open")));
        RefreshView();
        return;
    }
    // The file's origin offset takes the document's once it is read; the model is seen with it.
    if (!BuildReadModel(file, [&] { ModelFile::Build(content, path, Document); },
                        content.hasView ? content.view.originOffset : nullptr))
        return;
    if (content.hasView) {
        content.view.ApplyToDocument(Document);
        View->SetSingleViewport(content.view.singleViewport != 0);
        PrintScaleDialog->UnitIndex = content.view.unitIndex == 1 ? 1 : 0;
        // Only a paper the paper list knows is taken: any other number is no paper size at all.
        if (const wxPrintPaperType* paper = KnownPaper(content.view.paperId)) {
            PrintData->SetPaperId(paper->GetId());
            PageSetupData->GetPrintData().SetPaperId(paper->GetId());
        }
    }
    View->ResetLayout();
    GroupStore& store = *Document.Store;
    store.ApplyPlacements();
    store.UpdateWorldMatrices();
    store.Renumber();
    GroupListPage->LoadGroups();
    GroupListPage->LoadSelectionBlocks();
    History->ClearHistory();
    View->DeleteTextures();
    View->ReloadTextures();
    store.UpdateWorldMatrices();

    StartFileName = file;
    TakeOpenedFile(file, fromDialog);
    SetStatusText(HiddenKindsText(Document.VisibilityMask), 4);
    History->AddHistory(_("--Open file--"));
    RefreshView();
}

void TuTForm::TakeOpenedFile(const wxFileName& file, bool fromDialog) {
    Document.StartDirectory = file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    if (fromDialog) RememberRecentFile(file.GetFullPath());
    Engine->ResetUndoIndex();
    SetTitle(TitlePrefix + file.GetFullPath());
}

bool TuTForm::BuildReadModel(const wxFileName& file, const std::function<void()>& build, const double* offset) {
    // The model open now is kept as an undo level, given back if the read one does not stay finite.
    ReadLevel level(*Engine, Document);
    level.Take();
    EmptyModel();
    build();
    wxString reason;
    if (level.Stays(reason, offset)) return true;
    GroupListPage->LoadGroups();
    GroupListPage->LoadSelectionBlocks();
    View->DeleteTextures();
    View->ReloadTextures();
    History->AddHistory(
        wxString::Format(_("Error: %s: %s"), file.GetFullName(), reason));
    ShowFatal(_("Open file failed ") + file.GetFullPath(), this);
    RefreshView();
    return false;
}

bool TuTForm::ReplaceModel(const wxFileName& file, bool fromDialog, const std::function<void()>& build,
                           bool zoomExtents) {
    if (!BuildReadModel(file, build)) return false;
    GroupListPage->LoadGroups();
    View->DeleteTextures();
    View->ReloadTextures();
    if (zoomExtents) View->ZoomExtents();
    // Not our own format: Save must ask for a name rather than write over this file.
    StartFileName.Clear();
    TakeOpenedFile(file, fromDialog);
    RefreshView();
    return true;
}

void TuTForm::OnClose(wxCloseEvent&) {
    if (AskToSave()) Destroy();
}

void TuTForm::OnExit(wxCommandEvent&) { Close(true); }

void TuTForm::OnNew(wxCommandEvent&) {
    if (!AskToSave()) return;
    EmptyModel();
    View->StartGlAfresh();
    GroupListPage->LoadGroups();
    ApplyStartValues();
    // The current colour is back at its start value; the button shows it as it did at start.
    ColourButton->SetBackgroundColour(wxColour(128, 128, 255));
    SetAllSnapControls();
    View->ResetViews();
    RefreshView();
    Engine->ResetUndoIndex();
    // The next Save must not overwrite the file the emptied model came from.
    StartFileName.Clear();
    SetTitle(MainTitle);
}

// Opens the path the item showed when the menu was built, not what the setting holds by now.
void TuTForm::OnRecentFile(wxCommandEvent& event) {
    const int slot = event.GetId() - 115;
    wxCommandEvent open(wxEVT_NULL, 0);
    open.SetString(slot >= 0 && slot < 3 ? RecentPaths[slot] : wxString());
    OnOpen(open);
}
