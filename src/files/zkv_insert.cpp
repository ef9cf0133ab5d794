// File > Insert of a binary model file: the file is read and checked whole before the model is
// touched, then merged into it as new groups after the groups it holds.
#include <wx/filename.h>
#include <wx/intl.h>

#include "document/document_state.h"
#include "files/zkv_file.h"
#include "model/zkv_chunks.h"

int ZkvFile::InsertBinary(const wxString& path, DocumentState& document, wxWindow*, const BeforeBuild& beforeBuild) {
    Refusal.clear();
    ZkvContent content;
    if (document.Store == nullptr) return kCannotOpen;
    const int result = ReadBinaryFile(path, content);
    // The reader does not say where a binary file goes wrong.
    if (result == kDamaged) Refusal = _("damaged");
    if (result != kRead) return result;
    if (beforeBuild) beforeBuild(AddsGroups(content));
    const wxString dir = wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    document.StartDirectory = dir;
    MergeModel(content, dir, document);
    return kRead;
}
