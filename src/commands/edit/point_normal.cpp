// Point normal: the corners of the selected triangles at the grip take the direction of a typed
// point from the origin as their normal.
#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

// Step 0 marks the corners at the grip. Step 1 waits for a point of kind 0, whose direction from
// the origin becomes the normal.
void CmdEngine::CmdPointNormal() {
    if (TransparentMode == 0 && (InputText == _("**Cancel**") || InputText.empty())) {
        PrintHistory(InputText);
        EndCommand();
        return;
    }
    if (Step == 0) {
        if (SelectedTriangles->empty()) {
            PrintHistory(CommandName);
            PrintHistory(_("Select triangles before enter this command"));
            EndCommand();
            return;
        }
        PrintHistory(_("--Point-Normal--"));
        PromptText = _("Point Normal:");
        SetPrompt(PromptText);
        const double grip[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
        DMV->MarkVerticesAt(1, grip, *SelectedLines, *SelectedTriangles, *SelectedTexts, *SelectedArcs);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    // Kind 1 input goes to IgnoreOrNotFound rather than being rejected as data.
    if (InputText != "setCmdData" || EngineCmdData.kind == 1) {
        IgnoreOrNotFound();
        return;
    }
    const double p[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    // Only kind 0 data with three finite coordinates is used.
    if (EngineCmdData.kind != 0 || !std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) {
        PrintHistory(_("Data reject"));
        return;
    }
    GripBasePoint->GripBaseSet = 0;
    // Measured against the largest component, so that no square overflows or vanishes.
    const double scale = std::max({std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])});
    // The origin has no direction, so nothing changes and the command keeps waiting at Step 1.
    if (scale == 0) return;
    // Example: p = (3, 4, 0) gives scale 4, q = (0.75, 1, 0), length 1.25 and the normal (0.6,
    // 0.8, 0).
    const double q[3] = {p[0] / scale, p[1] / scale, p[2] / scale};
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    // One new normal is shared by every gripped corner of the selected triangles; indices outside
    // the list are skipped.
    Normal* normal = DMV->AddNormal(static_cast<float>(q[0] / length), static_cast<float>(q[1] / length),
                                    static_cast<float>(q[2] / length));
    for (int pos : *SelectedTriangles) {
        if (pos < 0 || pos >= DMV->triangles.GetCount()) continue;
        Triangle& t = DMV->triangles[pos];
        for (int k = 0; k < 3; ++k)
            if (t.v[k]->grip) t.n[k] = normal;
    }
    DMV->PurgeNormals();
    EndCommand();
}
