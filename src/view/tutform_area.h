// The 3D view: an OpenGL canvas that holds the main drawing, the group store and the four
// viewports, lays them out, paints them with one of three renderers each and offers the view's
// popup menus and zooms.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/glcanvas.h>
#include <wx/menu.h>

#include "view/feedback_pick.h"
#include "view/triangle_lists.h"
#include "model/viewport.h"
#include "view/window_select.h"

class Group;
class GroupStore;
class GroupPainter;
struct PreviewParams;
struct DocumentState;
struct CmdData;
struct SelData;
struct SnapResult;
class Viewprop;

// Room for texture numbers 1 to 999; entry 0 is always no texture.
constexpr int kTextureSlots = 1000;
constexpr int kAxisIconBytes = 16 * 16 * 3;

class TuTFormArea : public wxGLCanvas {
public:
    TuTFormArea(wxWindow* parent, wxWindowID id, const int* attribList, DocumentState* document,
                const wxPoint& pos, const wxSize& size, long style, const wxString& name);
    ~TuTFormArea() override;

    void OnPopupCommand(int id);

    void ZoomByWheel(int rotation);
    void ZoomByFactor(float factor);
    void ZoomWindow();
    // Before the first paint the view has no size to fit to: the zoom waits for that paint.
    void ZoomExtents();
    // The one way a zoom changes a viewport: h is taken only when it and the box width it gives
    // are positive normal floats; true when taken (grid step, tripod and projection follow).
    bool SetHalfHeight(Viewport& vp, double h);
    void OnMotion(wxMouseEvent& event);
    void SyncCurrentGroup();
    void UseTopGroup();
    void ResetViews();
    void ResetLayout();
    void SelectViewport(int index);
    static void SetStandardView(int id, Viewport& vp);
    int IsSingleViewport() const { return SingleViewport; }
    void SetSingleViewport(int flag) { SingleViewport = flag; }
    // The orthographic projection of a viewport into GL and its ProjectionMatrix; the context
    // must be current.
    void Reproject(Viewport& vp);

    void LoadTexture(const wxString& path, unsigned* name);
    void ReloadTextures();
    void DeleteTextures();
    void LoadAxisIcons();
    const unsigned* GetTextureIds() const { return TextureIds; }
    int GetLoadedTextureCount() const { return LoadedTextures; }
    const uint8_t* GetAxisIcon(int i) const { return AxisIcons[i]; }

    // Runs the paint body into the back buffer without swapping, so that tests can read the
    // pixels back; false when the canvas cannot draw yet. Unless viewOnly, the model is taken
    // as changed, as callers edit it directly.
    bool RenderWithoutSwap(bool viewOnly = false);

    // Any refresh may follow a change of the model: the kept triangle lists are dropped.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // A repaint after a change of the view alone (cursor, zoom, pan, rotation, layout).
    void RefreshViewOnly();
    int KeptTriangleLists() const { return Lists.Count(); }
    // For a model just emptied: the triangle lists kept of it go now, and the heap's free pages
    // are handed back (see heap_setting.h).
    void GiveModelMemoryBack();
    // For a model emptied outside a read (New): after a large model was drawn, the view draws
    // on in a new GL context, as at start, since the GL implementation keeps the working memory
    // of a large frame for as long as its context lives.
    void StartGlAfresh();
    const wxGLContext* GetContext() const { return Context.get(); }

    void PostMenuCommand();
    void PostEngineInput(const wxString& input);
    void PostHistoryText(const wxString& text);
    void PostStatusText(const wxString& text, int field);
    void PostFocusCmdLine();

    Group* GetMainDrawing() const { return MainDrawing.get(); }
    GroupStore* GetStore() const { return Store.get(); }
    Group* GetCurrentGroup() const { return CurrentGroup; }
    Viewport* GetViewport(int index) { return &Viewports[index]; }
    Viewport* GetActiveViewport() const { return ActiveViewport; }
    Viewport* GetMouseViewport() const { return MouseViewport; }
    int GetClientWidth() const { return ClientWidth; }
    int GetClientHeight() const { return ClientHeight; }
    wxMenu* GetNavigationMenu() { return &NavigationMenu; }
    wxMenu* GetGripMenu() { return &GripMenu; }
    wxMenu* GetViewportMenu() { return &ViewportMenu; }
    wxMenu* GetRestoreMenu() { return &RestoreMenu; }
    Viewprop* GetViewPropDialog() const { return ViewPropDialog; }

    // The selection or zoom window being dragged, drawn in the active viewport: start corner in
    // pixels from the viewport's left and top edges and the signed extents.
    int BandWindowShown = 0;
    int BandWindow[4] = {0, 0, 0, 0};

