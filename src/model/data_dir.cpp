// The data directory is taken from the executable's path, never from the working directory.
#include "model/data_dir.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace {
wxString& Dir() {
    static wxString dir;
    return dir;
}
}  // namespace

namespace DataDir {

void InitFromExecutable() {
    wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    exe.MakeAbsolute();
    Set(exe.GetPath());
}

wxString Get() {
    if (Dir().empty()) InitFromExecutable();
    return Dir();
}

wxString File(const wxString& name) {
    wxString dir = Get();
    if (name.StartsWith("/")) return dir + name;
    return dir + "/" + name;
}

void Set(const wxString& dir) {
    wxString d = dir;
    while (d.length() > 1 && d.EndsWith("/")) d.RemoveLast();
    Dir() = d;
}

}  // namespace DataDir
