// The grip search over the selection and the grip points drawn for it.
#include "view/grips.h"

#include <algorithm>
#include <vector>

#include <GL/gl.h>

#include "model/arc.h"
#include "model/cad_text.h"
#include "model/group.h"
#include "model/group_store.h"
#include "view/screen_projection.h"

namespace {

// The running best of one search: nearest in depth, the first examined on a tie. Pooled
// vertices already taken once are not tested again, the role the vertex scratch mark plays.
class GripSearch {
public:
    // The cursor (x, y) and the half sizes are kept as doubles for the box test. The best depth
    // starts at 1.0, so a point at or beyond that depth is never taken.
    GripSearch(int x, int y, int hw, int hh, const Viewport& vp) : x_(x), y_(y), hw_(hw), hh_(hh), vp_(vp) {}

    // Tests p under a; stores `stored` (p itself when null) when taken.
    bool Test(const double a[16], double px, double py, double pz, const double* stored = nullptr) {
        // The projected y counts from the bottom edge, while the cursor y counts from the top. It
        // is flipped against RectHeight before the box test.
        const ScreenPoint s = ProjectToScreen(a, vp_, px, py, pz);
        const double fromTop = vp_.RectHeight - s.y;
        // All bounds are strict, so a point exactly on the box edge misses. For example, with x =
        // 100 and hw = 5, s.x must lie strictly between 95 and 105.
        if (!(x_ - hw_ < s.x && s.x < x_ + hw_ && y_ - hh_ < fromTop && fromTop < y_ + hh_)) return false;
        // Only a strictly nearer depth replaces the best, so on a tie the point examined first is
        // kept.
        if (!(s.depth < bestDepth_)) return false;
        bestDepth_ = s.depth;
        // Stored groups are tested in local coordinates but report world coordinates through
        // `stored`, so result always holds the point the caller should snap to.
        result.x = stored ? stored[0] : px;
        result.y = stored ? stored[1] : py;
        result.z = stored ? stored[2] : pz;
        result.found = 1;
        return true;
    }

    // A vertex is recorded only when it became the best. A vertex shared by several selected
    // elements is then skipped after it has won once.
    void TestVertex(const double a[16], const Vertex* v) {
        if (!v || Taken(v)) return;
        if (Test(a, v->x, v->y, v->z)) taken_.push_back(v);
    }

    // A middle is skipped only when both of its ends have already been taken. A middle is never
    // marked as taken itself.
    void TestMiddle(const double a[16], const Vertex* p, const Vertex* q) {
        if (!p || !q || (Taken(p) && Taken(q))) return;
        Test(a, (p->x + q->x) / 2, (p->y + q->y) / 2, (p->z + q->z) / 2);
    }

    // The taken list only spans the current group's elements and is emptied before the stored
    // groups are searched.
    void ForgetTaken() { taken_.clear(); }

    SnapResult result;

private:
    bool Taken(const Vertex* v) const { return std::find(taken_.begin(), taken_.end(), v) != taken_.end(); }

    double x_, y_, hw_, hh_;
    const Viewport& vp_;
    double bestDepth_ = 1.0;
    std::vector<const Vertex*> taken_;
};

// Drops negative or out-of-range selection indices instead of reading past the table.
template <typename Table>
bool InTable(const Table& t, int i) {
    return i >= 0 && i < t.GetCount();
}

// Bit 1 of the mask covers lines, arcs and texts, and bit 2 covers triangles. Text box corners go
// through Test directly, since they are not pooled vertices.
void SearchGroupElements(const GripScene& s, GripSearch& search, const double m[16]) {
    const Group& g = *s.current;
    if (s.visibilityMask & 1) {
        if (s.lines)
            for (int i : *s.lines) {
                if (!InTable(g.lines, i)) continue;
                const Line& l = g.lines.Item(i);
                search.TestVertex(m, l.v1);
                search.TestVertex(m, l.v2);
                search.TestMiddle(m, l.v1, l.v2);
            }
        if (s.arcs)
            for (int i : *s.arcs) {
                if (!InTable(g.arcs, i)) continue;
                const Arc& a = g.arcs.Item(i);
                search.TestVertex(m, a.centre);
                search.TestVertex(m, a.start);
                search.TestVertex(m, a.end);
            }
        if (s.texts)
            for (int i : *s.texts) {
                if (!InTable(g.texts, i)) continue;
                const CadText& t = g.texts.Item(i);
                search.TestVertex(m, t.insertion);
                for (const TextCorner& c : t.Corners()) search.Test(m, c.x, c.y, c.z);
            }
    }
    if ((s.visibilityMask & 2) && s.triangles)
        for (int i : *s.triangles) {
            if (!InTable(g.triangles, i)) continue;
            const Triangle& t = g.triangles.Item(i);
            search.TestVertex(m, t.v[0]);
            search.TestVertex(m, t.v[1]);
            search.TestMiddle(m, t.v[0], t.v[1]);
            search.TestVertex(m, t.v[2]);
            search.TestMiddle(m, t.v[1], t.v[2]);
            search.TestMiddle(m, t.v[2], t.v[0]);
        }
    search.ForgetTaken();
}

// A group with none of draw flags 1, 2, 4 or 8 set offers no grips.
void SearchStoredGroup(Group& g, GripSearch& search, const double m[16]) {
    if ((g.drawFlags & 15) == 0) return;
    const double* w = g.worldMatrix;
    double a[16];
    // Composing m with the world matrix lets each local point be projected directly.
    Mat4Multiply(m, w, a);
    // The group's origin is the local point (0, 0, 0). Its world position is the translation
    // column of w.
    const double origin[3] = {w[12], w[13], w[14]};
    search.Test(a, 0, 0, 0, origin);
    for (int i = 0; i < g.snapLines.GetCount(); ++i) {
        const Line* l = g.snapLines[i];
        if (!l) continue;
        for (const Vertex* v : {l->v1, l->v2}) {
            if (!v) continue;
            // The world point is the column-major affine product of w and the vertex, with no
            // perspective divide. It is used only as the stored result.
            const double world[3] = {w[0] * v->x + w[4] * v->y + w[8] * v->z + w[12],
                                     w[1] * v->x + w[5] * v->y + w[9] * v->z + w[13],
                                     w[2] * v->x + w[6] * v->y + w[10] * v->z + w[14]};
            search.Test(a, v->x, v->y, v->z, world);
        }
    }
}

}  // namespace