    // Interaction defined in other files:

    // Mouse handling (mouse.cpp). Positions are canvas pixels from the top left.
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void SetCmdData(const CmdData& data);
    void SetSelData(const SelData& data);
    // A click's pick in the select modes: a selected element leaves its list, any other joins it.
    void TogglePick(const PickHit& hit);
    // Every popup menu of the view opens through this call; tests replace it to record them.
    std::function<void(wxMenu* menu, const wxPoint& at)> OpenPopup;
    int Dragging = 0;
    wxPoint DragStart;
    wxPoint DragOffset;
    float ZoomStartHalfHeight = 0;
    int CursorOnPlane = 1;  // 0 while the working plane under the mouse is seen edge-on

    // Picking, snap, grips and windows (interaction.cpp). x, y are pixels from the viewport's
    // left and top edges.
    PickHit Pick(int x, int y, int boxWidth, int boxHeight, const Viewport& vp, bool cullOff);
    void SnapCursor(const PickHit& pick, int x, int y, const Viewport& vp);
    SnapResult FindGripPoint(int x, int y, int halfWidth, int halfHeight, const Viewport& vp, const double m[16]);
    void SelectInWindow();
    void UnselectInWindow();
    // Fits the active viewport onto the dragged window (the zoom-window drag) or onto the
    // print window (ZoomWindow, the engine's request).
    void ZoomToBandWindow();
    void ApplyZoomFit(Viewport& vp, const ZoomFit& fit);

    // Previews the renderers draw (interaction.cpp): the print pages with an optional (dx, dy)
    // offset; inside an open GL_LINES the bands for the clamped cursor; the shape bands.
    void DrawPrintPages(const double* offset);
    void DrawRubberBands(const double clamped[3]);
    void DrawBaseRectangle();
    void DrawRectPreview();
    void DrawCirclePreview(int segments, const double point[3]);
    void DrawBoxPreview(const double sizes[3]);
    // Inside an open GL_POINTS: the grips of the current group's selection.
    void DrawSelectionGrips();

    // End of the interaction area.

private:
    void CreatePopupMenus();
    // Popup 252: the properties dialog on the active viewport, applied after OK.
    void ShowViewProperties();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnPopupMenu(wxCommandEvent& event);
    void InitGL();
    // The context's clear colour from the document's background; the context is current.
    void ClearToBackground();
    void PaintBody();
    void ApplyLayout();

    // The renderers (pass index, viewport) and their shared sequence (mode 0 wireframe,
    // 1 smooth, 2 hidden lines).
    void DrawViewportWireframe(int pass, Viewport& vp);
    void DrawViewportSmooth(int pass, Viewport& vp);
    void DrawViewportHide(int pass, Viewport& vp);
    void DrawViewport(int pass, Viewport& vp, int mode);
    // parts: StorePass::Faces draws the current group's triangles and the stored groups' faces,
    // StorePass::Lines the stored groups' lines, texts and arcs.
    void DrawModelFaces(GroupPainter& painter, const double view[16], const PreviewParams& preview,
                        bool transparent, int parts);
    // The current group's lines, texts and arcs by preview kind; returns the state mask drawn
    // plain, the other selected lines going to rest for the dashed pass.
    int DrawCurrentLines(GroupPainter& painter, const PreviewParams& preview, std::vector<int>* rest);

    DocumentState* Document;
    wxEvtHandler* EventTarget;
    std::unique_ptr<Group> MainDrawing;
    std::unique_ptr<GroupStore> Store;
    Group* CurrentGroup;
    Viewport Viewports[kViewportCount];
    Viewport* ActiveViewport;
    Viewport* MouseViewport;
    int PassCount = 1;
    int SingleViewport = 1;
    int GlReady = 0;
    int ClientWidth = 0;
    int ClientHeight = 1;
    unsigned TextureIds[kTextureSlots] = {};
    int LoadedTextures = 0;
    uint8_t AxisIcons[4][kAxisIconBytes] = {};
    std::unique_ptr<wxGLContext> Context;
    wxMenu NavigationMenu;
    wxMenu GripMenu;
    wxMenu ViewportMenu;
    wxMenu RestoreMenu;
    Viewprop* ViewPropDialog = nullptr;  // a child window, destroyed with the view
    TriangleLists Lists;
    bool DrewLargeFrame = false;  // since the context began
    bool ModelMayHaveChanged = true;
    bool ZoomExtentsPending = false;

    wxDECLARE_EVENT_TABLE();
};
