// Points, numbers and picks arriving as records, and the colour button's change of the selection.
#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/model_range.h"

void CmdEngine::SetCmdData(CmdData data, const wxString& text) {
    // The view and the parser hand absolute points in displayed coordinates.
    if (data.kind == 0) {
        data.x -= OriginOffset[0];
        data.y -= OriginOffset[1];
        data.z -= OriginOffset[2];
    }
    EngineCmdData = data;
    // Taking the offset off can leave the model's range where the displayed point was in it; no
    // step takes such a point. Idle, the input goes on to be answered as any point is.
    const double p[3] = {data.x, data.y, data.z};
    if (Running && !PointInModelRange(p)) {
        InputText = text;
        PrintHistory(_("Data reject"));
        return;
    }
    Execute(text);
}

bool CmdEngine::IsCancelInput(int words) const {
    if (TransparentMode != 0) return false;
    return ((words & CancelWord) && InputText == _("**Cancel**")) || ((words & CancelEnter) && InputText.empty()) ||
           ((words & CancelRightButton) && InputText == "MouseRButton");
}

bool CmdEngine::IsPointInput() {
    if (InputText != "setCmdData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return false;
    }
    if (EngineCmdData.kind != 0 && EngineCmdData.kind != 1) {
        PrintHistory(_("Data reject"));
        return false;
    }
    return true;
}

void CmdEngine::SetSelData(SelData data, const wxString& text) {
    EngineSelData = data;
    Execute(text);
}

void CmdEngine::ApplyColourToSelection(int32_t rgb) {
    if (Running || !DMV) return;
    const float colour[3] = {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                             static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                             static_cast<float>(rgb & 0xFF) / 255.0f};
    if (SelectedLines->empty() && SelectedArcs->empty() && SelectedTexts->empty() &&
        SelectedTriangles->empty() && SelectedGroups->empty())
        return;
    SaveUndo(0);
    Colour* shared = DMV->AddColour(colour);
    for (int pos : *SelectedLines) {
        if (pos < 0 || pos >= DMV->lines.GetCount()) continue;
        Line& line = DMV->lines.Item(pos);
        line.c1 = line.c2 = shared;
    }
    for (int pos : *SelectedArcs)
        if (pos >= 0 && pos < DMV->arcs.GetCount()) DMV->arcs.Item(pos).SetColour(*shared);
    for (int pos : *SelectedTexts)
        if (pos >= 0 && pos < DMV->texts.GetCount()) DMV->texts.Item(pos).colour = shared;
    for (int pos : *SelectedTriangles) {
        if (pos < 0 || pos >= DMV->triangles.GetCount()) continue;
        Triangle& t = DMV->triangles.Item(pos);
        t.c[0] = t.c[1] = t.c[2] = shared;
    }
    if (AGrn)
        for (int pos : *SelectedGroups)
            if (pos >= 0 && pos < AGrn->GetCount()) AGrn->Item(pos)->SetColourAll(colour);
    DMV->PurgeColours();
    GateChange();
}
