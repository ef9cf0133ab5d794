// The feedback pick pass: the id colours, the CPU pre-tests, the GL pass and the buffer walk.
#include "view/feedback_pick.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <GL/gl.h>
#include <GL/glu.h>

#include "model/arc.h"
#include "model/cad_text.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/plane_axes.h"
#include "model/vertex_coords.h"
#include "view/screen_projection.h"

namespace {

// GL_3D_COLOR feedback writes seven floats per vertex, and the buffer walk steps by this stride.
constexpr int kValuesPerVertex = 7;  // x, y, z, red, green, blue, alpha

// The value is rounded back to a byte. Anything outside [−0.5, 255.5), NaN included, gives −1, so
// a colour that is not an id is rejected. For example, 128/255 maps back to 128.
int ChannelByte(float c) {
    const double v = static_cast<double>(c) * 255.0;
    if (!(v >= -0.5 && v < 255.5)) return -1;
    return static_cast<int>(std::lround(v));
}

// Ids below r.m are stored groups, all drawn in their group colour, and higher ids are triangles
// of the current group counted from r.m.
PickHit DecodePolygon(int id, const PickIdRanges& r) {
    if (id < r.m) return {PickGroup, id};
    return {PickTriangle, id - r.m};
}

// The ranges are ordered m ≤ t ≤ u ≤ v. For example, with m=3, t=10, u=12 and v=15, id 11 is text
// 1, id 13 is arc 1 and id 15 is the print page, whose index stays the raw id.
PickHit DecodeLine(int id, const PickIdRanges& r) {
    if (id >= r.v) return {PickPrintPage, id};
    if (id >= r.u) return {PickArc, id - r.u};
    if (id < r.t) return id < r.m ? PickHit{PickGroup, id} : PickHit{PickLine, id - r.m};
    return {PickText, id - r.t};
}

// The decoded index must fall inside the counts of the current group. Any other kind yields false,
// so no hit is reported.
bool IndexInTable(const PickHit& h, const PickIdRanges& r) {
    auto within = [&](int count) { return h.index >= 0 && h.index < count; };
    switch (h.kind) {
    case PickGroup: return within(r.groupCount);
    case PickLine: return within(r.lineCount);
    case PickTriangle: return within(r.triangleCount);
    case PickText: return within(r.textCount);
    case PickArc: return within(r.arcCount);
    case PickPrintPage: return true;
    default: return false;
    }
}

// The cursor from the viewport's bottom, the frame of the screen projection.
struct Cursor {
    double x, y;
    // These are the pick box width and height in pixels.
    int bw, bh;
};

// Whether the screen box of n points lies wholly outside the pick box grown by a pixel (the safe
// side): GL would clip away all that they make.
bool ScreenBoxMisses(const ScreenPoint* s, int n, const Cursor& c) {
    double lox = s[0].x, hix = s[0].x, loy = s[0].y, hiy = s[0].y;
    for (int k = 1; k < n; ++k) {
        lox = std::min(lox, s[k].x), hix = std::max(hix, s[k].x);
        loy = std::min(loy, s[k].y), hiy = std::max(hiy, s[k].y);
    }
    // The half-box is grown by one pixel. With a width of 5 and the cursor at x=100, only boxes
    // reaching between 96.5 and 103.5 are kept.
    const double hx = c.bw / 2.0 + 1, hy = c.bh / 2.0 + 1;
    return hix < c.x - hx || lox > c.x + hx || hiy < c.y - hy || loy > c.y + hy;
}

}  // namespace

// The low 24 bits of the id go eight to a channel, red high.
void PickIdColour(unsigned id, float rgb[3]) {
    rgb[0] = static_cast<float>((id >> 16) & 255u) / 255.0f;
    rgb[1] = static_cast<float>((id >> 8) & 255u) / 255.0f;
    rgb[2] = static_cast<float>(id & 255u) / 255.0f;
}

// This inverts PickIdColour. For example, id 70000 becomes channels 1, 17 and 112 and reads back
// as 65536+4352+112. Any unreadable channel gives −1.
int PickIdFromColour(float r, float g, float b) {
    const int rr = ChannelByte(r), gg = ChannelByte(g), bb = ChannelByte(b);
    if (rr < 0 || gg < 0 || bb < 0) return -1;
    return rr << 16 | gg << 8 | bb;
}

