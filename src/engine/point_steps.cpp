// What the drawing commands share at a step that takes a point: the plane under the mouse, the
// point a typed distance goes to with ortho on, and the point a waiting record gives.
#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/model_range.h"
#include "model/plane_axes.h"
#include "model/viewport.h"

int CmdEngine::MousePlane() const { return PlaneValueOf(MouseViewport()); }

bool CmdEngine::OrthoPoint(const double base[3], double distance, double out[3]) const {
    const int direction = OrthoDirection();
    if (direction == 0) return false;
    const PlaneAxes axes = AxesOfPlane(MousePlane());
    const double cursor[3] = {CursorPoint->x, CursorPoint->y, CursorPoint->z};
    for (int i = 0; i < 3; ++i) out[i] = base[i];
    if (direction <= 2) out[axes.u] += direction == 2 ? distance : -distance;
    else out[axes.v] += direction == 4 ? distance : -distance;
    out[axes.w] = cursor[axes.w];
    return true;
}

bool CmdEngine::TakePoint(const double* base, bool orthoNumbers, double out[3]) {
    if (InputText != "setCmdData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return false;
    }
    const double given[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    double p[3];
    bool taken = true;
    switch (EngineCmdData.kind) {
        case 0:
            for (int i = 0; i < 3; ++i) p[i] = given[i];
            break;
        case 1:
            for (int i = 0; i < 3; ++i) p[i] = base ? base[i] + given[i] : given[i];
            break;
        case 2:
            taken = orthoNumbers && base && OrthoPoint(base, given[0], p);
            break;
        default:
            taken = false;
            break;
    }
    // A sum can leave the model's range where each term was in it ("@1e300,0" from x = 1e300).
    if (!taken || !PointInModelRange(p)) {
        PrintHistory(_("Data reject"));
        return false;
    }
    for (int i = 0; i < 3; ++i) out[i] = p[i];
    return true;
}
