// The three renderers and the drawing sequence they share: projection, the model's faces, the
// normals, grid and tripod, links, lines, texts and arcs, the dashed selection, the marks, the
// window band, the axis icon and the frame of one viewport.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/document_state.h"
#include "model/camera.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/matrix.h"
#include "model/plane_axes.h"
#include "view/gl_headers.h"
#include "view/group_draw.h"
#include "view/transform_preview.h"
#include "view/triangles_preview.h"
#include "view/tutform_area.h"
#include "view/working_plane.h"

namespace {
enum Mode { Wireframe = 0, Smooth = 1, HiddenLines = 2 };

// A translation of the eye for one image of a stereo pair.
void TranslateProjection(double dx) {
    glMatrixMode(GL_PROJECTION);
    glTranslated(dx, 0, 0);
    glMatrixMode(GL_MODELVIEW);
}
}  // namespace

// The running command's preview, worked out once per viewport from the clamped cursor.
struct PreviewParams {
    int kind = 0;                     // PreviewKind, values above 12 as 0
    PlaneAxes axes{0, 1, 2};          // of the mouse viewport's working plane
    int plane = 2;                    // that working plane, as the preview routines take it
    double cursor[3] = {0, 0, 0};     // clamped by ortho as a click is
    double base[3] = {0, 0, 0};       // the grip base point
    double move[3] = {0, 0, 0};       // cursor minus base
    double rotation[3] = {1, 0, 1};   // rotate (x, y, len), mirror (x, y, x² + y²)
    bool hasLength = false;           // the rotation or mirror measure is not 0
    double factor = 0;                // scale
    double matrix[16];                // the move or the rotation of flagged stored groups

    PreviewTransform Move() const {
        PreviewTransform t;
        std::copy(move, move + 3, t.vector);
        return t;
    }
    PreviewTransform Turn(PreviewTransform::Kind kind) const {
        PreviewTransform t;
        t.kind = kind;
        std::copy(rotation, rotation + 3, t.reference);
        std::copy(base, base + 3, t.centre);
        t.plane = plane;
        return t;
    }
    PreviewTransform Scale(int axisMask) const {
        PreviewTransform t;
        t.kind = PreviewTransform::Scale;
        t.factor = factor;
        std::copy(base, base + 3, t.centre);
        t.axisMask = axisMask;
        return t;
    }
};