FeedbackResult ParseFeedbackBuffer(const float* buffer, int n, const PickIdRanges& ranges) {
    FeedbackResult result;
    // A negative count is how glRenderMode reports that the buffer filled up.
    if (n < 0) {
        result.overflow = true;
        return result;
    }
    // The walk starts at the far end of the depth range. Because the comparison is <=, a later
    // vertex at equal depth replaces an earlier one.
    double bestDepth = 1.0;
    PickHit best;
    bool damaged = false;
    // Each vertex in order competes by depth; the id comes from the primitive's first vertex.
    auto takeVertices = [&](int first, int count, bool polygon) {
        const float* v0 = buffer + first;
        // Colour sits at offsets 3 to 5 of the first vertex, and alpha is not read. Each element
        // sets its colour once, so all its vertices carry the same id.
        const int id = PickIdFromColour(v0[3], v0[4], v0[5]);
        for (int k = 0; k < count; ++k) {
            const double z = buffer[first + k * kValuesPerVertex + 2];
            if (z <= bestDepth) {
                bestDepth = z;
                // A winning vertex with an unreadable colour spoils the whole pick, so nothing is
                // reported. An unreadable colour on a farther vertex is ignored.
                if (id < 0) {
                    damaged = true;
                    return;
                }
                best = polygon ? DecodePolygon(id, ranges) : DecodeLine(id, ranges);
            }
        }
    };
    int i = 0;
    while (i < n && !damaged) {
        const float token = buffer[i];
        if (token == static_cast<float>(GL_POLYGON_TOKEN)) {
            if (i + 1 >= n) break;
            const float countValue = buffer[i + 1];
            // The count must be a whole number from 1 to n. The 64-bit sum keeps the fit check
            // from overflowing. Any malformed entry stops the walk but keeps the best hit so far.
            if (!(countValue >= 1 && countValue <= static_cast<float>(n))) break;
            const int k = static_cast<int>(countValue);
            if (static_cast<float>(k) != countValue) break;
            if (static_cast<int64_t>(i) + 2 + static_cast<int64_t>(k) * kValuesPerVertex > n) break;
            takeVertices(i + 2, k, true);
            i += 2 + k * kValuesPerVertex;
        } else if (token == static_cast<float>(GL_LINE_TOKEN) ||
                   token == static_cast<float>(GL_LINE_RESET_TOKEN)) {
            // A line entry always holds two vertices after its token.
            if (i + 1 + 2 * kValuesPerVertex > n) break;
            takeVertices(i + 1, 2, false);
            i += 1 + 2 * kValuesPerVertex;
        } else {
            // Any other token stops the walk.
            break;
        }
    }
    // The hit is reported only if no damage was found and its index fits the tables.
    if (!damaged && IndexInTable(best, ranges)) result.hit = best;
    return result;
}

// The cursor's squared perpendicular distance to the infinite projected line, c²/len², is compared
// with the squared box diagonal. The line runs from (0,0) to (10,0) and the cursor sits at (5,3).
// That gives c=−30, distance² 9 and a 5×5 box's 50, so it passes. This only prunes, since the GL
// pass decides. Zero-length or NaN lines fail.
bool LinePassesPickTest(const double a[16], const Viewport& vp, const double p1[3], const double p2[3],
                        double cx, double cy, int boxWidth, int boxHeight) {
    const ScreenPoint s1 = ProjectToScreen(a, vp, p1), s2 = ProjectToScreen(a, vp, p2);
    const double dx = s2.x - s1.x, dy = s2.y - s1.y;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0)) return false;
    const double c = dx * (s1.y - cy) - dy * (s1.x - cx);
    // Widening to long long keeps large box sizes from overflowing.
    const long long diagonal2 = static_cast<long long>(boxWidth) * boxWidth +
                                static_cast<long long>(boxHeight) * boxHeight;
    return static_cast<double>(diagonal2) > c * c / len2;
}

// The cursor is inside the projected box when it lies strictly between edges 0→1 and 2→3 and
// between edges 0→2 and 1→3. Each cross product changes sign across its edge's line, and a zero
// counts as outside.
bool TextPassesBoxTest(const double a[16], const Viewport& vp, const CadText& text, double cx, double cy) {
    const TextBox box = text.Corners();
    ScreenPoint q[4];
    for (int i = 0; i < 4; ++i) q[i] = ProjectToScreen(a, vp, box[static_cast<size_t>(i)].x, box[static_cast<size_t>(i)].y, box[static_cast<size_t>(i)].z);
    auto cross = [&](const ScreenPoint& p1, const ScreenPoint& p2) {
        // cross(p2 - p1, p1 - c)
        return (p2.x - p1.x) * (p1.y - cy) - (p2.y - p1.y) * (p1.x - cx);
    };
    auto opposite = [](double u, double w) { return u != 0 && w != 0 && ((u < 0) != (w < 0)); };
    return opposite(cross(q[0], q[1]), cross(q[2], q[3])) && opposite(cross(q[0], q[2]), cross(q[1], q[3]));
}

