// Writing DXF: the header template, the entity records of every group, the trailer template,
// assembled in memory and written through a temporary file beside the target.
#include <wx/intl.h>

#include "document/document_state.h"
#include "files/dxf_file.h"
#include "files/export_refusal.h"
#include "files/whole_file.h"
#include "model/data_dir.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/read_back_range.h"
#include "model/zkv_chunks.h"

namespace {

// The first entity handle. The counter is passed by reference through the main drawing and then
// every stored group, so each group's handles carry on from the last one written.
constexpr uint32_t kFirstHandle = 0xE5;

// Appends a template's lines with CR LF ends. False when it cannot be read or is not UTF-8.
bool AppendTemplate(const wxString& name, std::string& out) {
    std::vector<uint8_t> bytes;
    if (!ZkvReadFile(DataDir::Get() + wxFILE_SEP_PATH + name, bytes)) return false;
    size_t start = 0;
    // A UTF-8 byte order mark is skipped, so it is neither copied into the output nor seen by the
    // UTF-8 check.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    if (!DxfIsUtf8(bytes.data() + start, bytes.size() - start)) return false;
    size_t i = start;
    while (i < bytes.size()) {
        size_t j = i;
        while (j < bytes.size() && bytes[j] != '\r' && bytes[j] != '\n') ++j;
        out.append(reinterpret_cast<const char*>(bytes.data()) + i, j - i);
        out += "\r\n";
        // An unterminated last line still gets CR LF. A file that ends in a line end gets no extra
        // empty line, and an empty template adds nothing.
        if (j < bytes.size() && bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n') ++j;
        i = j + 1;
    }
    return true;
}

}  // namespace

bool DxfFile::Compose(Group& current, GroupStore& store, const double offset[3], std::string& out,
                      wxString& failure) {
    std::string text;
    if (!AppendTemplate("testmin.txt", text)) {
        failure = _("testmin.txt not found");
        return false;
    }
    store.ApplyPlacements();
    uint32_t handle = kFirstHandle;
    const AciTable& palette = AciPalette();
    // Range faults are collected over every group written. They are checked only afterwards, so a
    // refusal throws away all the composed text.
    ReadBackRange readBack(offset);
    current.WriteDxfEntities(handle, palette, text, offset, readBack);
    for (int i = 0; i < store.GetCount(); ++i)
        store.Item(i)->WriteDxfEntities(handle, palette, text, offset, readBack);
    if (readBack.Fault() != RangeFault::kNone) {
        failure = ExportRefusal("DXF", readBack.Fault());
        return false;
    }
    if (!AppendTemplate("testfin.txt", text)) {
        failure = _("testfin.txt not found");
        return false;
    }
    // out is replaced only on success. On any failure the caller's string is left as it was.
    out.swap(text);
    return true;
}

bool DxfFile::Write(const wxString& path, DocumentState& state, wxString& failure) {
    if (!state.CurrentGroup || !state.Store) {
        failure = _("Create file failed ") + path;
        return false;
    }
    std::string text;
    // The whole text is composed before the target is touched, so a refused or failed composition
    // leaves any existing file unchanged.
    if (!Compose(*state.CurrentGroup, *state.Store, state.OriginOffset, text, failure)) return false;
    return WriteWholeFile(path, text.data(), text.size(), failure);
}

bool DxfFile::Save(const wxString& path, DocumentState* state, wxWindow* parent) {
    return SaveTellingFailure(path, state, parent, &DxfFile::Write);
}
