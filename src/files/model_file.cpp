// The whole-model open and save behind the File menu.
#include "files/model_file.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/document_state.h"
#include "files/zkv_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/placement_range.h"

namespace {

void ShowError(const wxString& text, wxWindow* parent) {
    wxMessageBox(text, _("Fatal error"), wxOK | wxICON_ERROR, parent);
}

}  // namespace

namespace ModelFile {

int Read(const wxString& path, ZkvContent& content, wxWindow* parent) {
    ZkvContent read;
    const int result = ZkvFile::ReadBinaryFile(path, read);
    switch (result) {
        case ZkvFile::kRead:
            content = std::move(read);
            break;
        case ZkvFile::kNotZkv:
            break;  // for the readers of the other formats
        case ZkvFile::kBadVersion:
            ShowError(_("Error: ZKV version error"), parent);
            break;
        default:
            ShowError(_("Error: Open failed"), parent);
            break;
    }
    return result;
}

void Build(const ZkvContent& content, const wxString& path, DocumentState& document) {
    ZkvFile::BuildModel(content, *document.CurrentGroup, *document.Store, document.FirstViewport);
    ZkvFile::TexturePaths(content, path, document.TextureFiles);
    // The glyphs are sized as the view settings, applied later, will size them.
    ZkvFile::LoadCameraMeshes(*document.Store, content.hasView ? content.view.CameraScaleOver(document.CameraScale)
                                                               : document.CameraScale);
}

bool Save(const wxString& path, DocumentState& document, const ZkvViewSettings& view, wxWindow* parent) {
    // A model Open would refuse is never written: the user's file would no longer open. Open
    // sees the model with the origin offset the file holds.
    if (document.CurrentGroup && document.Store) {
        const RangeFault fault =
            ModelRangeFault(document.CurrentGroup, *document.Store, nullptr, nullptr, view.originOffset);
        if (fault != RangeFault::kNone) {
            ShowError(wxString::Format(_("Nothing saved: the model holds %s, and Open would refuse the file. The "
                                         "file is left as it was. Undo the change that put it there, or bring that "
                                         "element nearer the origin or make it smaller, and save again."),
                                       RangeFaultReason(fault)),
                      parent);
            return false;
        }
    }
    if (document.CurrentGroup && document.Store &&
        ZkvFile::SaveBinary(path, *document.CurrentGroup, *document.Store, document.TextureFiles, view))
        return true;
    ShowError(_("Create file failed ") + path, parent);
    return false;
}

bool Save(const wxString& path, DocumentState& document, wxWindow* parent) {
    ZkvViewSettings view;
    view.TakeFromDocument(document);
    return Save(path, document, view, parent);
}

}  // namespace ModelFile
