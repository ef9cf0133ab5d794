// The one range check of a read model, with the undo level that gives back what it refused.
#include "app/read_gate.h"

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/placement_range.h"

bool ReadModelStaysFinite(CmdEngine& engine, DocumentState& document, bool levelTaken) {
    if (document.Store == nullptr ||
        ModelStaysFinite(engine.TopDrawing(), *document.Store, nullptr, nullptr, document.OriginOffset))
        return true;
    if (levelTaken) engine.RestoreNewestLevel();
    return false;
}

wxString ReadOutOfRangeReason() { return _("a point or text out of the range of numbers"); }