namespace {

PreviewParams ComputePreview(const DocumentState& doc, int mousePlane) {
    PreviewParams p;
    p.kind = doc.PreviewKind < 0 || doc.PreviewKind > 12 ? 0 : doc.PreviewKind;
    p.plane = mousePlane;
    p.axes = AxesOfPlane(mousePlane);
    const int first = p.axes.u, second = p.axes.v;
    double* c = p.cursor;
    c[0] = doc.CursorPoint.x, c[1] = doc.CursorPoint.y, c[2] = doc.CursorPoint.z;
    p.base[0] = doc.GripBasePoint.x, p.base[1] = doc.GripBasePoint.y, p.base[2] = doc.GripBasePoint.z;
    // Ortho clamps the cursor as a click would, so that the preview ends where the click lands:
    // against the band's base, or without a band only when the command asks for the grip base.
    if (doc.OrthoOn) {
        const double band[3] = {doc.RubberBand.x, doc.RubberBand.y, doc.RubberBand.z};
        if (doc.RubberBand.Shown) ClampOrtho(c, band, first, second);
        else if (doc.OrthoFromGripBase) ClampOrtho(c, p.base, first, second);
    }
    Mat4Identity(p.matrix);
    const double da = c[first] - p.base[first], db = c[second] - p.base[second];
    switch (p.kind) {
    case 1: case 2: case 3: case 8: case 12:
        for (int k = 0; k < 3; ++k) p.move[k] = p.matrix[12 + k] = c[k] - p.base[k];
        break;
    case 4: case 5: case 6: case 10: {
        const double cs = doc.PreviewValues[0], sn = doc.PreviewValues[1];
        const double x = da * cs - db * sn, y = da * sn + db * cs;
        const double len = p.kind == 10 ? x * x + y * y : std::sqrt(x * x + y * y);
        p.hasLength = len != 0;
        // With the cursor on the base the turn is undefined: the stored groups stay unturned.
        if (p.hasLength) p.rotation[0] = x, p.rotation[1] = y, p.rotation[2] = len;
        if (p.kind != 10) Mat4Rotation(p.rotation[0], p.rotation[1], p.rotation[2], p.axes.w, p.matrix);
        break;
    }
    case 7: case 9:
        p.factor = std::sqrt(da * da + db * db) / doc.PreviewValues[0];
        break;
    default:
        break;
    }
    return p;
}

// Table of the current group's triangles by preview kind, inside GL_TRIANGLES.
void DrawCurrentFaces(GroupPainter& painter, const Group& g, const DocumentState& doc, const PreviewParams& p,
                      bool smooth, const unsigned* textureIds, int textureCount) {
    const IndexArray* selected = &doc.SelectedTriangles;
    const PreviewMoving marked = PreviewMoving::GripMarked, every = PreviewMoving::Every;
    auto plain = [&](int mask) { painter.Triangles(g, mask, 1.0f, -1.0f); };
    auto preview = [&](int mask, const IndexArray* list, const PreviewTransform& t, PreviewMoving moving) {
        DrawTrianglesPreview(painter, g, mask, list, t, moving);
    };
    switch (p.kind) {
    case 1: preview(3, nullptr, p.Move(), marked); break;
    case 2: plain(3); preview(2, selected, p.Move(), marked); break;
    case 3: case 8: plain(1); preview(2, selected, p.Move(), marked); break;
    case 4:
        if (p.hasLength) preview(3, nullptr, p.Turn(PreviewTransform::Rotate), marked);
        break;
    case 5: case 6:
        plain(p.kind == 5 ? 3 : 1);
        if (p.hasLength) preview(2, selected, p.Turn(PreviewTransform::Rotate), every);
        break;
    case 7:
        if (p.factor != 0) preview(3, nullptr, p.Scale(doc.PreviewParam), marked);
        break;
    case 9:
        plain(3);
        if (p.factor != 0) preview(2, selected, p.Scale(doc.PreviewParam), every);
        break;
    case 10:
        plain(3);
        if (p.hasLength) preview(2, selected, p.Turn(PreviewTransform::Mirror), every);
        break;
    case 11:
        if (!smooth) {
            painter.TrianglesWithSelection(g, 0.8f);
            break;
        }
        {
            // The selected faces with texture coordinates projected from the cursor.
            const double origin[3] = {doc.CursorPoint.x, doc.CursorPoint.y, doc.CursorPoint.z};
            Group::PreviewSink sink;
            sink.bind = [](unsigned name) {
                glEnd();
                glBindTexture(GL_TEXTURE_2D, name);
                glBegin(GL_TRIANGLES);
            };
            sink.corner = [](const float uv[2], const Normal& n, const Colour& c, const Vertex& v) {
                glTexCoord2fv(uv);
                glNormal3f(n.x, n.y, n.z);
                glColor3f(c.r, c.g, c.b);
                glVertex3d(v.x, v.y, v.z);
            };
            g.DrawPlanarTexturePreview(2, origin, doc.PreviewValues, p.axes.w, painter.CurrentTexture, textureIds,
                                       textureCount, sink);
        }
        plain(1);
        break;
    case 12:
        // The base cap shows from behind while the extrusion is made with a base.
        if (doc.PreviewParam) painter.Triangles(g, 2, 1.0f, -1.0f, true);
        plain(1);
        preview(2, selected, p.Move(), marked);
        DrawExtrudePreview(painter, g, 2, doc.SelectedLines, doc.SelectedTriangles, p.move);
        break;
    default:
        painter.TrianglesWithSelection(g, 0.8f);
        break;
    }
}

}  // namespace

void TuTFormArea::DrawViewportWireframe(int pass, Viewport& vp) { DrawViewport(pass, vp, Wireframe); }
void TuTFormArea::DrawViewportSmooth(int pass, Viewport& vp) { DrawViewport(pass, vp, Smooth); }
void TuTFormArea::DrawViewportHide(int pass, Viewport& vp) { DrawViewport(pass, vp, HiddenLines); }

