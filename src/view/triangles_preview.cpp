// Transform previews of the current group's triangles.
#include "view/triangles_preview.h"

#include <GL/gl.h>

#include "model/group.h"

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

void DrawTrianglesPreview(const Group& g, int mask, const IndexArray* triangles, const PreviewTransform& t,
                          PreviewMoving moving) {
    static const int forward[3] = {0, 1, 2}, reversed[3] = {0, 2, 1};
    const int* order = t.kind == PreviewTransform::Mirror ? reversed : forward;
    const bool turnsNormals = t.kind == PreviewTransform::Rotate || t.kind == PreviewTransform::Mirror;
    ForEach(g.triangles.GetCount(), triangles, [&](int i) {
        const Triangle& tri = g.triangles.Item(i);
        if (!(g.triangleAttrs.Item(i).state & mask) || !tri.v[0] || !tri.v[1] || !tri.v[2]) return;
        for (int k = 0; k < 3; ++k) {
            const int c = order[k];
            const bool moves = Moves(*tri.v[c], moving);
            if (const Normal* n = tri.n[c]) {
                const float in[3] = {n->x, n->y, n->z};
                float out[3] = {in[0], in[1], in[2]};
                // A mirror reflects every corner's normal; a rotation only the moving ones'.
                if (turnsNormals && (moves || t.kind == PreviewTransform::Mirror)) t.Normal(in, out);
                glNormal3fv(out);
            }
            SetColour(tri.c[c]);
            EmitMoved(*tri.v[c], t, moving);
        }
    });
}
