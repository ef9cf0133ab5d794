// Group element routines and the tree passes of the renderers.
#include "view/group_draw.h"

#include <algorithm>
#include <vector>

#include "model/group.h"
#include "model/group_store.h"
#include "model/matrix.h"
#include "model/plane_axes.h"
#include "view/gl_headers.h"
#include "view/triangle_lists.h"
#include "view/transform_preview.h"
#include "view/triangles_preview.h"

namespace {

// One group to visit with the matrix its parent left (the composed model matrix); placed when
// that matrix is the parent's world matrix, moved by no preview on the way down.
struct Frame {
    Group* g;
    bool placed;
    double parent[16];
};

void LoadModel(const double view[16], const double model[16]) {
    double m[16];
    Mat4Multiply(view, model, m);
    glLoadMatrixd(m);
}

// Pre-order walk of every root of the store and its descendants, children in first-child then
// next-sibling order. visit(g, parent matrix, placed, out matrix for the children) returns
// whether the children's matrix is g's world matrix.
template <class Visit>
void WalkStore(GroupStore& store, Visit visit) {
    std::vector<Frame> stack;
    std::vector<Group*> order;
    double identity[16];
    Mat4Identity(identity);
    for (Group* r = store.FirstRoot(); r; r = r->next) order.push_back(r);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        stack.push_back(Frame{*it, true, {}});
        std::copy(identity, identity + 16, stack.back().parent);
    }
    std::vector<Group*> children;
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        double childBase[16];
        const bool childPlaced = visit(*f.g, f.parent, f.placed, childBase);
        children.clear();
        for (Group* c = f.g->firstChild; c; c = c->next) children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(Frame{*it, childPlaced, {}});
            std::copy(childBase, childBase + 16, stack.back().parent);
        }
    }
}

// Sends the corners of one routine call. GL keeps the current texture coordinate, normal and
// colour, and a model shares these records between corners, so a record equal to the previous
// corner's is not sent again: on large meshes most corners cost one vertex call.
class CornerEmitter {
public:
    CornerEmitter(float factor, float alpha, bool negate) : Factor(factor), Alpha(alpha), Negate(negate) {}

    void Emit(const Triangle& t, int k) {
        if (t.t[k] && t.t[k] != LastUv) {
            LastUv = t.t[k];
            glTexCoord2f(LastUv->u, LastUv->v);
        }
        if (t.n[k] && t.n[k] != LastNormal) {
            LastNormal = t.n[k];
            if (Negate) glNormal3f(-LastNormal->x, -LastNormal->y, -LastNormal->z);
            else glNormal3f(LastNormal->x, LastNormal->y, LastNormal->z);
        }
        if (t.c[k] && t.c[k] != LastColour) {
            LastColour = t.c[k];
            const Colour& c = *LastColour;
            if (Alpha < 0) glColor3f(c.r * Factor, c.g * Factor, c.b * Factor);
            else glColor4f(c.r * Factor, c.g * Factor, c.b * Factor, Alpha);
        }
        const Vertex& v = *t.v[k];
        glVertex3d(v.x, v.y, v.z);
    }

    // A corner drawn with another factor must send its colour again.
    void SetFactor(float factor) {
        if (factor != Factor) Factor = factor, LastColour = nullptr;
    }

private:
    float Factor, Alpha;
    bool Negate;
    const TexCoord* LastUv = nullptr;
    const Normal* LastNormal = nullptr;
    const Colour* LastColour = nullptr;
};

}  // namespace

unsigned GroupPainter::NameOf(int number) const {
    if (!TextureIds || number < 1 || number > LoadedCount) return 0;
    return TextureIds[number];
}

void GroupPainter::UseTexture(int number) {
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
    // A group without triangles (a model of many groups of lines) keeps no list of its own.
    if (g.triangles.IsEmpty()) return;
    if (!Lists || !Lists->IsActive()) {
        EmitTriangles(g, mask, factor, alpha, back);
        return;
    }
    // The group's alpha and the dimming factor are fixed while the model is, so the mask, the
    // side and whether colours are dimmed or blended tell the variants apart.
    const int variant = (mask & 3) | (back ? 4 : 0) | (factor != 1.0f ? 8 : 0) | (alpha >= 0 ? 16 : 0);
    FromList(&g, variant, [&] { EmitTriangles(g, mask, factor, alpha, back); });
}

// A display list costs the software renderer some 10 KB however little it holds, and its replay
// costs about as much as sending this many triangles again. A model may hold hundreds of
// thousands of stored groups: one of fewer triangles draws directly and keeps no list.
constexpr int kOwnListTriangles = 64;

void GroupPainter::StoredTriangles(const Group& g, float factor, float alpha) {
    if (g.triangles.GetCount() < kOwnListTriangles) EmitTriangles(g, 1, factor, alpha, false);
    else Triangles(g, 1, factor, alpha);
}

