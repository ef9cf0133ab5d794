// Group element routines and the tree passes of the renderers.
#include "view/group_draw.h"

#include <vector>

#include "model/group.h"
#include "model/group_store.h"
#include "model/matrix.h"
#include "view/gl_headers.h"

namespace {

// One group to visit with the matrix its parent left (the composed model matrix).
struct Frame {
    Group* g;
    double parent[16];
};

void LoadModel(const double view[16], const double model[16]) {
    double m[16];
    Mat4Multiply(view, model, m);
    glLoadMatrixd(m);
}

// Pre-order walk of every root of the store and its descendants, children in first-child then
// next-sibling order. visit(g, parent matrix, out matrix for the children).
template <class Visit>
void WalkStore(GroupStore& store, Visit visit) {
    std::vector<Frame> stack;
    std::vector<Group*> order;
    double identity[16];
    Mat4Identity(identity);
    for (Group* r = store.FirstRoot(); r; r = r->next) order.push_back(r);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        stack.push_back(Frame{*it, {}});
        std::copy(identity, identity + 16, stack.back().parent);
    }
    std::vector<Group*> children;
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        double childBase[16];
        visit(*f.g, f.parent, childBase);
        children.clear();
        for (Group* c = f.g->firstChild; c; c = c->next) children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(Frame{*it, {}});
            std::copy(childBase, childBase + 16, stack.back().parent);
        }
    }
}

void EmitCorner(const Triangle& t, int k, float factor, float alpha, bool negate) {
    if (t.t[k]) glTexCoord2f(t.t[k]->u, t.t[k]->v);
    if (t.n[k]) {
        if (negate) glNormal3f(-t.n[k]->x, -t.n[k]->y, -t.n[k]->z);
        else glNormal3f(t.n[k]->x, t.n[k]->y, t.n[k]->z);
    }
    if (t.c[k]) {
        const Colour& c = *t.c[k];
        if (alpha < 0) glColor3f(c.r * factor, c.g * factor, c.b * factor);
        else glColor4f(c.r * factor, c.g * factor, c.b * factor, alpha);
    }
    const Vertex& v = *t.v[k];
    glVertex3d(v.x, v.y, v.z);
}

}  // namespace

unsigned GroupPainter::NameOf(int number) const {
    if (!TextureIds || number < 1 || number > LoadedCount) return 0;
    return TextureIds[number];
}

void GroupPainter::Switch(int number) {
    if (!TextureIds || number == CurrentTexture) return;
    CurrentTexture = number;
    glEnd();
    glBindTexture(GL_TEXTURE_2D, NameOf(number));
    glBegin(GL_TRIANGLES);
}

