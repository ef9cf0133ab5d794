// The reason an export that would not read back is refused with.
#include "files/export_refusal.h"

#include <wx/intl.h>

wxString ExportRefusal(const wxString& format, RangeFault fault) {
    return wxString::Format(_("Nothing exported: %s cannot bring this model back; read again, it would hold %s. "
                              "Bring that element nearer the origin or make it smaller, or save the model as "
                              "ZKV 5.0, which keeps it exactly."),
                            format, RangeFaultReason(fault));
}