SnapResult FindGripPoint(const GripScene& s, int x, int y, int hw, int hh, const Viewport& vp, const double m[16]) {
    GripSearch search(x, y, hw, hh, vp);
    // The print window corners are tested at z = 0 and before everything else, so they win any
    // depth tie.
    if (s.printPageShown == 2) {
        search.Test(m, s.printWindow[0], s.printWindow[1], 0);
        search.Test(m, s.printWindow[2], s.printWindow[3], 0);
    }
    if (s.current) SearchGroupElements(s, search, m);
    if (!s.groupEdit && s.store && s.groups) {
        // World matrices are refreshed first because SearchStoredGroup reads worldMatrix.
        s.store->UpdateWorldMatrices();
        for (int pos : *s.groups)
            if (pos >= 0 && pos < s.store->GetCount()) SearchStoredGroup(*s.store->Item(pos), search, m);
    }
    return search.result;
}

void EmitSelectionGrips(const Group& g, const IndexArray* lines, const IndexArray* triangles,
                        const IndexArray* texts, const IndexArray* arcs, const GripSink& emit) {
    auto vertex = [&](const Vertex* v) {
        if (v) emit(v->x, v->y, v->z);
    };
    if (lines)
        for (int i : *lines) {
            if (!InTable(g.lines, i)) continue;
            const Line& l = g.lines.Item(i);
            // A line with a null end gives no grips at all, not even its other end.
            if (!l.v1 || !l.v2) continue;
            vertex(l.v1);
            vertex(l.v2);
            emit((l.v1->x + l.v2->x) / 2, (l.v1->y + l.v2->y) / 2, (l.v1->z + l.v2->z) / 2);
        }
    if (triangles)
        for (int i : *triangles) {
            if (!InTable(g.triangles, i)) continue;
            const Triangle& t = g.triangles.Item(i);
            // A triangle with any null corner is skipped whole, so the middles below never
            // dereference null.
            if (!t.v[0] || !t.v[1] || !t.v[2]) continue;
            for (const Vertex* v : t.v) vertex(v);
            auto middle = [&](const Vertex* p, const Vertex* q) {
                // The middles are rounded to float before reaching the double sink, matching the
                // single precision stated for triangle middles.
                emit(static_cast<float>((p->x + q->x) / 2), static_cast<float>((p->y + q->y) / 2),
                     static_cast<float>((p->z + q->z) / 2));
            };
            middle(t.v[0], t.v[1]);
            middle(t.v[1], t.v[2]);
            middle(t.v[0], t.v[2]);
        }
    if (texts)
        for (int i : *texts) {
            if (!InTable(g.texts, i)) continue;
            const CadText& t = g.texts.Item(i);
            vertex(t.insertion);
            for (const TextCorner& c : t.Corners()) emit(c.x, c.y, c.z);
        }
    if (arcs)
        for (int i : *arcs) {
            if (!InTable(g.arcs, i)) continue;
            const Arc& a = g.arcs.Item(i);
            vertex(a.centre);
            vertex(a.start);
            vertex(a.end);
        }
}

void DrawSelection(const Group& g, const IndexArray* lines, const IndexArray* triangles, const IndexArray* texts,
                   const IndexArray* arcs) {
    // Each grip becomes one glVertex3d, so the caller must already be inside a GL_POINTS
    // primitive.
    EmitSelectionGrips(g, lines, triangles, texts, arcs, [](double x, double y, double z) { glVertex3d(x, y, z); });
}