void GroupPainter::ResetTexture() {
    CurrentTexture = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GroupPainter::Triangles(const Group& g, int mask, float factor, float alpha, bool back) {
    const int n = g.triangles.GetCount();
    static const int front[3] = {0, 1, 2}, reverse[3] = {0, 2, 1};
    const int* order = back ? reverse : front;
    for (int i = 0; i < n; ++i) {
        if (!(g.triangleAttrs.Item(i).state & mask)) continue;
        const Triangle& t = g.triangles.Item(i);
        if (!t.v[0] || !t.v[1] || !t.v[2]) continue;
        Switch(t.texture);
        for (int k = 0; k < 3; ++k) EmitCorner(t, order[k], factor, alpha, back);
    }
}

void GroupPainter::TrianglesWithSelection(const Group& g, float dimFactor) {
    const int n = g.triangles.GetCount();
    for (int i = 0; i < n; ++i) {
        const int state = g.triangleAttrs.Item(i).state;
        if (!(state & 3)) continue;
        const Triangle& t = g.triangles.Item(i);
        if (!t.v[0] || !t.v[1] || !t.v[2]) continue;
        const float factor = (state & 1) ? 1.0f : dimFactor;
        Switch(t.texture);
        for (int k = 0; k < 3; ++k) EmitCorner(t, k, factor, -1.0f, false);
    }
}

void GroupPainter::Lines(Group& g, int mask, bool withSnapLines, float alpha) {
    Lines(g, mask, withSnapLines, alpha, nullptr);
}

void GroupPainter::SelectedLines(Group& g, const std::vector<int>& lines) {
    for (int i : lines) {
        const Line& l = g.lines.Item(i);
        const Colour* c1 = l.c1;
        const Colour* c2 = l.c2 ? l.c2 : l.c1;
        if (c1) glColor3f(c1->r, c1->g, c1->b);
        glVertex3d(l.v1->x, l.v1->y, l.v1->z);
        if (c2) glColor3f(c2->r, c2->g, c2->b);
        glVertex3d(l.v2->x, l.v2->y, l.v2->z);
    }
    const int lineFlag = g.drawFlags & 1;
    g.drawFlags &= ~1;  // the lines were listed; texts and arcs are few
    Lines(g, 2, true, -1.0f, nullptr);
    g.drawFlags |= lineFlag;
}

void GroupPainter::Lines(Group& g, int mask, bool withSnapLines, float alpha, std::vector<int>* selectedRest) {
    if (g.drawFlags & 1) {
        const int n = g.lines.GetCount();
        for (int i = 0; i < n; ++i) {
            const LineAttr& a = g.lineAttrs.Item(i);
            if (!(a.state & mask)) {
                if (selectedRest && (a.state & 2) && g.lines.Item(i).v1 && g.lines.Item(i).v2)
                    selectedRest->push_back(i);
                continue;
            }
            if (a.snap && !withSnapLines) continue;
            const Line& l = g.lines.Item(i);
            if (!l.v1 || !l.v2) continue;
            const Colour* c1 = l.c1;
            const Colour* c2 = l.c2 ? l.c2 : l.c1;
            if (c1) alpha < 0 ? glColor3f(c1->r, c1->g, c1->b) : glColor4f(c1->r, c1->g, c1->b, alpha);
            glVertex3d(l.v1->x, l.v1->y, l.v1->z);
            if (c2) alpha < 0 ? glColor3f(c2->r, c2->g, c2->b) : glColor4f(c2->r, c2->g, c2->b, alpha);
            glVertex3d(l.v2->x, l.v2->y, l.v2->z);
        }
    }
    if (g.drawFlags & 4) {
        const int n = g.texts.GetCount();
        for (int i = 0; i < n; ++i) {
            if (!(g.textAttrs.Item(i).state & mask)) continue;
            CadText& t = g.texts.Item(i);
            if (alpha < 0) {
                t.DrawColoured(nullptr, 0, 0);
            } else {
                if (t.colour) glColor4f(t.colour->r, t.colour->g, t.colour->b, alpha);
                t.Draw(nullptr, 0, 0);
            }
        }
    }
    if (g.drawFlags & 8) {
        const int n = g.arcs.GetCount();
        for (int i = 0; i < n; ++i) {
            if (!(g.arcAttrs.Item(i).state & mask)) continue;
            Arc& a = g.arcs.Item(i);
            if (alpha < 0) {
                a.DrawColoured();
            } else {
                if (a.colour) glColor4f(a.colour->r, a.colour->g, a.colour->b, alpha);
                a.Draw();
            }
        }
    }
}

void GroupPainter::Normals(const Group& g, float length) {
    if (!(g.drawFlags & 2)) return;
    for (const Triangle& t : g.triangles) {
        for (int k = 0; k < 3; ++k) {
            if (!t.v[k] || !t.n[k]) continue;
            const Vertex& v = *t.v[k];
            glVertex3d(v.x, v.y, v.z);
            glVertex3d(v.x + length * t.n[k]->x, v.y + length * t.n[k]->y, v.z + length * t.n[k]->z);
        }
    }
}

void GroupPainter::DrawScaled(const Group& g, double factor, const double view[16]) {
    double scale[16], m[16];
    Mat4Identity(scale);
    scale[0] = scale[5] = scale[10] = factor;
    Mat4Multiply(g.localMatrix, scale, m);
    glPushMatrix();
    LoadModel(view, m);
    glBegin(GL_TRIANGLES);
    Triangles(g, 1, 1.0f, -1.0f);
    glEnd();
    glPopMatrix();
}

void DrawStorePass(GroupStore& store, GroupPainter& painter, const double view[16], const StorePass& pass) {
    WalkStore(store, [&](Group& g, const double parent[16], double childBase[16]) {
        double own[16];
        if (pass.kind == StorePass::Plain) {
            g.ApplyPosition();
            g.AnglesToMatrix();
            Mat4Multiply(parent, g.localMatrix, own);
            std::copy(own, own + 16, childBase);
        } else {
            double plain[16];
            Mat4Multiply(parent, g.localMatrix, plain);
            const bool flagged = g.wholeGroupTransform != 0 && pass.preview;
            if (!flagged) {
                std::copy(plain, plain + 16, own);
            } else if (g.parent) {
                Mat4Multiply(plain, pass.preview, own);
            } else {
                double pl[16];
                Mat4Multiply(pass.preview, g.localMatrix, pl);
                Mat4Multiply(parent, pl, own);
            }
            // Flag 2 moves the group's own contents only; its children stay where they are.
            const double* inherit = flagged && g.wholeGroupTransform == 2 ? plain : own;
            std::copy(inherit, inherit + 16, childBase);
        }

        const bool opaque = g.alpha == 1.0f;
        const bool blended = g.alpha > 0.0f && g.alpha < 1.0f;
        if (pass.transparent ? !blended : !opaque) return;
        bool draw = false, selected = false;
        if (pass.kind == StorePass::Plain) {
            if (pass.flags & 4) draw = true;
            else if ((g.state & 1) && (pass.flags & 1)) draw = true;
            else if ((g.state & 2) && (pass.flags & 2)) draw = selected = true;
        } else {
            draw = (pass.flags & g.state) != 0;
        }
        if (!draw) return;

        LoadModel(view, own);
        const float alpha = pass.transparent ? g.alpha : -1.0f;
        if (g.drawFlags & 2) {
            glBegin(GL_TRIANGLES);
            painter.Triangles(g, 1, selected ? 0.8f : 1.0f, alpha);
            glEnd();
        }
        if (g.drawFlags & (1 | 4 | 8)) {
            glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
            glDisable(GL_LIGHTING);
            painter.ResetTexture();
            if (selected) glEnable(GL_LINE_STIPPLE);
            glBegin(GL_LINES);
            painter.Lines(g, 1, false, alpha);
            glEnd();
            glPopAttrib();
        }
    });
    glLoadMatrixd(view);
}

void DrawStoreNormals(GroupStore& store, GroupPainter& painter, const double view[16], float length) {
    WalkStore(store, [&](Group& g, const double parent[16], double childBase[16]) {
        Mat4Multiply(parent, g.localMatrix, childBase);
        if (!(g.drawFlags & 2)) return;
        LoadModel(view, childBase);
        glBegin(GL_LINES);
        painter.Normals(g, length);
        glEnd();
    });
    glLoadMatrixd(view);
}

void DrawStoreAxes(GroupStore& store, const double view[16], int mask, float size) {
    WalkStore(store, [&](Group& g, const double parent[16], double childBase[16]) {
        Mat4Multiply(parent, g.localMatrix, childBase);
        if (!(g.state & mask)) return;
        LoadModel(view, childBase);
        glBegin(GL_POINTS);
        glVertex3d(0, 0, 0);
        for (int i = 0; i < g.snapLines.GetCount(); ++i) {
            const Line* l = g.snapLines[i];
            if (!l || !l->v1 || !l->v2) continue;
            glVertex3d(l->v1->x, l->v1->y, l->v1->z);
            glVertex3d(l->v2->x, l->v2->y, l->v2->z);
        }
        glEnd();
        const double s = size * 0.125;
        glLineWidth(3);
        glBegin(GL_LINES);
        glColor3f(1, 0, 0), glVertex3d(0, 0, 0), glVertex3d(s, 0, 0);
        glColor3f(0, 1, 0), glVertex3d(0, 0, 0), glVertex3d(0, s, 0);
        glColor3f(0, 0, 1), glVertex3d(0, 0, 0), glVertex3d(0, 0, s);
        glEnd();
        glLineWidth(1);
    });
    glLoadMatrixd(view);
}
