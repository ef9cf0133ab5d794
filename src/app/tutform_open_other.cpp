// File > Open of the files that are not our binary model: DXF by its extension, everything else
// through the readers of the older native versions. A file is read and checked whole before the
// open model is touched; a refused file leaves the model, its name, title and view as they were.
#include <wx/intl.h>

#include "app/fatal_box.h"
#include "app/tutform.h"
#include "engine/cmd_engine.h"
#include "files/dxf_file.h"
#include "files/zkv_file.h"
#include "model/zkv_chunks.h"

const double* TuTForm::OffsetOutsideGroupEdit() const {
    return Document.GroupEditFlag ? Engine->GetSavedOriginOffset() : Document.OriginOffset;
}

void TuTForm::OpenOtherFile(const wxFileName& file, bool fromDialog) {
    // Exactly lower or upper case: a mixed case such as "Dxf" goes to the native readers.
    const wxString ext = file.GetExt();
    if (ext == "dxf" || ext == "DXF")
        OpenDxfFile(file, fromDialog);
    else
        OpenOlderZkvFile(file, fromDialog);
    RefreshView();
}

// A DXF file replaces the model with its entities in the main drawing, zoomed to their extents;
// a refused one says why in the history and changes nothing, and one that ended early says where.
void TuTForm::OpenDxfFile(const wxFileName& file, bool fromDialog) {
    const wxString path = file.GetFullPath();
    std::vector<uint8_t> bytes;
    DxfContent content;
    DxfRefusal refusal;
    bool read = ZkvReadFile(path, bytes);
    if (read && !DxfFile::Parse(bytes, OffsetOutsideGroupEdit(), content, refusal)) {
        DxfFile reader;
        reader.SetTarget(GetEventHandler());
        reader.PostHistoryText(DxfFile::RefusalText(file.GetFullName(), refusal));
        read = false;
    }
    bytes = std::vector<uint8_t>();
    if (!read) {
        ShowFatal(_("Open file failed ") + path, this);
        return;
    }
    if (!ReplaceModel(file, fromDialog, [&] { DxfFile::BuildReleasing(content, *Document.CurrentGroup); }, true))
        return;
    if (content.endedEarlyAt) {
        DxfFile reader;
        reader.SetTarget(GetEventHandler());
        reader.PostHistoryText(DxfFile::EndedEarlyText(file.GetFullName(), content));
    }
}

void TuTForm::OpenOlderZkvFile(const wxFileName& file, bool fromDialog) {
    const wxString path = file.GetFullPath();
    std::vector<uint8_t> bytes;
    ZkvOlderContent content;
    int result = ZkvFile::kCannotOpen;
    if (ZkvReadFile(path, bytes)) {
        ZkvFile reader;
        reader.SetTarget(GetEventHandler());
        result = reader.ParseOlder(path, bytes, OffsetOutsideGroupEdit(), content);
    }
    bytes = std::vector<uint8_t>();
    if (result != ZkvFile::kRead) {
        ShowZkvFailure(result, this);
        return;
    }
    const wxString dir = file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    ReplaceModel(file, fromDialog,
                 [&] { ZkvFile::BuildOlder(content, dir, *Document.Store, Document.TextureFiles); }, false);
}
