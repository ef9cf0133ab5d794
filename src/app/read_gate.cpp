// The one range check of a read model, with the undo level that gives back what it refused.
#include "app/read_gate.h"

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/placement_range.h"

namespace {

wxString FaultReason(RangeFault fault) {
    switch (fault) {
        case RangeFault::kPlacement:
            return _("a group's placement or the origin offset out of the range of numbers");
        case RangeFault::kArcRadius:
            return _("an arc's radius out of the range of numbers");
        case RangeFault::kText:
            return _("a text out of the range of numbers");
        case RangeFault::kTextLength:
            return _("a text too long");
        case RangeFault::kNormal:
            return _("a normal, colour or texture coordinate that is not a finite number");
        case RangeFault::kCamera:
            return _("a camera's lens value that is not a finite number");
        default:
            return _("a point out of the range of numbers");
    }
}

}  // namespace

bool ReadModelStaysFinite(CmdEngine& engine, DocumentState& document, bool levelTaken, wxString& reason,
                          const double* offset) {
    if (document.Store == nullptr) return true;
    const RangeFault fault = ModelRangeFault(engine.TopDrawing(), *document.Store, nullptr, nullptr,
                                             offset != nullptr ? offset : document.OriginOffset);
    if (fault == RangeFault::kNone) return true;
    reason = FaultReason(fault);
    if (levelTaken) engine.RestoreNewestLevel();
    return false;
}
