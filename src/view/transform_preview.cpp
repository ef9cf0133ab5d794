// Transform previews of the current group's elements.
#include "view/transform_preview.h"

#include <cmath>

#include "view/gl_headers.h"

#include "model/arc.h"
#include "model/cad_text.h"
#include "model/group.h"
#include "model/plane_axes.h"

// Copies the input first, so any coordinate a case leaves alone keeps its value: rotate and mirror
// change only the plane's two axes a and b, and scale only the masked axes.
void PreviewTransform::Point(const double in[3], double out[3]) const {
    for (int k = 0; k < 3; ++k) out[k] = in[k];
    const PlaneAxes ax = AxesOfPlane(plane);
    const int a = ax.u, b = ax.v;
    switch (kind) {
    case Move:
        for (int k = 0; k < 3; ++k) out[k] = in[k] + vector[k];
        break;
    // With reference (3, 4, 5), the point at centre + (1, 0) in (a, b) goes to centre + (0.6,
    // 0.8). That is a turn by atan2(4, 3), with len dividing out the length of (x, y).
    case Rotate: {
        const double da = in[a] - centre[a], db = in[b] - centre[b];
        const double x = reference[0], y = reference[1], len = reference[2];
        out[a] = centre[a] + (da * x - db * y) / len;
        out[b] = centre[b] + (da * y + db * x) / len;
        break;
    }
    case Scale:
        // Only axes whose bit is set are scaled. For example, axisMask 3 with factor 2 about the
        // origin takes (1, 1, 1) to (2, 2, 1).
        for (int k = 0; k < 3; ++k)
            if (axisMask & (1 << k)) out[k] = centre[k] + (in[k] - centre[k]) * factor;
        break;
    // Reflects across the line through the centre along (x, y), where s·(x, y) is the offset's
    // projection on that line. With reference (1, 1, 2), the offset (1, 0) gives s = 0.5 and
    // becomes (0, 1).
    case Mirror: {
        const double da = in[a] - centre[a], db = in[b] - centre[b];
        const double x = reference[0], y = reference[1], l = reference[2];
        const double s = (x * da + y * db) / l;
        out[a] = centre[a] + 2 * s * x - da;
        out[b] = centre[b] + 2 * s * y - db;
        break;
    }
    }
}

// Applies the same turn or reflection as Point to a direction, with no centre and no shift.
void PreviewTransform::Normal(const float in[3], float out[3]) const {
    for (int k = 0; k < 3; ++k) out[k] = in[k];
    const PlaneAxes ax = AxesOfPlane(plane);
    const int a = ax.u, b = ax.v;
    const double x = reference[0], y = reference[1], l = reference[2];
    if (kind == Rotate) {
        out[a] = static_cast<float>((in[a] * x - in[b] * y) / l);
        out[b] = static_cast<float>((in[a] * y + in[b] * x) / l);
    } else if (kind == Mirror) {
        const double s = (x * in[a] + y * in[b]) / l;
        out[a] = static_cast<float>(2 * s * x - in[a]);
        out[b] = static_cast<float>(2 * s * y - in[b]);
    }
}

namespace {

// An unmoved vertex goes out where it stands, so an edge with one moving end stretches.
void EmitMoved(const Vertex& v, const PreviewTransform& t, PreviewMoving moving) {
    const double p[3] = {v.x, v.y, v.z};
    if (!MovesInPreview(v, moving)) {
        glVertex3dv(p);
        return;
    }
    double q[3];
    t.Point(p, q);
    glVertex3dv(q);
}

void SetColour(const Colour* c) {
    if (c) glColor3f(c->r, c->g, c->b);
}

}  // namespace

void DrawLinesPreview(Group& g, int mask, const IndexArray* lines, const IndexArray* texts, const IndexArray* arcs,
                      const PreviewTransform& t, PreviewMoving moving, bool withSnapLines) {
    const bool turns = t.kind == PreviewTransform::Rotate || t.kind == PreviewTransform::Mirror;
    // Point divides by reference[2] for a turn or reflection, so a zero length ends the preview
    // before any division.
    if (turns && t.reference[2] == 0) return;

    ForEachListed(g.lines.GetCount(), lines, [&](int i) {
        const Line& l = g.lines.Item(i);
        const LineAttr& attr = g.lineAttrs.Item(i);
        // Skips lines outside the state mask, lines missing an end, and snap lines when
        // withSnapLines is false.
        if (!(attr.state & mask) || !l.v1 || !l.v2 || (!withSnapLines && attr.snap)) return;
        // The colour is set before each end so that each end keeps its own colour.
        SetColour(l.c1);
        EmitMoved(*l.v1, t, moving);
        SetColour(l.c2);
        EmitMoved(*l.v2, t, moving);
    });

    // Texts move whole with their insertion point; a turn or a reflection in the text's own
    // plane also turns its frame, so that the preview reads as the edited text will.
    const double turnDegrees = std::atan2(t.reference[1], t.reference[0]) * 180.0 / M_PI;
    ForEachListed(g.texts.GetCount(), texts, [&](int i) {
        CadText& text = g.texts.Item(i);
        if (!(g.textAttrs.Item(i).state & mask) || !text.insertion) return;
        const bool marked = text.insertion->grip != 0;
        // A scale moves only texts whose insertion point is marked, listed or not.
        const bool moves = t.kind == PreviewTransform::Scale ? marked : marked || moving == PreviewMoving::Every;
        if (!moves) {
            // In a grip-marked move with a text list, an unmoved listed text is left out; any
            // other unmoved text is drawn in place.
            if (texts && moving == PreviewMoving::GripMarked && t.kind == PreviewTransform::Move) return;
            text.DrawColoured(nullptr, 0, 0);
            return;
        }
        const double p[3] = {text.insertion->x, text.insertion->y, text.insertion->z};
        double q[3];
        t.Point(p, q);
        // The whole text is drawn offset by however far its insertion point moved.
        const double shift[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
        // Only a text in the transform's plane turns; any other moving text just shifts.
        const bool inPlane = text.GetPlane() == t.plane;
        switch (t.kind) {
        case PreviewTransform::Move:
            text.DrawColoured(shift, 0, 0);
            break;
        case PreviewTransform::Rotate:
            text.DrawColoured(shift, inPlane ? turnDegrees : 0, 0);
            break;
        case PreviewTransform::Scale:
            text.DrawScaled(shift, t.factor);
            break;
        // Draw adds the text's own angle a, so the extra angle subtracts 2a. With θ = 45 and a =
        // 30 the extra angle is 210, and the text draws at 240.
        case PreviewTransform::Mirror:
            // The reflection of a text at angle a across a line at θ reads at 2θ + 180 - a once
            // mirrored, which is the angle the mirror command gives it.
            text.DrawColoured(shift, inPlane ? 2 * turnDegrees + 180 - 2 * text.GetAngle() : 0, 1);
            break;
        }
    });

    ForEachListed(g.arcs.GetCount(), arcs, [&](int i) {
        Arc& arc = g.arcs.Item(i);
        if (!(g.arcAttrs.Item(i).state & mask)) return;
        switch (t.kind) {
        case PreviewTransform::Move:
            arc.DrawMovePreview(t.vector);
            break;
        case PreviewTransform::Rotate:
            arc.DrawRotatePreview(t.reference, t.centre, t.plane);
            break;
        case PreviewTransform::Scale:
            arc.DrawScalePreview(t.factor, t.centre, t.axisMask);
            break;
        case PreviewTransform::Mirror:
            arc.DrawMirrorPreview(t.reference, t.centre, t.plane);
            break;
        }
    });
}
