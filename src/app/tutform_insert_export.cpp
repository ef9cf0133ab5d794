// File > Insert, which adds the contents of a file to the model, and File > Export, which writes
// the model in an exchange format. Both choose the reader or writer by the file's extension.
#include <wx/cmndata.h>
#include <wx/filedlg.h>
#include <wx/intl.h>

#include "app/fatal_box.h"
#include "app/read_gate.h"
#include "app/tutform.h"
#include "dialogs/sel_print_scale.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "files/dxf_file.h"
#include "files/loader_3ds.h"
#include "files/obj_file.h"
#include "files/stl_file.h"
#include "files/zkv_file.h"
#include "panels/groupl.h"
#include "view/heap_setting.h"
#include "view/tutform_area.h"

namespace {

const char* const FileDialogName = "filedlg";

// Exactly the lower or the upper case: a mixed case such as "Stl" is no known type.
bool HasExtension(const wxString& ext, const char* lower) {
    return ext == lower || ext == wxString(lower).Upper();
}

}  // namespace

void TuTForm::OnInsert(wxCommandEvent&) {
    wxFileDialog dialog(this, _("Choose a file"), Document.StartDirectory, wxString(),
                        _("ZKV model(*.zkv)|*.zkv|DXF model(*.dxf)|*.dxf|OBJ model(*.obj)|*.obj|STL "
                          "model(*.stl)|*.stl|3DS model(*.3ds)|*.3ds"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR, wxDefaultPosition, wxDefaultSize,
                        FileDialogName);
    if (dialog.ShowModal() == wxID_OK) InsertFile(dialog.GetPath());
    History->FocusCommand();
    RefreshView();
}

void TuTForm::InsertFile(const wxString& path) {
    const HeapForReading reading;
    const wxString ext = wxFileName(path).GetExt();
    ReadLevel level(*Engine, Document);
    const BeforeBuild prepare = [&level](bool addsAnything) { level.Take(addsAnything); };
    auto failed = [&](const wxString& reason) {
        History->AddHistory(wxString::Format(_("Insert failed: %s (%s)"), path, reason));
    };
    // The exchange readers load alike and answer alike: -1 cannot open, -3 refused (an empty
    // reason: cancelled by the user).
    auto load = [&](auto& reader) {
        reader.SetTarget(GetEventHandler());
        return reader.Load(path, &Document, this, prepare);
    };
    auto report = [&](int code, const wxString& refusal) {
        if (code == -1) failed(_("cannot open"));
        if (code == -3 && !refusal.empty()) failed(refusal);
    };
    bool reload = true;
    int result;
    if (HasExtension(ext, "zkv")) {
        ZkvFile reader;
        reader.SetTarget(GetEventHandler());
        // A file with the binary magic goes to the binary merge alone; any other to the older readers.
        result = reader.InsertBinary(path, Document, this, prepare);
        if (result == ZkvFile::kNotZkv) result = reader.InsertOlder(path, Document, this, prepare);
        switch (result) {
            case ZkvFile::kRead:
            case ZkvFile::kNotZkv:
            case ZkvFile::kBadVersion:
                break;
            case ZkvFile::kDamaged:
                failed(reader.LastRefusal());
                break;
            default:
                failed(_("cannot open"));
                break;
        }
        if (result != ZkvFile::kRead) ShowZkvFailure(result, this);
    } else if (HasExtension(ext, "dxf")) {
        DxfFile reader;
        result = load(reader);
        report(result, reader.LastRefusal());
    } else if (HasExtension(ext, "obj")) {
        ObjFile reader;
        result = load(reader);
        report(result, reader.LastRefusal());
    } else if (HasExtension(ext, "stl")) {
        // Its reader answers 1 for a file read: it adds no groups or textures to reload.
        StlFile reader;
        result = load(reader);
        report(result, reader.LastRefusal());
        if (result == 1) result = 0, reload = false;
    } else if (HasExtension(ext, "3ds")) {
        Loader3ds reader;
        result = load(reader);
        if (result == 0) result = reader.BuildGroups(&Document, this);
        report(result, reader.LastRefusal());
    } else {
        failed(_("unknown file type"));
        return;
    }
    // Every format ends at the one range check of the model; a refused file gives back what it
    // touched with its undo level.
    if (result != 0) {
        // A reader may refuse after the level was taken (a second parse under another offset).
        level.GiveBack();
        return;
    }
    wxString reason;
    if (!level.Stays(reason)) {
        failed(reason);
    } else if (!reload) {
        return;
    }
    GroupListPage->LoadGroups();
    View->DeleteTextures();
    View->ReloadTextures();
}

void TuTForm::OnExport(wxCommandEvent&) {
    wxFileDialog dialog(this, _("Choose a file"), Document.StartDirectory, wxString(),
                        _("ZKV model(*.zkv)|*.zkv|DXF model(*.dxf)|*.dxf|OBJ model(*.obj)|*.obj|STL "
                          "model(*.stl)|*.stl"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, FileDialogName);
    // The text writer stores the print unit and paper as they were when the dialog came up.
    const int unitIndex = PrintScaleDialog->UnitIndex;
    const int paperId = static_cast<int>(PrintData->GetPaperId());
    if (dialog.ShowModal() == wxID_OK) ExportFile(dialog.GetPath(), unitIndex, paperId);
    wxCommandEvent reload(wxEVT_COMMAND_MENU_SELECTED, ID_RELOAD_BLOCK_ROWS);
    GetEventHandler()->ProcessEvent(reload);
    History->FocusCommand();
}

void TuTForm::ExportFile(const wxString& path, int unitIndex, int paperId) {
    // Every writer writes the whole model, the edited group included.
    Engine->LeaveGroupEdit();
    const wxString ext = wxFileName(path).GetExt();
    if (HasExtension(ext, "zkv")) {
        ZkvFile writer;
        writer.SetTarget(GetEventHandler());
        writer.ExportText40(path, Document, unitIndex, paperId, this);
    } else if (HasExtension(ext, "dxf")) {
        DxfFile writer;
        writer.SetTarget(GetEventHandler());
        writer.Save(path, &Document, this);
    } else if (HasExtension(ext, "obj")) {
        ObjFile writer;
        writer.SetTarget(GetEventHandler());
        writer.Save(path, &Document, this);
    } else if (HasExtension(ext, "stl")) {
        StlFile writer;
        writer.SetTarget(GetEventHandler());
        writer.Save(path, &Document, this);
    } else {
        History->AddHistory(wxString::Format(_("Nothing exported: %s needs .zkv, .dxf, .obj or .stl"), path));
    }
}
