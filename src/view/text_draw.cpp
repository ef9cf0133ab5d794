// Texts on screen: every stroke of the laid-out text as one GL line segment.
#include <algorithm>

#include "model/cad_text.h"
#include "view/gl_headers.h"

namespace {

// Emits the strokes placed by a frame, each point scaled by factor about the insertion point. The
// frame's axes, the factor and the offset are folded once into one product per stroke end, and an
// end that repeats the previous stroke's end (a glyph's strokes mostly run on) is not placed again.
void EmitStrokes(const CadText& text, const TextFrame& frame, const double* offset, double factor) {
    double origin[3], axis[3][3];
    for (int k = 0; k < 3; ++k) {
        origin[k] = frame.base[k] + (offset ? offset[k] : 0);
        axis[0][k] = frame.u[k] * factor;
        axis[1][k] = frame.v[k] * factor;
        axis[2][k] = k == frame.normalAxis ? factor : 0;
    }
    auto place = [&](const double* p, double q[3]) {
        for (int k = 0; k < 3; ++k) q[k] = origin[k] + p[0] * axis[0][k] + p[1] * axis[1][k] + p[2] * axis[2][k];
    };
    double lastEnd[3] = {0, 0, 0}, lastPlaced[3] = {0, 0, 0};
    bool haveLast = false;
    text.ForEachStroke([&](const double* a, const double* b) {
        double q[3];
        if (haveLast && a[0] == lastEnd[0] && a[1] == lastEnd[1] && a[2] == lastEnd[2]) {
            glVertex3dv(lastPlaced);
        } else {
            place(a, q);
            glVertex3dv(q);
        }
        place(b, lastPlaced);
        std::copy(b, b + 3, lastEnd);
        haveLast = true;
        glVertex3dv(lastPlaced);
    });
}

}  // namespace

void CadText::Draw(const double* offset, double extraAngle, int mirrorToggle) const {
    // The frame is the text's own with the extra turn and the toggled mirror, so that screen and
    // page share one placement rule.
    EmitStrokes(*this, Frame(angle + extraAngle, (flip != 0) != (mirrorToggle != 0) ? 1 : 0), offset, 1);
}

void CadText::DrawColoured(const double* offset, double extraAngle, int mirrorToggle) const {
    if (colour) glColor3f(colour->r, colour->g, colour->b);
    Draw(offset, extraAngle, mirrorToggle);
}

void CadText::DrawScaled(const double* offset, double factor) const {
    if (colour) glColor3f(colour->r, colour->g, colour->b);
    EmitStrokes(*this, Frame(), offset, factor);
}