// The current group's triangles with the box and sphere bands, then the stored groups, as the
// preview kind asks.
void TuTFormArea::DrawModelFaces(GroupPainter& painter, const double view[16], const PreviewParams& p,
                                 bool transparent, int parts) {
    DocumentState& doc = *Document;
    if (!transparent && (parts & StorePass::Faces) && (doc.VisibilityMask & 2)) {
        glLoadMatrixd(view);
        glBegin(GL_TRIANGLES);
        if (doc.RubberBandKind == 2) {
            // The box band's height grows with the cursor's distance in the box's own plane.
            const PlaneAxes box = AxesOfPlane(doc.PreviewParam);
            const double k[3] = {doc.CursorPoint.x, doc.CursorPoint.y, doc.CursorPoint.z};
            const double du = k[box.u] - p.base[box.u], dv = k[box.v] - p.base[box.v];
            doc.PreviewValues[box.w] = std::sqrt(du * du + dv * dv);
            DrawBoxPreview(doc.PreviewValues);
        } else if (doc.RubberBandKind == 3 && Store->GetCount() > 0) {
            glEnd();
            const double d[3] = {doc.CursorPoint.x - doc.RubberBand.x, doc.CursorPoint.y - doc.RubberBand.y,
                                 doc.CursorPoint.z - doc.RubberBand.z};
            const double r = std::sqrt(d[p.axes.u] * d[p.axes.u] + d[p.axes.v] * d[p.axes.v]);
            glEnable(GL_NORMALIZE);
            painter.DrawScaled(*Store->Item(Store->GetCount() - 1), r, view);
            glDisable(GL_NORMALIZE);
            glBegin(GL_TRIANGLES);
        }
        DrawCurrentFaces(painter, *CurrentGroup, doc, p, painter.Textured(), TextureIds, LoadedTextures + 1);
        glEnd();
    }
    if (doc.GroupEditFlag) return;
    StorePass pass;
    pass.transparent = transparent;
    pass.parts = parts;
    switch (p.kind) {
    case 1: case 3:
        pass.kind = StorePass::Selected, pass.flags = 3, pass.preview = p.matrix;
        DrawStorePass(*Store, painter, view, pass);
        break;
    case 2:
        pass.flags = 4;
        DrawStorePass(*Store, painter, view, pass);
        pass.kind = StorePass::Selected, pass.flags = 2, pass.preview = p.matrix;
        DrawStorePass(*Store, painter, view, pass);
        break;
    case 4: case 5: case 6:
        if (p.kind == 5) {
            pass.flags = 4;
            DrawStorePass(*Store, painter, view, pass);
        }
        pass.kind = StorePass::Rotate, pass.flags = p.kind == 5 ? 2 : 3, pass.preview = p.matrix;
        std::copy(p.rotation, p.rotation + 3, pass.rotation);
        std::copy(p.base, p.base + 3, pass.base);
        pass.axis = p.axes.w;
        DrawStorePass(*Store, painter, view, pass);
        break;
    case 7: case 9:
        pass.kind = StorePass::Scale, pass.flags = 3;
        pass.factor = p.factor;
        std::copy(p.base, p.base + 3, pass.base);
        pass.axisMask = doc.PreviewParam;
        DrawStorePass(*Store, painter, view, pass);
        break;
    default:
        pass.flags = 3;
        DrawStorePass(*Store, painter, view, pass);
        break;
    }
}

// Table of the current group's lines, texts and arcs by preview kind, inside GL_LINES. Returns
// the state mask of the plain drawing (0 none); the selected lines it left out go to rest.
int TuTFormArea::DrawCurrentLines(GroupPainter& painter, const PreviewParams& p, std::vector<int>* rest) {
    DocumentState& doc = *Document;
    Group& g = *CurrentGroup;
    const PreviewMoving marked = PreviewMoving::GripMarked, every = PreviewMoving::Every;
    int plainMask = 0;
    auto plain = [&](int mask) {
        plainMask = mask;
        painter.Lines(g, mask, true, -1.0f, rest);
    };
    auto all = [&](const PreviewTransform& t) { DrawLinesPreview(g, 3, nullptr, nullptr, nullptr, t, marked); };
    auto listed = [&](const PreviewTransform& t, PreviewMoving moving) {
        DrawLinesPreview(g, 2, &doc.SelectedLines, &doc.SelectedTexts, &doc.SelectedArcs, t, moving);
    };
    // A picked print window moves with the cursor as well.
    auto pages = [&] {
        if (doc.PrintPageShown != 2) return;
        glEnd();
        DrawPrintPages(p.move);
        glBegin(GL_LINES);
    };
    switch (p.kind) {
    case 1: all(p.Move()); pages(); break;
    case 2: plain(3); listed(p.Move(), marked); pages(); break;
    case 3: case 8: plain(1); listed(p.Move(), marked); pages(); break;
    case 4:
        if (p.hasLength) all(p.Turn(PreviewTransform::Rotate));
        break;
    case 5: case 6:
        plain(p.kind == 5 ? 3 : 1);
        if (p.hasLength) listed(p.Turn(PreviewTransform::Rotate), every);
        break;
    case 7:
        if (p.factor != 0) all(p.Scale(doc.PreviewParam));
        break;
    case 9:
        plain(1);
        if (p.factor != 0) listed(p.Scale(doc.PreviewParam), every);
        break;
    case 10:
        plain(3);
        if (p.hasLength) listed(p.Turn(PreviewTransform::Mirror), every);
        break;
    default: plain(1); break;
    }
    return plainMask;
}

