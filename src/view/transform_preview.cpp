// Transform previews of the current group's elements.
#include "view/transform_preview.h"

#include <GL/gl.h>

#include "model/arc.h"
#include "model/cad_text.h"
#include "model/group.h"
#include "model/plane_axes.h"

void PreviewTransform::Point(const double in[3], double out[3]) const {
    for (int k = 0; k < 3; ++k) out[k] = in[k];
    const PlaneAxes ax = AxesOfPlane(plane);
    const int a = ax.u, b = ax.v;
    switch (kind) {
    case Move:
        for (int k = 0; k < 3; ++k) out[k] = in[k] + vector[k];
        break;
    case Rotate: {
        const double da = in[a] - centre[a], db = in[b] - centre[b];
        const double x = reference[0], y = reference[1], len = reference[2];
        out[a] = centre[a] + (da * x - db * y) / len;
        out[b] = centre[b] + (da * y + db * x) / len;
        break;
    }
    case Scale:
        for (int k = 0; k < 3; ++k)
            if (axisMask & (1 << k)) out[k] = centre[k] + (in[k] - centre[k]) * factor;
        break;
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

bool Moves(const Vertex& v, PreviewMoving moving) { return moving == PreviewMoving::Every || v.grip != 0; }

void EmitMoved(const Vertex& v, const PreviewTransform& t, PreviewMoving moving) {
    const double p[3] = {v.x, v.y, v.z};
    if (!Moves(v, moving)) {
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

// Visits the positions of a table: the listed ones in list order, or all of them.
template <typename Visit>
void ForEach(int count, const IndexArray* list, Visit visit) {
    if (list) {
        for (int i : *list)
            if (i >= 0 && i < count) visit(i);
    } else {
        for (int i = 0; i < count; ++i) visit(i);
    }
}

}  // namespace

void DrawLinesPreview(Group& g, int mask, const IndexArray* lines, const IndexArray* texts, const IndexArray* arcs,
                      const PreviewTransform& t, PreviewMoving moving) {
    ForEach(g.lines.GetCount(), lines, [&](int i) {
        const Line& l = g.lines.Item(i);
        if (!(g.lineAttrs.Item(i).state & mask) || !l.v1 || !l.v2) return;
        SetColour(l.c1);
        EmitMoved(*l.v1, t, moving);
        SetColour(l.c2);
        EmitMoved(*l.v2, t, moving);
    });
    // A text moves as a whole with its insertion point.
    ForEach(g.texts.GetCount(), texts, [&](int i) {
        const CadText& text = g.texts.Item(i);
        if (!(g.textAttrs.Item(i).state & mask) || !text.insertion) return;
        double shift[3] = {0, 0, 0};
        if (Moves(*text.insertion, moving)) {
            const double p[3] = {text.insertion->x, text.insertion->y, text.insertion->z};
            double q[3];
            t.Point(p, q);
            for (int k = 0; k < 3; ++k) shift[k] = q[k] - p[k];
        } else if (texts && moving == PreviewMoving::GripMarked) {
            return;  // a listed text stays hidden until its insertion point moves
        }
        SetColour(text.colour);
        for (int s = 0; s < text.strokes.GetCount(); ++s) {
            const Line& stroke = text.strokes.Item(s);
            if (!stroke.v1 || !stroke.v2) continue;
            for (const Vertex* v : {stroke.v1, stroke.v2}) {
                const double uvw[3] = {v->x, v->y, v->z};
                double p[3];
                text.FrameToModel(uvw, p);
                glVertex3d(p[0] + shift[0], p[1] + shift[1], p[2] + shift[2]);
            }
        }
    });
    // An arc is rebuilt from its moved defining points.
    ForEach(g.arcs.GetCount(), arcs, [&](int i) {
        const Arc& arc = g.arcs.Item(i);
        if (!(g.arcAttrs.Item(i).state & mask) || !arc.centre || !arc.start || !arc.end) return;
        Vertex moved[3];
        const Vertex* from[3] = {arc.centre, arc.start, arc.end};
        for (int k = 0; k < 3; ++k) {
            const double p[3] = {from[k]->x, from[k]->y, from[k]->z};
            double q[3] = {p[0], p[1], p[2]};
            if (Moves(*from[k], moving)) t.Point(p, q);
            moved[k].x = q[0], moved[k].y = q[1], moved[k].z = q[2];
        }
        Arc copy;
        copy.SetCentre(moved[0]);
        copy.SetStart(moved[1]);
        copy.SetEnd(arc.IsCircle() ? moved[1] : moved[2]);
        copy.SetPlane(arc.plane);
        copy.Update();
        SetColour(arc.colour);
        for (int k = 0; k + 1 < copy.points.GetCount(); ++k) {
            const Vertex& p = copy.points.Item(k);
            const Vertex& q = copy.points.Item(k + 1);
            glVertex3d(p.x, p.y, p.z);
            glVertex3d(q.x, q.y, q.z);
        }
    });
}