void GroupPainter::TrianglesWithSelection(const Group& g, float dimFactor) {
    if (g.triangles.IsEmpty()) return;
    if (!Lists || !Lists->IsActive()) {
        EmitTrianglesWithSelection(g, dimFactor);
        return;
    }
    FromList(&g, 32, [&] { EmitTrianglesWithSelection(g, dimFactor); });
}

void GroupPainter::FromList(const Group* g, int variant, const std::function<void()>& emit) {
    // The list binds its own textures: the texture bound before and after it is unknown here.
    CurrentTexture = -1;
    Lists->Draw(g, variant | (TextureIds ? 64 : 0), emit);
    CurrentTexture = -1;
}

void GroupPainter::EmitTriangles(const Group& g, int mask, float factor, float alpha, bool back) {
    const int n = g.triangles.GetCount();
    static const int front[3] = {0, 1, 2}, reverse[3] = {0, 2, 1};
    const int* order = back ? reverse : front;
    CornerEmitter corners(factor, alpha, back);
    for (int i = 0; i < n; ++i) {
        if (!(g.triangleAttrs.Item(i).state & mask)) continue;
        const Triangle& t = g.triangles.Item(i);
        if (!t.v[0] || !t.v[1] || !t.v[2]) continue;
        UseTexture(t.texture);
        for (int k = 0; k < 3; ++k) corners.Emit(t, order[k]);
    }
}