void TuTFormArea::DrawViewport(int pass, Viewport& vp, int mode) {
    if (pass != 0) return;
    DocumentState& doc = *Document;
    GroupPainter painter(mode == Smooth ? TextureIds : nullptr, LoadedTextures);
    painter.Lists = &Lists;
    const PreviewParams preview = ComputePreview(doc, MouseViewport->WorkingPlane);
    const double* base = preview.base;
    const double* c = preview.cursor;

    // Projection.
    glMatrixMode(GL_PROJECTION);
    glViewport(vp.RectX, vp.RectY, vp.RectWidth, vp.RectHeight);
    Camera* camera = vp.ViewCamera;
    int eyes = 1;
    const double* view = vp.ViewMatrix;
    if (camera) {
        camera->drawFlags = 0;
        glLoadMatrixd(camera->ProjectionMatrix());
        if (camera->GetFlag()) {
            glPushMatrix();
            glTranslated(camera->GetSeparation() / 2, 0, 0);
            if (mode != HiddenLines) glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE);
            eyes = 2;
        }
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        // A camera taking part in a move or rotate preview shows its moving view. The groups are
        // drawn with their world matrices, so the camera's chain gets its own back afterwards.
        const bool moving = preview.kind == 1 || preview.kind == 3 || preview.kind == 4 || preview.kind == 6;
        if (preview.kind == 1 || preview.kind == 3)
            camera->ComputePreviewMatrix(preview.matrix);
        else if (moving)
            camera->ComputeRotatePreviewMatrix(nullptr, preview.rotation, base, preview.axes.w, preview.matrix);
        else
            camera->ComputeWorldMatrix();
        camera->ComputeViewMatrix();
        if (moving) camera->ComputeWorldMatrix();
        view = camera->ViewMatrix();
        glLoadMatrixd(view);
    } else {
        glLoadMatrixd(vp.ProjectionMatrix);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadMatrixd(view);
    }

    std::vector<int> selectedRest;
    for (int eye = 0; eye < eyes; ++eye) {
        const bool second = eye == 1;
        painter.ResetTexture();
        if (mode == HiddenLines) {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDisable(GL_LIGHTING);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            if (second) {
                glClear(GL_DEPTH_BUFFER_BIT);
                TranslateProjection(-camera->GetSeparation());
            }
            glPolygonOffset(1, 1);
            glEnable(GL_POLYGON_OFFSET_FILL);
            DrawModelFaces(painter, view, preview, false, StorePass::Faces | StorePass::Lines);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            if (eyes == 2) glColorMask(second ? GL_FALSE : GL_TRUE, second ? GL_TRUE : GL_FALSE,
                                       second ? GL_TRUE : GL_FALSE, GL_TRUE);
        } else if (mode == Smooth) {
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            if (vp.Lighting) glEnable(GL_LIGHTING);
            else glDisable(GL_LIGHTING);
            glPolygonOffset(-1, -1);
            glEnable(GL_POLYGON_OFFSET_FILL);
            if (second) {
                glClear(GL_DEPTH_BUFFER_BIT);
                TranslateProjection(-camera->GetSeparation());
                glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE);
            }
        } else {
            glDisable(GL_LIGHTING);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            if (second) {
                glClear(GL_DEPTH_BUFFER_BIT);
                TranslateProjection(-camera->GetSeparation());
                glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE);
            }
        }
        // The stored groups' lines wait until the grid is drawn, as the current group's do.
        DrawModelFaces(painter, view, preview, false, StorePass::Faces);
        glLoadMatrixd(view);

        // Normals, grid, tripod, the stored groups' lines and links, unlit and untextured.
        painter.ResetTexture();
        glPushAttrib(GL_LIGHTING_BIT);
        glDisable(GL_LIGHTING);
        glColor3f(1, 1, 1);
        if (vp.ShowNormals) {
            if (CurrentGroup->drawFlags & 2) {
                glBegin(GL_LINES);
                painter.Normals(*CurrentGroup, vp.NormalSize);
                glEnd();
            }
            if (!doc.GroupEditFlag) DrawStoreNormals(*Store, painter, view, vp.NormalSize);
        }
        if (doc.PrintPageShown && !doc.GroupEditFlag) DrawPrintPages(nullptr);
        if (vp.ShowGrid) {
            // Faces still hide the grid, but the grid writes no depth: model lines in its plane
            // would otherwise fight it pixel by pixel and come out dashed.
            glDepthFunc(GL_LESS);
            glDepthMask(GL_FALSE);
            glBegin(GL_LINES);
            glColor3fv(vp.GridColour);
            if (vp.WorkingPlane <= 2) {
                const PlaneAxes own = AxesOfPlane(vp.WorkingPlane);
                const int lo = std::min(own.u, own.v), hi = std::max(own.u, own.v);
                const double s = vp.GridStep;
                double o[3] = {base[0], base[1], base[2]};
                o[lo] = base[lo] - std::fmod(base[lo], s);
                o[hi] = base[hi] - std::fmod(base[hi], s);
                for (int k = -10; k <= 10; ++k) {
                    double p[3] = {o[0], o[1], o[2]}, q[3] = {o[0], o[1], o[2]};
                    p[lo] = o[lo] - 10 * s, q[lo] = o[lo] + 10 * s;
                    p[hi] = q[hi] = o[hi] + k * s;
                    glVertex3dv(p), glVertex3dv(q);
                    double r1[3] = {o[0], o[1], o[2]}, r2[3] = {o[0], o[1], o[2]};
                    r1[hi] = o[hi] - 10 * s, r2[hi] = o[hi] + 10 * s;
                    r1[lo] = r2[lo] = o[lo] + k * s;
                    glVertex3dv(r1), glVertex3dv(r2);
                }
            }
            glEnd();
            const double t = vp.TripodScale * 0.25;
            glLineWidth(3);
            glBegin(GL_LINES);
            glColor3f(0, 1, 0), glVertex3d(0, 0, 0), glVertex3d(0, t, 0);
            glColor3f(0, 0, 1), glVertex3d(0, 0, 0), glVertex3d(0, 0, t);
            glColor3f(1, 0, 0), glVertex3d(0, 0, 0), glVertex3d(t, 0, 0);
            glEnd();
            glLineWidth(1);
            glDepthMask(GL_TRUE);
            glDepthFunc(GL_LEQUAL);
        }
        // After the grid, so that a stored group's line in the grid's plane is drawn over it
        // wherever the two depths round apart, as a line of the current group is.
        DrawModelFaces(painter, view, preview, false, StorePass::Lines);
        glLoadMatrixd(view);
        if (vp.ShowLinks) {
            glLineWidth(3);
            glBegin(GL_LINES);
            Store->DrawLinks([](const float colour[3], const double point[3]) {
                glColor3fv(colour);
                glVertex3dv(point);
            });
            glEnd();
            glLineWidth(1);
        }

        // The current group's lines, texts and arcs; then the selected ones dashed.
        const bool linesShown = (doc.VisibilityMask & 1) != 0;
        int plainMask = 0;
        selectedRest.clear();
        glBegin(GL_LINES);
        if (doc.RubberBandKind == 1) DrawRectPreview();
        else if (doc.RubberBandKind == 4) DrawCirclePreview(doc.PreviewParam, c);
        if (linesShown) plainMask = DrawCurrentLines(painter, preview, &selectedRest);
        // The rubber bands and the arc band follow the cursor inside the same primitive.
        DrawRubberBands(c);
        glEnd();
        if (!(preview.kind >= 1 && preview.kind <= 7) && linesShown) {
            // Selected lines already drawn solid by the mask are dashed over as well.
            if (plainMask & 2) {
                selectedRest.clear();
                for (int i = 0; i < CurrentGroup->lines.GetCount(); ++i)
                    if ((CurrentGroup->lineAttrs.Item(i).state & 2) && CurrentGroup->lines.Item(i).v1 &&
                        CurrentGroup->lines.Item(i).v2)
                        selectedRest.push_back(i);
            }
            glLineStipple(1, 0x3333);
            glEnable(GL_LINE_STIPPLE);
            glBegin(GL_LINES);
            painter.SelectedLines(*CurrentGroup, selectedRest);
            glEnd();
            glDisable(GL_LINE_STIPPLE);
        }

        // Marks over everything.
        glDisable(GL_DEPTH_TEST);
        glColor3f(0, 0, 1);
        if (!doc.GroupEditFlag && !doc.HideGrips) DrawStoreAxes(*Store, view, 2, vp.TripodScale);
        glColor3f(0, 0, 1);
        glBegin(GL_POINTS);
        if (!doc.HideGrips) DrawSelectionGrips();
        if (doc.PrintPageShown == 2 && !doc.GroupEditFlag) {
            glVertex3d(doc.PrintWindow.x0, doc.PrintWindow.y0, 0);
            glVertex3d(doc.PrintWindow.x1, doc.PrintWindow.y1, 0);
        }
        if (doc.GripBasePoint.GripBaseSet) {
            glColor3f(1, 0, 0);
            glVertex3dv(base);
        }
        if (doc.SnapFlags && doc.GridSnapPoint.GridSnapApplied) {
            glColor3f(1, 1, 0);
            glVertex3d(doc.GridSnapPoint.x, doc.GridSnapPoint.y, doc.GridSnapPoint.z);
        }
        glEnd();
        glEnable(GL_DEPTH_TEST);
        glPopAttrib();

        // The blended pass of the smooth renderer: back faces, then front faces.
        if (mode == Smooth && !doc.GroupEditFlag) {
            glPolygonMode(GL_BACK, GL_FILL);
            glEnable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            glDisable(GL_ALPHA_TEST);
            glEnable(GL_BLEND);
            for (GLenum cull : {GL_FRONT, GL_BACK}) {
                glCullFace(cull);
                DrawModelFaces(painter, view, preview, true, StorePass::Faces | StorePass::Lines);
            }
            glDisable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
            glDepthMask(GL_TRUE);
            glDisable(GL_CULL_FACE);
            painter.ResetTexture();
        }
        glLoadMatrixd(view);
    }

    glDisable(GL_LIGHTING);
    if (camera) {
        camera->drawFlags = 15;
        if (eyes == 2) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
        }
    }

    // Screen-space overlay in normalised coordinates.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const double W = vp.RectWidth, H = vp.RectHeight;
    if (BandWindowShown && &vp == ActiveViewport) {
        const ColourRecord& bg = doc.BackgroundColour;
        if (bg.r > 0.9f && bg.g > 0.9f && bg.b > 0.9f) glColor3f(0, 0, 0);
        else glColor3f(1, 1, 1);
        glDisable(GL_DEPTH_TEST);
        const int x = BandWindow[0], y = BandWindow[1], w = BandWindow[2], h = BandWindow[3];
        glLineStipple(1, 0x3333);
        if (!(w < 0 && h < 0) && doc.InputMode != 8) glEnable(GL_LINE_STIPPLE);
        const int px[5] = {x, x, x + w - 1, x + w - 1, x};
        const int py[5] = {y, y + h - 1, y + h - 1, y, y};
        glBegin(GL_LINE_STRIP);
        for (int k = 0; k < 5; ++k) glVertex2d(2.0 * px[k] / W - 1, 1 - 2.0 * py[k] / H);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
        glEnable(GL_DEPTH_TEST);
    }
    glPopMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glRasterPos2d(4 / H - 1, 1 - 40 / H);
    const int icon = vp.WorkingPlane <= 2 ? vp.WorkingPlane : 3;
    glDrawPixels(16, 16, GL_RGB, GL_UNSIGNED_BYTE, AxisIcons[icon]);
    glLineWidth(&vp == ActiveViewport ? 8 : 1);
    if (doc.GroupEditFlag) glColor3f(1, 0, 0);
    else glColor3f(0, 0.5f, 0.5f);
    glBegin(GL_LINES);
    glVertex2d(-1, 1), glVertex2d(1, 1);
    glVertex2d(1, -1), glVertex2d(1, 1);
    glVertex2d(-1, -1), glVertex2d(1, -1);
    glVertex2d(-1, -1), glVertex2d(-1, 1);
    glEnd();
    glLineWidth(1);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    if (mode == Smooth) glDisable(GL_POLYGON_OFFSET_FILL);
    glBindTexture(GL_TEXTURE_2D, 0);
}