// The screen radius is the larger projection of one radius along either in-plane axis. The arc
// passes when the cursor is within √2 of that radius from the projected centre, so a 10 px radius
// accepts up to about 14.1 px. The whole circle is tested, and the box size is not used.
bool ArcPassesRadiusTest(const double a[16], const Viewport& vp, const Arc& arc, double cx, double cy) {
    if (!arc.centre) return false;
    const PlaneAxes ax = AxesOfPlane(arc.plane);
    const double r = arc.GetRadius();
    double c[3];
    vertex_coords::ToArray(*arc.centre, c);
    const ScreenPoint sc = ProjectToScreen(a, vp, c);
    double rho2 = 0;
    for (int axis : {ax.u, ax.v}) {
        double p[3] = {c[0], c[1], c[2]};
        p[axis] += r;
        const ScreenPoint sp = ProjectToScreen(a, vp, p);
        const double d2 = (sp.x - sc.x) * (sp.x - sc.x) + (sp.y - sc.y) * (sp.y - sc.y);
        if (d2 > rho2) rho2 = d2;
    }
    const double dc2 = (cx - sc.x) * (cx - sc.x) + (cy - sc.y) * (cy - sc.y);
    return 2 * rho2 > dc2;
}

// Each stroke is placed in world space by the text frame and projected. The sink gets the placed
// ends unless their screen box misses the pick box.
void ForEachTextStrokeNearCursor(const double a[16], const Viewport& vp, const CadText& text, double cx, double cy,
                                 int boxWidth, int boxHeight, const StrokeSink& sink) {
    const Cursor c{cx, cy, boxWidth, boxHeight};
    const TextFrame frame = text.Frame();
    text.ForEachStroke([&](const double* p, const double* q) {
        double ends[2][3];
        frame.Place(p, ends[0]);
        frame.Place(q, ends[1]);
        const ScreenPoint s[2] = {ProjectToScreen(a, vp, ends[0]), ProjectToScreen(a, vp, ends[1])};
        if (!ScreenBoxMisses(s, 2, c)) sink(ends[0], ends[1]);
    });
}