void GroupPainter::EmitTrianglesWithSelection(const Group& g, float dimFactor) {
    const int n = g.triangles.GetCount();
    CornerEmitter corners(1.0f, -1.0f, false);
    for (int i = 0; i < n; ++i) {
        const int state = g.triangleAttrs.Item(i).state;
        if (!(state & 3)) continue;
        const Triangle& t = g.triangles.Item(i);
        if (!t.v[0] || !t.v[1] || !t.v[2]) continue;
        corners.SetFactor((state & 1) ? 1.0f : dimFactor);
        UseTexture(t.texture);
        for (int k = 0; k < 3; ++k) corners.Emit(t, k);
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
    Mat4Multiply(g.worldMatrix, scale, m);
    glPushMatrix();
    LoadModel(view, m);
    glBegin(GL_TRIANGLES);
    Triangles(g, 1, 1.0f, -1.0f);
    glEnd();
    glPopMatrix();
}

namespace {

// The matrix a group is drawn with in a pass (own) and the one its children start from; returns
// whether that is still the group's world matrix. A group that no preview moves, itself or above
// it, is drawn with its world matrix as the store keeps it.
bool PassMatrices(const Group& g, const double parent[16], bool placed, const StorePass& pass, double own[16],
                  double childBase[16]) {
    double plain[16];
    if (placed)
        std::copy(g.worldMatrix, g.worldMatrix + 16, plain);
    else
        Mat4Multiply(parent, g.localMatrix, plain);
    const bool flagged = g.wholeGroupTransform != 0;
    std::copy(plain, plain + 16, own);
    switch (pass.kind) {
    case StorePass::Plain:
        break;
    case StorePass::Selected:
        if (!flagged || !pass.preview) break;
        if (g.parent) {
            Mat4Multiply(plain, pass.preview, own);
        } else {
            double moved[16];
            Mat4Multiply(pass.preview, g.localMatrix, moved);
            Mat4Multiply(parent, moved, own);
        }
        break;
    case StorePass::Rotate:
        if (!flagged || !pass.preview) break;
        if (g.parent) {
            Mat4Multiply(plain, pass.preview, own);
        } else {
            // A root turns about the pivot: its origin is carried round it in the rotation plane.
            double turned[16];
            Mat4Multiply(pass.preview, g.localMatrix, turned);
            const PlaneAxes ax = AxesOfPlane(pass.axis);
            const double x = pass.rotation[0], y = pass.rotation[1], len = pass.rotation[2];
            const double t1 = g.localMatrix[12 + ax.u] - pass.base[ax.u];
            const double t2 = g.localMatrix[12 + ax.v] - pass.base[ax.v];
            turned[12 + ax.u] = pass.base[ax.u] + (t1 * x - t2 * y) / len;
            turned[12 + ax.v] = pass.base[ax.v] + (t1 * y + t2 * x) / len;
            Mat4Multiply(parent, turned, own);
        }
        break;
    case StorePass::Scale:
        if (!flagged || g.parent) break;
        {
            double scaled[16];
            std::copy(g.localMatrix, g.localMatrix + 16, scaled);
            for (int k = 0; k < 3; ++k)
                if (pass.axisMask & (1 << k))
                    scaled[12 + k] = pass.base[k] + (scaled[12 + k] - pass.base[k]) * pass.factor;
            Mat4Multiply(parent, scaled, own);
        }
        break;
    }
    // Flag 2 transforms the group's own contents only; its children stay where they are.
    const double* inherit = g.wholeGroupTransform == 2 ? plain : own;
    std::copy(inherit, inherit + 16, childBase);
    return placed && std::equal(inherit, inherit + 16, plain);
}

// Whether a pass draws a group, and whether as selected (dimmed, dashed).
bool PassDraws(const Group& g, const StorePass& pass, bool textured, bool& selected) {
    selected = false;
    if (textured) {
        const bool opaque = g.alpha == 1.0f;
        const bool blended = g.alpha > 0.0f && g.alpha < 1.0f;
        if (pass.transparent ? !blended : !opaque) return false;
    } else if (pass.kind != StorePass::Scale && g.alpha == 0.0f) {
        return false;
    }
    if (pass.kind != StorePass::Plain) return (pass.flags & g.state) != 0;
    if (pass.flags & 4) return true;
    if ((g.state & 1) && (pass.flags & 1)) return true;
    if ((g.state & 2) && (pass.flags & 2)) return selected = true;
    return false;
}

// The lines of the mask with their grip-marked ends scaled about the origin, in the group's
// alpha: the blended scale pass. Texts and arcs follow in their plain colours.
void GripScaledLines(Group& g, const PreviewTransform& scale, float alpha) {
    const int n = g.lines.GetCount();
    for (int i = 0; i < n; ++i) {
        const LineAttr& a = g.lineAttrs.Item(i);
        const Line& l = g.lines.Item(i);
        if (!(a.state & 1) || a.snap || !l.v1 || !l.v2) continue;
        const Colour* colours[2] = {l.c1, l.c2 ? l.c2 : l.c1};
        const Vertex* ends[2] = {l.v1, l.v2};
        for (int k = 0; k < 2; ++k) {
            if (colours[k]) glColor4f(colours[k]->r, colours[k]->g, colours[k]->b, alpha);
            const double p[3] = {ends[k]->x, ends[k]->y, ends[k]->z};
            double q[3] = {p[0], p[1], p[2]};
            if (ends[k]->grip) scale.Point(p, q);
            glVertex3dv(q);
        }
    }
    const IndexArray noLines;
    DrawLinesPreview(g, 1, &noLines, nullptr, nullptr, scale, PreviewMoving::GripMarked, false);
}

}  // namespace

void DrawStorePass(GroupStore& store, GroupPainter& painter, const double view[16], const StorePass& pass) {
    const bool textured = painter.Textured();
    PreviewTransform scale;
    scale.kind = PreviewTransform::Scale;
    scale.factor = pass.factor;
    scale.axisMask = pass.axisMask;  // about the group's own origin
    WalkStore(store, [&](Group& g, const double parent[16], bool placed, double childBase[16]) {
        double own[16];
        const bool childPlaced = PassMatrices(g, parent, placed, pass, own, childBase);
        bool selected = false;
        if (!PassDraws(g, pass, textured, selected)) return childPlaced;

        LoadModel(view, own);
        const float alpha = pass.transparent ? g.alpha : -1.0f;
        // A part the group holds nothing of costs no GL primitive: a model of many small groups
        // would otherwise send the driver two a group.
        if ((pass.parts & StorePass::Faces) && (g.drawFlags & 2) && !g.triangles.IsEmpty()) {
            glBegin(GL_TRIANGLES);
            if (pass.kind == StorePass::Scale)
                DrawTrianglesPreview(painter, g, 1, nullptr, scale, PreviewMoving::GripMarked, alpha);
            else
                painter.StoredTriangles(g, selected ? 0.8f : 1.0f, alpha);
            glEnd();
        }
        const bool hasLines = !g.lines.IsEmpty() || !g.texts.IsEmpty() || !g.arcs.IsEmpty();
        if ((pass.parts & StorePass::Lines) && (g.drawFlags & (1 | 4 | 8)) && hasLines) {
            glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
            glDisable(GL_LIGHTING);
            painter.ResetTexture();
            if (selected) glEnable(GL_LINE_STIPPLE);
            glBegin(GL_LINES);
            if (pass.kind != StorePass::Scale)
                painter.Lines(g, 1, false, alpha);
            else if (pass.transparent)
                GripScaledLines(g, scale, alpha);
            else
                DrawLinesPreview(g, 1, nullptr, nullptr, nullptr, scale, PreviewMoving::GripMarked, false);
            glEnd();
            glPopAttrib();
        }
        return childPlaced;
    });
    glLoadMatrixd(view);
}

void DrawStoreNormals(GroupStore& store, GroupPainter& painter, const double view[16], float length) {
    WalkStore(store, [&](Group& g, const double*, bool, double childBase[16]) {
        std::copy(g.worldMatrix, g.worldMatrix + 16, childBase);
        if (!(g.drawFlags & 2)) return true;
        LoadModel(view, g.worldMatrix);
        glBegin(GL_LINES);
        painter.Normals(g, length);
        glEnd();
        return true;
    });
    glLoadMatrixd(view);
}

void DrawStoreAxes(GroupStore& store, const double view[16], int mask, float size) {
    WalkStore(store, [&](Group& g, const double*, bool, double childBase[16]) {
        std::copy(g.worldMatrix, g.worldMatrix + 16, childBase);
        if (!(g.state & mask)) return true;
        LoadModel(view, g.worldMatrix);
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
        return true;
    });
    glLoadMatrixd(view);
}
