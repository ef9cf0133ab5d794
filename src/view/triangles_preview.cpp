// Transform previews of the current group's triangles and the extrusion walls.
#include "view/triangles_preview.h"

#include <cmath>

#include "model/group.h"
#include "view/gl_headers.h"
#include "view/group_draw.h"

namespace {

// A null colour leaves the current colour. A negative alpha sends an opaque colour.
void SetColour(const Colour* c, float alpha) {
    if (!c) return;
    if (alpha < 0) glColor3f(c->r, c->g, c->b);
    else glColor4f(c->r, c->g, c->b, alpha);
}

// The unit normal of (b - a) x e; a zero product stays zero.
void WallNormal(const double a[3], const double b[3], const double e[3]) {
    // With a = (0,0,0), b = (1,0,0) and e = (0,0,1), d is (1,0,0) and the normal comes out
    // (0,-1,0).
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    double n[3] = {d[1] * e[2] - d[2] * e[1], d[2] * e[0] - d[0] * e[2], d[0] * e[1] - d[1] * e[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len != 0)
        for (double& v : n) v /= len;
    glNormal3dv(n);
}

// One end of a wall: its texture coordinate (textured walls only), colour and position,
// raised by e when raised is set.
struct WallEnd {
    const Vertex* v;
    const Colour* c;
    const TexCoord* t;
};

// Walls are always opaque, whatever alpha the triangle preview uses.
void EmitWallCorner(const WallEnd& end, const double e[3], bool raised, bool textured) {
    if (textured && end.t) glTexCoord2f(end.t->u, end.t->v);
    SetColour(end.c, -1.0f);
    const double k = raised ? 1.0 : 0.0;
    glVertex3d(end.v->x + k * e[0], end.v->y + k * e[1], end.v->z + k * e[2]);
}

// The two triangles (b, a + e, a) and (a + e, b, b + e) of the wall over the edge a to b.
void EmitWall(const WallEnd& a, const WallEnd& b, const double e[3], bool textured) {
    if (textured) {
        const double pa[3] = {a.v->x, a.v->y, a.v->z}, pb[3] = {b.v->x, b.v->y, b.v->z};
        WallNormal(pa, pb, e);
    }
    // Emits two triangles sharing the diagonal from b to a + e; together they cover the quad a, b,
    // b + e, a + e.
    EmitWallCorner(b, e, false, textured);
    EmitWallCorner(a, e, true, textured);
    EmitWallCorner(a, e, false, textured);
    EmitWallCorner(a, e, true, textured);
    EmitWallCorner(b, e, false, textured);
    EmitWallCorner(b, e, true, textured);
}

}  // namespace

void DrawTrianglesPreview(GroupPainter& painter, const Group& g, int mask, const IndexArray* triangles,
                          const PreviewTransform& t, PreviewMoving moving, float alpha) {
    static const int forward[3] = {0, 1, 2}, reversed[3] = {0, 2, 1};
    // A reflection reverses the winding, so sending corners 0, 2, 1 keeps the front face toward
    // the viewer.
    const int* order = t.kind == PreviewTransform::Mirror ? reversed : forward;
    const bool turnsNormals = t.kind == PreviewTransform::Rotate || t.kind == PreviewTransform::Mirror;
    const bool textured = painter.Textured();
    ForEachListed(g.triangles.GetCount(), triangles, [&](int i) {
        const Triangle& tri = g.triangles.Item(i);
        if (!(g.triangleAttrs.Item(i).state & mask) || !tri.v[0] || !tri.v[1] || !tri.v[2]) return;
        // The texture is chosen per triangle, before its corners are sent.
        if (textured) painter.UseTexture(tri.texture);
        for (int k = 0; k < 3; ++k) {
            const int c = order[k];
            const Vertex& v = *tri.v[c];
            const bool moves = MovesInPreview(v, moving);
            if (textured && tri.t[c]) glTexCoord2f(tri.t[c]->u, tri.t[c]->v);
            if (const Normal* n = tri.n[c]) {
                const float in[3] = {n->x, n->y, n->z};
                float out[3] = {in[0], in[1], in[2]};
                // A mirror reflects every corner's normal; a rotation only the moving ones'.
                if (turnsNormals && (moves || t.kind == PreviewTransform::Mirror)) t.Normal(in, out);
                glNormal3fv(out);
            }
            SetColour(tri.c[c], alpha);
            const double p[3] = {v.x, v.y, v.z};
            // Only moving corners are transformed, so a triangle with some fixed corners stretches
            // between old and new positions.
            if (moves) {
                double q[3];
                t.Point(p, q);
                glVertex3dv(q);
            } else {
                glVertex3dv(p);
            }
        }
    });
}

void DrawExtrudePreview(GroupPainter& painter, const Group& g, int mask, const IndexArray& lines,
                        const IndexArray& triangles, const double e[3]) {
    const bool textured = painter.Textured();
    // The untextured walls are drawn unlit with colours only. The attributes pushed here are
    // restored after the line walls.
    if (!textured) {
        // Lighting attributes change only outside a primitive.
        glEnd();
        glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        glBegin(GL_TRIANGLES);
    }
    const int triangleCount = g.triangles.GetCount();
    for (int i : triangles) {
        if (i < 0 || i >= triangleCount || !(g.triangleAttrs.Item(i).state & mask)) continue;
        const Triangle& t = g.triangles.Item(i);
        // The low three bits of index pick boundary edges. Bits 5, for example, draw the walls
        // over corner 1 to 2 (k = 0) and corner 3 to 1 (k = 2).
        const int bits = t.index & 7;
        if (!bits || !t.v[0] || !t.v[1] || !t.v[2]) continue;
        if (textured) painter.UseTexture(t.texture);
        for (int k = 0; k < 3; ++k) {
            if (!(bits & (1 << k))) continue;
            const int m = (k + 1) % 3;
            EmitWall({t.v[k], t.c[k], t.t[k]}, {t.v[m], t.c[m], t.t[m]}, e, textured);
        }
    }
    // Once the triangle walls are done, the primitive is closed so the painter can reset the
    // texture, because line walls carry no texture coordinates.
    if (textured) {
        glEnd();
        painter.ResetTexture();
        glBegin(GL_TRIANGLES);
    }
    const int lineCount = g.lines.GetCount();
    for (int i : lines) {
        if (i < 0 || i >= lineCount) continue;
        const Line& l = g.lines.Item(i);
        if (!l.v1 || !l.v2) continue;
        // A line with no second colour uses its first colour at both ends.
        EmitWall({l.v1, l.c1, nullptr}, {l.v2, l.c2 ? l.c2 : l.c1, nullptr}, e, textured);
    }
    if (!textured) {
        glEnd();
        glPopAttrib();
        glBegin(GL_TRIANGLES);
    }
}