namespace {

void PickColour(unsigned id) {
    float rgb[3];
    PickIdColour(id, rgb);
    glColor3f(rgb[0], rgb[1], rgb[2]);
}

void EmitVertex(const Vertex& v) { glVertex3d(v.x, v.y, v.z); }

// Each segment sends two vertices, so the caller must have GL_LINES open.
void EmitArc(const Arc& arc) {
    arc.ForEachSegment([](const Vertex& a, const Vertex& b) {
        EmitVertex(a);
        EmitVertex(b);
    });
}

// Skipped lines still use up their id, so id − firstId is always the line's index. Without
// perElement, the colour the caller set stays in force.
void DrawLinesWithTest(Group& g, const double a[16], const Viewport& vp, const Cursor& c, unsigned firstId,
                       bool perElement) {
    for (int i = 0; i < g.lines.GetCount(); ++i) {
        const Line& l = g.lines.Item(i);
        if (!l.v1 || !l.v2) continue;
        const double p1[3] = {l.v1->x, l.v1->y, l.v1->z}, p2[3] = {l.v2->x, l.v2->y, l.v2->z};
        if (!LinePassesPickTest(a, vp, p1, p2, c.x, c.y, c.bw, c.bh)) continue;
        if (perElement) PickColour(firstId + static_cast<unsigned>(i));
        glVertex3dv(p1);
        glVertex3dv(p2);
    }
}

// Strokes a batch: the library's feedback path holds a whole batch at once.
constexpr int kStrokesPerBatch = 1024;

// Only the strokes that can reach the pick box go to GL, in batches: a long text sent whole costs
// the library memory in proportion to its length.
void DrawTextNearCursor(const CadText& t, const double a[16], const Viewport& vp, const Cursor& c) {
    int sent = 0;
    ForEachTextStrokeNearCursor(a, vp, t, c.x, c.y, c.bw, c.bh, [&](const double* p, const double* q) {
        // Every 1024th stroke closes and reopens GL_LINES before its pair. The current colour
        // carries over and no line is split.
        if (++sent % kStrokesPerBatch == 0) {
            glEnd();
            glBegin(GL_LINES);
        }
        glVertex3dv(p);
        glVertex3dv(q);
    });
}

void DrawTextsWithTest(Group& g, const double a[16], const Viewport& vp, const Cursor& c, unsigned firstId,
                       bool perElement) {
    for (int i = 0; i < g.texts.GetCount(); ++i) {
        const CadText& t = g.texts.Item(i);
        if (!t.insertion || !TextPassesBoxTest(a, vp, t, c.x, c.y)) continue;
        if (perElement) PickColour(firstId + static_cast<unsigned>(i));
        DrawTextNearCursor(t, a, vp, c);
    }
}

void DrawArcsWithTest(Group& g, const double a[16], const Viewport& vp, const Cursor& c, unsigned firstId,
                      bool perElement) {
    for (int i = 0; i < g.arcs.GetCount(); ++i) {
        Arc& arc = g.arcs.Item(i);
        if (!arc.centre || !arc.start || !arc.end || !ArcPassesRadiusTest(a, vp, arc, c.x, c.y)) continue;
        if (perElement) PickColour(firstId + static_cast<unsigned>(i));
        EmitArc(arc);
    }
}

// A triangle whose screen box misses the pick box would be clipped away entirely; leaving it
// out of the GL stream keeps a pick on a large model from sending every triangle through the
// library's feedback path. The margin of one pixel keeps the test on the safe side.
bool TriangleMissesBox(const Triangle& t, const double a[16], const Viewport& vp, const Cursor& c) {
    ScreenPoint s[3];
    for (int k = 0; k < 3; ++k) s[k] = ProjectToScreen(a, vp, *t.v[k]);
    return ScreenBoxMisses(s, 3, c);
}

void DrawTriangles(Group& g, const double a[16], const Viewport& vp, const Cursor& c, unsigned firstId,
                   bool perElement) {
    for (int i = 0; i < g.triangles.GetCount(); ++i) {
        const Triangle& t = g.triangles.Item(i);
        // The null check must come first, because TriangleMissesBox dereferences all three
        // vertices.
        if (!t.v[0] || !t.v[1] || !t.v[2] || TriangleMissesBox(t, a, vp, c)) continue;
        if (perElement) PickColour(firstId + static_cast<unsigned>(i));
        for (const Vertex* v : t.v) EmitVertex(*v);
    }
}

// Every stored group in its store colour, inside its world matrix; returns the group count.
int DrawStoredGroups(GroupStore& store, const double m[16], const Viewport& vp, const Cursor& c) {
    // The world matrices are refreshed first, because both the CPU matrix and the GL matrix read
    // them. A transparent group is skipped but keeps its position as id, so ids equal store
    // positions.
    store.UpdateWorldMatrices();
    const int count = store.GetCount();
    for (int pos = 0; pos < count; ++pos) {
        Group& g = *store.Item(pos);
        if (g.alpha == 0.0f) continue;
        double a[16];
        // a projects the group's own coordinates for the pre-tests, while GL gets the same world
        // matrix on top of the loaded view.
        Mat4Multiply(m, g.worldMatrix, a);
        glPushMatrix();
        glMultMatrixd(g.worldMatrix);
        PickColour(static_cast<unsigned>(pos));
        // Bit 2 selects triangles, 1 lines, 4 texts and 8 arcs. Triangles need their own
        // GL_TRIANGLES primitive.
        if ((g.drawFlags & 2) && g.triangles.GetCount() > 0) {
            glBegin(GL_TRIANGLES);
            DrawTriangles(g, a, vp, c, 0, false);
            glEnd();
        }
        glBegin(GL_LINES);
        if (g.drawFlags & 1) DrawLinesWithTest(g, a, vp, c, 0, false);
        if (g.drawFlags & 4) DrawTextsWithTest(g, a, vp, c, 0, false);
        if (g.drawFlags & 8) DrawArcsWithTest(g, a, vp, c, 0, false);
        glEnd();
        glPopMatrix();
    }
    return count;
}

}  // namespace

