// Texts on screen: every stroke of the laid-out text as one GL line segment.
#include "model/cad_text.h"
#include "view/gl_headers.h"

namespace {

// Emits the strokes placed by a frame, each point scaled by factor about the insertion point.
void EmitStrokes(const CadText& text, const TextFrame& frame, const double* offset, double factor) {
    const double shift[3] = {offset ? offset[0] : 0, offset ? offset[1] : 0, offset ? offset[2] : 0};
    auto emit = [&](const double* p) {
        const double scaled[3] = {p[0] * factor, p[1] * factor, p[2] * factor};
        double q[3];
        frame.Place(scaled, q);
        glVertex3d(q[0] + shift[0], q[1] + shift[1], q[2] + shift[2]);
    };
    text.ForEachStroke([&](const double* a, const double* b) {
        emit(a);
        emit(b);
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
