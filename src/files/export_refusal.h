// The one reason an export that would not read back is refused with.
#pragma once

#include <wx/string.h>

#include "model/placement_range.h"

// "Nothing exported: <format> cannot bring this model back ...", naming what the reader would
// refuse and what the user can do about it.
wxString ExportRefusal(const wxString& format, RangeFault fault);
