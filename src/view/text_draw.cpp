// Texts on screen: every stroke of the laid-out text as one GL line segment.
#include "model/cad_text.h"
#include "view/gl_headers.h"

void CadText::Draw(const double* offset, double extraAngle, int mirrorToggle) {
    // The frame is the text's own with the extra turn and the toggled mirror; borrow it for the
    // duration of the call so that screen and page share one placement rule.
    const double savedAngle = angle;
    const int savedFlip = flip;
    angle = angle + extraAngle;
    flip = (flip != 0) != (mirrorToggle != 0) ? 1 : 0;
    const double shift[3] = {offset ? offset[0] : 0, offset ? offset[1] : 0, offset ? offset[2] : 0};
    for (const Line& s : strokes) {
        if (!s.v1 || !s.v2) continue;
        for (const Vertex* p : {s.v1, s.v2}) {
            const double uvw[3] = {p->x, p->y, p->z};
            double q[3];
            FrameToModel(uvw, q);
            glVertex3d(q[0] + shift[0], q[1] + shift[1], q[2] + shift[2]);
        }
    }
    angle = savedAngle;
    flip = savedFlip;
}

void CadText::DrawColoured(const double* offset, double extraAngle, int mirrorToggle) {
    if (colour) glColor3f(colour->r, colour->g, colour->b);
    Draw(offset, extraAngle, mirrorToggle);
}

void CadText::DrawScaled(const double* offset, double factor) {
    if (colour) glColor3f(colour->r, colour->g, colour->b);
    const double shift[3] = {offset ? offset[0] : 0, offset ? offset[1] : 0, offset ? offset[2] : 0};
    for (const Line& s : strokes) {
        if (!s.v1 || !s.v2) continue;
        for (const Vertex* p : {s.v1, s.v2}) {
            const double uvw[3] = {p->x * factor, p->y * factor, p->z * factor};
            double q[3];
            FrameToModel(uvw, q);
            glVertex3d(q[0] + shift[0], q[1] + shift[1], q[2] + shift[2]);
        }
    }
}
