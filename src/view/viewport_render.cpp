// The three renderers and the drawing sequence they share: projection, the model's faces, the
// normals, grid and tripod, links, lines, texts and arcs, the dashed selection, the marks, the
// window band, the axis icon and the frame of one viewport.
#include <cmath>
#include <vector>

#include "app/document_state.h"
#include "model/camera.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/matrix.h"
#include "model/plane_axes.h"
#include "view/gl_headers.h"
#include "view/group_draw.h"
#include "view/tutform_area.h"

namespace {
enum Mode { Wireframe = 0, Smooth = 1, HiddenLines = 2 };


// A translation of the eye for one image of a stereo pair.
void TranslateProjection(double dx) {
    glMatrixMode(GL_PROJECTION);
    glTranslated(dx, 0, 0);
    glMatrixMode(GL_MODELVIEW);
}
}  // namespace

void TuTFormArea::DrawViewportWireframe(int pass, Viewport& vp) { DrawViewport(pass, vp, Wireframe); }
void TuTFormArea::DrawViewportSmooth(int pass, Viewport& vp) { DrawViewport(pass, vp, Smooth); }
void TuTFormArea::DrawViewportHide(int pass, Viewport& vp) { DrawViewport(pass, vp, HiddenLines); }

// The current group's triangles and the stored groups, as the preview kind asks.
void TuTFormArea::DrawModelFaces(GroupPainter& painter, const double view[16], const double preview[16],
                                 bool transparent) {
    DocumentState& doc = *Document;
    const int kind = doc.PreviewKind > 12 ? 0 : doc.PreviewKind;
    if (!transparent && (doc.VisibilityMask & 2)) {
        glLoadMatrixd(view);
        glBegin(GL_TRIANGLES);
        if (doc.RubberBandKind == 3 && Store->GetCount() > 0) {
            glEnd();
            const double dx = doc.CursorPoint.x - doc.RubberBand.x, dy = doc.CursorPoint.y - doc.RubberBand.y,
                         dz = doc.CursorPoint.z - doc.RubberBand.z;
            const PlaneAxes ax = AxesOfPlane(MouseViewport->WorkingPlane == 255 ? 2 : MouseViewport->WorkingPlane);
            const double d[3] = {dx, dy, dz};
            const double r = std::sqrt(d[ax.u] * d[ax.u] + d[ax.v] * d[ax.v]);
            glEnable(GL_NORMALIZE);
            painter.DrawScaled(*Store->Item(Store->GetCount() - 1), r, view);
            glDisable(GL_NORMALIZE);
            glBegin(GL_TRIANGLES);
        }
        painter.TrianglesWithSelection(*CurrentGroup, 0.8f);
        glEnd();
    }
    if (doc.GroupEditFlag) return;
    StorePass pass;
    pass.transparent = transparent;
    switch (kind) {
        case 1: case 3: case 4: case 6:
            pass.kind = StorePass::Selected, pass.flags = 3, pass.preview = preview;
            DrawStorePass(*Store, painter, view, pass);
            break;
        case 2: case 5:
            pass.flags = 4;
            DrawStorePass(*Store, painter, view, pass);
            pass.kind = StorePass::Selected, pass.flags = 2, pass.preview = preview;
            DrawStorePass(*Store, painter, view, pass);
            break;
        default:
            pass.flags = 3;
            DrawStorePass(*Store, painter, view, pass);
            break;
    }
}

void TuTFormArea::DrawViewport(int pass, Viewport& vp, int mode) {
    if (pass != 0) return;
    DocumentState& doc = *Document;
    const int mousePlane = MouseViewport->WorkingPlane;
    const PlaneAxes axes = AxesOfPlane(mousePlane <= 2 ? mousePlane : 2);
    const int first = axes.u, second = axes.v, normal = axes.w;
    GroupPainter painter(mode == Smooth ? TextureIds : nullptr, LoadedTextures);

    // Cursor, clamped by ortho against the band base or the grip base.
    double c[3] = {doc.CursorPoint.x, doc.CursorPoint.y, doc.CursorPoint.z};
    const double base[3] = {doc.GripBasePoint.x, doc.GripBasePoint.y, doc.GripBasePoint.z};
    if (doc.OrthoOn) {
        const double band[3] = {doc.RubberBand.x, doc.RubberBand.y, doc.RubberBand.z};
        const double* r = doc.RubberBand.Shown ? band : base;
        const double d1 = (c[first] - r[first]) * (c[first] - r[first]);
        const double d2 = (c[second] - r[second]) * (c[second] - r[second]);
        if (d1 > d2) c[second] = r[second];
        else c[first] = r[first];
    }
    // Preview matrix: a move or a rotation about the normal axis through the grip base.
    double preview[16];
    Mat4Identity(preview);
    const int kind = doc.PreviewKind > 12 ? 0 : doc.PreviewKind;
    if (kind == 1 || kind == 2 || kind == 3 || kind == 8 || kind == 12) {
        for (int k = 0; k < 3; ++k) preview[12 + k] = c[k] - base[k];
    } else if (kind >= 4 && kind <= 6) {
        const double da = c[first] - base[first], db = c[second] - base[second];
        const double cs = doc.PreviewValues[0], sn = doc.PreviewValues[1];
        double x = da * cs - db * sn, y = da * sn + db * cs, len = std::sqrt(x * x + y * y);
        if (len == 0) x = 1, y = 0, len = 1;
        double rot[16], t1[16], t2[16], tmp[16];
        Mat4Rotation(x, y, len, normal, rot);
        Mat4Identity(t1), Mat4Identity(t2);
        for (int k = 0; k < 3; ++k) t1[12 + k] = base[k], t2[12 + k] = -base[k];
        Mat4Multiply(t1, rot, tmp);
        Mat4Multiply(tmp, t2, preview);
    }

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
        camera->ComputeWorldMatrix();
        camera->ComputeViewMatrix();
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
            DrawModelFaces(painter, view, preview, false);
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
        DrawModelFaces(painter, view, preview, false);
        glLoadMatrixd(view);

        // Normals, grid, tripod and links, unlit and untextured.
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
            glDepthFunc(GL_LESS);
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
            glDepthFunc(GL_LEQUAL);
        }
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
        const int lineMask = kind == 2 || kind == 5 || kind == 10 ? 3 : 1;
        selectedRest.clear();
        glBegin(GL_LINES);
        if (doc.RubberBandKind == 1) DrawRectPreview();
        else if (doc.RubberBandKind == 4) DrawCirclePreview(doc.PreviewParam, c);
        if (linesShown) painter.Lines(*CurrentGroup, lineMask, true, -1.0f, &selectedRest);
        // The rubber bands and the arc band follow the cursor inside the same primitive.
        DrawRubberBands(c);
        glEnd();
        if (!(kind >= 1 && kind <= 7) && linesShown) {
            // Selected lines already drawn solid by the mask are dashed over as well.
            if (lineMask & 2) {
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
                DrawModelFaces(painter, view, preview, true);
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