FeedbackResult PickInViewport(const PickScene& scene, int x, int y, int boxWidth, int boxHeight,
                              const Viewport& vp, bool cullOff) {
    std::vector<GLfloat> buffer(kFeedbackBufferSize);
    glFeedbackBuffer(kFeedbackBufferSize, GL_3D_COLOR, buffer.data());
    // In feedback mode nothing reaches the screen, and GL writes tokens and vertices into the
    // buffer instead.
    glRenderMode(GL_FEEDBACK);
    // Unless cullOff is set, back faces are culled, so a triangle seen from behind cannot be
    // picked.
    if (!cullOff) {
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
    }
    glPushAttrib(GL_POLYGON_BIT);
    // Lighting and texturing would change the vertex colours that carry the ids.
    glDisable(GL_LIGHTING);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // Clamping the height to at least 1 avoids dividing by zero in the aspect ratio below.
    const int w = vp.RectWidth, h = vp.RectHeight > 0 ? vp.RectHeight : 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    GLint pickViewport[4] = {0, 0, w, h};
    // GL counts y from the bottom, so the window y is flipped. The pick matrix narrows the
    // projection to the box around the cursor.
    gluPickMatrix(x, h - y, boxWidth, boxHeight, pickViewport);
    glViewport(0, 0, 10, 10);
    const double halfWidth = vp.HalfHeight * w / h;
    glOrtho(-halfWidth, halfWidth, -vp.HalfHeight, vp.HalfHeight, vp.NearPlane, vp.FarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(vp.ViewMatrix);
    double m[16];
    ViewProjection(vp, m);

    // The cursor uses the same bottom-up frame as ProjectToScreen, so the CPU tests match what GL
    // clips.
    const Cursor c{static_cast<double>(x), static_cast<double>(h - y), boxWidth, boxHeight};
    PickIdRanges r;
    // In group edit no stored groups are drawn, so m is 0 and the current group's ids start at 0.
    if (!scene.groupEdit && scene.store) r.m = DrawStoredGroups(*scene.store, m, vp, c);
    r.groupCount = r.m;
    // Each range starts empty and grows only for a kind that is drawn, so a hidden kind never
    // decodes.
    r.t = r.u = r.v = r.m;
    if (Group* g = scene.current) {
        double a[16];
        const double* testMatrix = m;
        // Only outside group edit is the current group shown through its world matrix. Otherwise
        // its coordinates are tested as they stand.
        if (!scene.groupEdit) {
            Mat4Multiply(m, g->worldMatrix, a);
            testMatrix = a;
        }
        const unsigned first = static_cast<unsigned>(r.m);
        if (scene.visibilityMask & 1) {
            glBegin(GL_LINES);
            DrawLinesWithTest(*g, testMatrix, vp, c, first, true);
            glEnd();
            r.t = r.m + g->lines.GetCount();
        }
        r.u = r.t;
        if (scene.visibilityMask & 4) {
            glBegin(GL_LINES);
            DrawTextsWithTest(*g, testMatrix, vp, c, static_cast<unsigned>(r.t), true);
            glEnd();
            r.u = r.t + g->texts.GetCount();
        }
        r.v = r.u;
        if (scene.visibilityMask & 8) {
            glBegin(GL_LINES);
            DrawArcsWithTest(*g, testMatrix, vp, c, static_cast<unsigned>(r.u), true);
            glEnd();
            r.v = r.u + g->arcs.GetCount();
        }
        if (scene.visibilityMask & 2) {
            glBegin(GL_TRIANGLES);
            // Triangles start at the same id as lines. The polygon token tells the two apart in
            // DecodePolygon.
            DrawTriangles(*g, testMatrix, vp, c, first, true);
            glEnd();
        }
        r.lineCount = g->lines.GetCount();
        r.triangleCount = g->triangles.GetCount();
        r.textCount = g->texts.GetCount();
        r.arcCount = g->arcs.GetCount();
    }
    if (scene.drawPrintPages && !scene.groupEdit) {
        glBegin(GL_LINES);
        // All print pages share the single id v.
        PickColour(static_cast<unsigned>(r.v));
        scene.drawPrintPages();
        glEnd();
    }
    glLoadIdentity();
    // Leaving feedback mode returns the number of values written, or a negative count on overflow.
    const int n = glRenderMode(GL_RENDER);
    glPopAttrib();
    glDisable(GL_CULL_FACE);
    return ParseFeedbackBuffer(buffer.data(), n, r);
}
