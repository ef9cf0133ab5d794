// The paint loop: the one-time GL state, the clear and the renderer of every shown viewport.
#include <algorithm>
#include <cstddef>
#include <memory>

#include <wx/dcclient.h>

#include "document/document_state.h"
#include "model/camera.h"
#include "model/group.h"
#include "model/group_store.h"
#include "view/gl_headers.h"
#include "view/heap_setting.h"
#include "view/tutform_area.h"

namespace {

std::size_t Elements(const Group& g) {
    return static_cast<std::size_t>(g.lines.GetCount()) + g.triangles.GetCount() + g.arcs.GetCount() +
           g.texts.GetCount();
}

// Its elements and groups: what its paint needs memory for, and 0 when it holds nothing.
std::size_t ModelSize(const Group& drawing, const GroupStore& store) {
    std::size_t size = Elements(drawing) + store.GetCount();
    for (int i = 0; i < store.GetCount(); ++i) size += Elements(*store.Item(i));
    return size;
}

// The software renderer keeps memory that a frame of about this many elements or more made it
// take (27 MB after one of 300,000 faces) for as long as its context lives.
constexpr std::size_t kLargeFrame = 50000;

}  // namespace

void TuTFormArea::InitGL() {
    if (!IsShownOnScreen()) return;
    SetCurrent(*Context);
    GlReady = 1;
    static const GLfloat zero[4] = {0, 0, 0, 0};
    static const GLfloat modelAmbient[4] = {0.2f, 0.2f, 0.2f, 0};
    static const GLfloat back[4] = {1, 1, 1, 0};
    static const GLfloat front[4] = {0.5f, 0.5f, 0.5f, 0};
    glShadeModel(GL_SMOOTH);
    ClearToBackground();
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glPointSize(6);
    glDisable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x3333);
    glLineWidth(1);
    glPolygonOffset(-1, 0);
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_LINE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLightfv(GL_LIGHT0, GL_AMBIENT, zero);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, back);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, front);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_POLYGON_OFFSET_LINE);
    glDisable(GL_POLYGON_OFFSET_POINT);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.5f);

    const wxSize size = GetClientSize() * GetContentScaleFactor();
    ClientWidth = std::max(0, size.x);
    ClientHeight = std::max(1, size.y);
    ApplyLayout();
    for (Viewport& vp : Viewports) {
        if (vp.ViewCamera) vp.ViewCamera->SetupProjection(&vp);
        Reproject(vp);
    }
    if (ZoomExtentsPending) ZoomExtents();
}

void TuTFormArea::ClearToBackground() {
    const ColourRecord& bg = Document->BackgroundColour;
    glClearColor(bg.r, bg.g, bg.b, 0.0f);
}

void TuTFormArea::PaintBody() {
    if (!GlReady) InitGL();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!GlReady) return;
    if (ModelMayHaveChanged) {
        Lists.Clear();
        ModelMayHaveChanged = false;
    } else {
        Lists.Keep();
    }
    const std::size_t size = ModelSize(*MainDrawing, *Store);
    HeapForPaint(size);
    if (size >= kLargeFrame) DrewLargeFrame = true;
    // The passes draw each group with its world matrix; edits since the last paint left some stale.
    Store->UpdateWorldMatrices();
    for (int pass = 0; pass < PassCount; ++pass) {
        for (int i = 0; i < kViewportCount; ++i) {
            Viewport& vp = Viewports[i];
            if (SingleViewport && &vp != ActiveViewport) continue;
            if (vp.ShadeMode == 0) DrawViewportWireframe(pass, vp);
            else if (vp.ShadeMode == 2) DrawViewportHide(pass, vp);
            else DrawViewportSmooth(pass, vp);
        }
    }
}

void TuTFormArea::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!IsShownOnScreen()) return;
    SetCurrent(*Context);
    PaintBody();
    SwapBuffers();
}

void TuTFormArea::Refresh(bool eraseBackground, const wxRect* rect) {
    ModelMayHaveChanged = true;
    wxGLCanvas::Refresh(eraseBackground, rect);
}

void TuTFormArea::GiveModelMemoryBack() {
    ModelMayHaveChanged = true;
    if (GlReady) {
        SetCurrent(*Context);
        Lists.Clear();
    }
    GiveHeapBack();
}

void TuTFormArea::StartGlAfresh() {
    // A new context costs the next paints the renderer's first compiles, which pays only after a
    // large frame.
    if (!GlReady || !DrewLargeFrame) return;
    auto fresh = std::make_unique<wxGLContext>(this);
    if (!fresh->IsOK()) return;
    DeleteTextures();
    Lists.Clear();
    SetCurrent(*fresh);
    Context = std::move(fresh);
    GlReady = 0;
    DrewLargeFrame = false;
    InitGL();
}

void TuTFormArea::RefreshViewOnly() { wxGLCanvas::Refresh(false); }

bool TuTFormArea::RenderWithoutSwap(bool viewOnly) {
    if (!IsShownOnScreen()) return false;
    if (!viewOnly) ModelMayHaveChanged = true;
    SetCurrent(*Context);
    PaintBody();
    glFinish();
    return GlReady != 0;
}
