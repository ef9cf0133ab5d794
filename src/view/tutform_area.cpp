// The 3D view's canvas, its document links, its popup menus and the operations the frame calls.
#include "view/tutform_area.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "dialogs/viewprop.h"
#include "model/camera.h"
#include "model/data_dir.h"
#include "model/group.h"
#include "model/group_store.h"

#include "model/matrix.h"
#include "view/gl_headers.h"

namespace {

// These ids equal the numbers the menus append and fall within the event table's range 225 to 253.
// The grip, point, plane and view commands are chosen by id ranges, so the numbers within each
// range must stay consecutive.
enum PopupId {
    PopupZoom = 225,
    PopupPan = 226,
    PopupRotateView = 227,
    PopupMove = 228,
    PopupMirror = 234,
    PopupGripExit = 235,
    PopupTexture = 236,
    PopupColor = 237,
    PopupNormal = 238,
    PopupNavigationExit = 239,
    PopupPlaneX = 240,
    PopupPlaneNone = 243,
    PopupLayout = 251,
    PopupViewportProperties = 252,
    PopupViewportExit = 253,
};

// The WorkingPlane value for the "None" plane item.
constexpr uint8_t NoPlane = 255;
constexpr int InputModePan = 1;
constexpr int InputModeZoom = 3;
// The standard views occupy ids 244 to 250; OnPopupCommand treats that whole range as views.
constexpr int PopupTop = 244;
constexpr int PopupIsometric = 250;

// Without a list of its own the canvas asks for a depth buffer: the renderers rely on it.
const int* DefaultAttributes() {
    // The list ends with 0 and asks for a 24-bit depth buffer along with RGBA double buffering.
    static const int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};
    return attributes;
}

void AppendPlain(wxMenu* menu, int id, const char* label, const char* help) {
    // wxTRANSLATE only marks the text for extraction, and the lookup happens here at run time. An
    // empty help string gives the item no help text.
    menu->Append(id, wxGetTranslation(label), *help ? wxGetTranslation(help) : wxString());
}

// The standard views with their pictures, attached before each item is appended.
void AppendViews(wxMenu* menu) {
    struct ViewSpec {
        int id;
        const char* label;
        const char* picture;
    };
    const ViewSpec views[] = {{244, wxTRANSLATE("Top"), "/images/ic_vtop.png"},
                              {248, wxTRANSLATE("Front"), "/images/ic_vfront.png"},
                              {246, wxTRANSLATE("Right"), "/images/ic_vright.png"},
                              {249, wxTRANSLATE("Bottom"), "/images/ic_vbottom.png"},
                              {247, wxTRANSLATE("Back"), "/images/ic_vback.png"},
                              {245, wxTRANSLATE("Left"), "/images/ic_vleft.png"},
                              {250, wxTRANSLATE("Isometric"), "/images/ic_viso.png"}};
    for (const ViewSpec& v : views) {
        const wxString label = wxGetTranslation(v.label);
        // The label also serves as the item's help text. A picture that fails to load leaves the
        // item without a bitmap.
        auto* item = new wxMenuItem(menu, v.id, label, label);
        wxImage image(DataDir::File(v.picture), wxBITMAP_TYPE_PNG);
        if (image.IsOk()) item->SetBitmap(wxBitmap(image));
        menu->Append(item);
    }
}

void AppendPlanes(wxMenu* menu) {
    // Ids 240 to 243 map to WorkingPlane 0, 1, 2 and NoPlane in OnPopupCommand.
    AppendPlain(menu, 240, wxTRANSLATE("X"), "");
    AppendPlain(menu, 241, wxTRANSLATE("Y"), "");
    AppendPlain(menu, 242, wxTRANSLATE("Z"), "");
    AppendPlain(menu, 243, wxTRANSLATE("None"), "");
}

}  // namespace

wxBEGIN_EVENT_TABLE(TuTFormArea, wxGLCanvas)
    EVT_SIZE(TuTFormArea::OnSize)
    EVT_PAINT(TuTFormArea::OnPaint)
    EVT_ERASE_BACKGROUND(TuTFormArea::OnEraseBackground)
    EVT_MOUSEWHEEL(TuTFormArea::OnMouseWheel)
    EVT_MOTION(TuTFormArea::OnMotion)
    EVT_LEFT_DOWN(TuTFormArea::OnLeftDown)
    EVT_LEFT_UP(TuTFormArea::OnLeftUp)
    EVT_LEAVE_WINDOW(TuTFormArea::OnLeftUp)
    EVT_RIGHT_DOWN(TuTFormArea::OnRightDown)
    EVT_MENU_RANGE(225, 253, TuTFormArea::OnPopupMenu)
wxEND_EVENT_TABLE()

TuTFormArea::TuTFormArea(wxWindow* parent, wxWindowID id, const int* attribList,
                         DocumentState* document, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    : wxGLCanvas(parent, id, attribList ? attribList : DefaultAttributes(), pos, size,
                 style | wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN, name),
      Document(document),
      EventTarget(document->EventTarget),
      MainDrawing(std::make_unique<Group>(0)),
      Store(std::make_unique<GroupStore>()),
      CurrentGroup(MainDrawing.get()),
      ActiveViewport(&Viewports[0]),
      MouseViewport(&Viewports[1]),
      Context(std::make_unique<wxGLContext>(this)) {
    // The document gets pointers into this canvas's members. It holds the addresses of the
    // viewport pointers themselves, so later changes to the active or hovered viewport reach it
    // without any call.
    Document->Store = Store.get();
    Document->CurrentGroup = MainDrawing.get();
    Document->FirstViewport = &Viewports[0];
    Document->ActiveViewportRef = &ActiveViewport;
    Document->HoverViewportRef = &MouseViewport;
    CreatePopupMenus();
    ViewPropDialog = new Viewprop(this, wxID_ANY, _("Viewport Properties"));
    // The start state without projections: no GL call is possible before the first paint.
    static const int views[kViewportCount] = {PopupTop, PopupIsometric, 248, 246};
    static const uint8_t planes[kViewportCount] = {2, 2, 1, 0};
    for (int i = 0; i < kViewportCount; ++i) {
        Viewports[i].ViewportIndex = i;
        Viewports[i].WorkingPlane = planes[i];
        SetStandardView(views[i], Viewports[i]);
    }
    SelectViewport(0);
    LoadAxisIcons();
}

TuTFormArea::~TuTFormArea() = default;

void TuTFormArea::CreatePopupMenus() {
    AppendPlain(&NavigationMenu, 225, wxTRANSLATE("Zoom"), wxTRANSLATE("Zoom"));
    AppendPlain(&NavigationMenu, 226, wxTRANSLATE("Pan"), wxTRANSLATE("Pan"));
    AppendPlain(&NavigationMenu, 227, wxTRANSLATE("Rotate"), wxTRANSLATE("Rotate"));
    NavigationMenu.AppendSeparator();
    AppendPlain(&NavigationMenu, 239, wxTRANSLATE("Exit"), wxTRANSLATE("Exit"));

    // The point submenu is appended to GripMenu below, which then owns it.
    auto* point = new wxMenu;
    AppendPlain(point, 236, wxTRANSLATE("Texture"), "");
    AppendPlain(point, 237, wxTRANSLATE("Color"), "");
    AppendPlain(point, 238, wxTRANSLATE("Normal"), "");
    AppendPlain(&GripMenu, 228, wxTRANSLATE("Move"), wxTRANSLATE("Move"));
    AppendPlain(&GripMenu, 230, wxTRANSLATE("Scale"), wxTRANSLATE("Scale"));
    AppendPlain(&GripMenu, 231, wxTRANSLATE("Stretch"), wxTRANSLATE("Stretch"));
    AppendPlain(&GripMenu, 232, wxTRANSLATE("Rotate"), wxTRANSLATE("Rotate"));
    AppendPlain(&GripMenu, 233, wxTRANSLATE("Array"), wxTRANSLATE("Array"));
    AppendPlain(&GripMenu, 234, wxTRANSLATE("Mirror"), wxTRANSLATE("Mirror"));
    AppendPlain(&GripMenu, 229, wxTRANSLATE("Extrude"), wxTRANSLATE("Extrude"));
    GripMenu.AppendSeparator();
    GripMenu.Append(wxID_ANY, _("Point"), point, wxString());
    AppendPlain(&GripMenu, 235, wxTRANSLATE("Exit"), wxTRANSLATE("Exit"));

    // Each parent menu gets its own views and planes submenus, since a wxMenu can hang under only
    // one parent.
    auto* views1 = new wxMenu;
    auto* views2 = new wxMenu;
    AppendViews(views1);
    AppendViews(views2);
    auto* planes1 = new wxMenu;
    auto* planes2 = new wxMenu;
    AppendPlanes(planes1);
    AppendPlanes(planes2);
    struct Variant {
        wxMenu* menu;
        const char* first;
        wxMenu* views;
        wxMenu* planes;
    };
    // The two viewport menus differ only in the label of item 251, which toggles the layout either
    // way.
    for (const Variant& v : {Variant{&ViewportMenu, wxTRANSLATE("Maximize"), views1, planes1},
                             Variant{&RestoreMenu, wxTRANSLATE("Restore"), views2, planes2}}) {
        AppendPlain(v.menu, 251, v.first, v.first);
        v.menu->Append(wxID_ANY, _("Views"), v.views, wxString());
        v.menu->Append(wxID_ANY, _("Planes"), v.planes, wxString());
        AppendPlain(v.menu, 252, wxTRANSLATE("Viewport ... "), wxTRANSLATE("Viewport"));
        v.menu->AppendSeparator();
        AppendPlain(v.menu, 253, wxTRANSLATE("Exit"), wxTRANSLATE("Exit"));
    }
}

void TuTFormArea::OnPopupMenu(wxCommandEvent& event) { OnPopupCommand(event.GetId()); }

void TuTFormArea::OnPopupCommand(int id) {
    static const char* const gripWords[] = {wxTRANSLATE("move"),    wxTRANSLATE("extrude"),
                                            wxTRANSLATE("scale"),   wxTRANSLATE("stretch"),
                                            wxTRANSLATE("rotate"),  wxTRANSLATE("array"),
                                            wxTRANSLATE("mirror")};
    static const char* const pointWords[] = {"grippointtexture", "grippointcolor", "grippointnormal"};
    // Copies the cursor into the grip base point before any grip or point command is sent.
    auto takeGripBase = [this] {
        Document->GripBasePoint.x = Document->CursorPoint.x;
        Document->GripBasePoint.y = Document->CursorPoint.y;
        Document->GripBasePoint.z = Document->CursorPoint.z;
        // The cursor's flag says it stands on a grip: it shows the red base mark.
        Document->GripBasePoint.GripBaseSet = Document->CursorPoint.flag;
    };
    if (id == PopupZoom) {
        PostEngineInput(_("'zoom"));
    } else if (id == PopupPan) {
        PostEngineInput(_("'pan"));
    } else if (id == PopupRotateView) {
        PostEngineInput(_("'rotateview"));
    } else if (id >= PopupMove && id <= PopupMirror) {
        takeGripBase();
        PostEngineInput(wxGetTranslation(gripWords[id - PopupMove]));
    } else if (id == PopupGripExit) {
        // Leaving grip mode posts the right-button input text.
        PostEngineInput("MouseRButton");
    } else if (id >= PopupTexture && id <= PopupNormal) {
        takeGripBase();
        // The point words are sent untranslated. For example, 237 - 236 = 1 gives
        // "grippointcolor".
        PostEngineInput(pointWords[id - PopupTexture]);
    } else if (id == PopupNavigationExit) {
        PostEngineInput(_("**Cancel**"));
    } else if (id >= PopupPlaneX && id <= PopupPlaneNone) {
        // Id 242 sets plane 2, and 243 sets NoPlane.
        ActiveViewport->WorkingPlane = id == PopupPlaneNone ? NoPlane : static_cast<uint8_t>(id - PopupPlaneX);
        Refresh(false);
    } else if (id >= PopupTop && id <= PopupIsometric) {
        SetStandardView(id, *ActiveViewport);
        // The viewport's camera is dropped, so ShowViewProperties sets up no camera projection for
        // it afterwards.
        ActiveViewport->ViewCamera = nullptr;
        Refresh(false);
    } else if (id == PopupLayout) {
        // Going back to several viewports lets ApplyLayout place them again. Going to one makes
        // the active viewport fill the client area and also serve as the hovered one.
        if (SingleViewport) {
            SingleViewport = 0;
            ApplyLayout();
        } else {
            SingleViewport = 1;
            MouseViewport = ActiveViewport;
            ActiveViewport->RectX = ActiveViewport->RectY = 0;
            ActiveViewport->RectWidth = ClientWidth;
            ActiveViewport->RectHeight = ClientHeight;
        }
        Refresh(false);
    } else if (id == PopupViewportProperties) {
        ShowViewProperties();
    }
    // 253 only closes the menu.
}

void TuTFormArea::ShowViewProperties() {
    Viewport& vp = *ActiveViewport;
    ViewPropDialog->SetData(Document->BackgroundColour, vp);
    // The old values are kept so that any rejected entry can be put back.
    const float nearPlane = vp.NearPlane, farPlane = vp.FarPlane, normalSize = vp.NormalSize;
    if (ViewPropDialog->ShowModal() != 0) {
        ViewPropDialog->GetData(Document->BackgroundColour, vp);
        // A depth range that is empty or not finite cannot be projected: the old pair stays.
        if (!std::isfinite(vp.NearPlane) || !std::isfinite(vp.FarPlane) || vp.NearPlane == vp.FarPlane) {
            vp.NearPlane = nearPlane;
            vp.FarPlane = farPlane;
            PostHistoryText(wxString::Format(_("Data reject: %s"), _("Near depth clipping plane") + ", " +
                                                                        _("Far depth clipping plane")));
        }
        // An empty or unreadable text arrives as 0: only a length above 0 is a normal size.
        if (!std::isfinite(vp.NormalSize) || !(vp.NormalSize > 0)) {
            vp.NormalSize = normalSize;
            PostHistoryText(wxString::Format(_("Data reject: %s"), _("Normal size")));
        }
        if (SingleViewport) {
            vp.RectX = vp.RectY = 0;
            // A single viewport keeps at least one pixel each way, even in an empty client area.
            vp.RectWidth = std::max(1, ClientWidth);
            vp.RectHeight = std::max(1, ClientHeight);
        }
        // GL calls need a ready GL and the current context; otherwise only the refresh below runs.
        if (GlReady) {
            SetCurrent(*Context);
            ClearToBackground();
            // Every viewport is projected again, with camera viewports first setting up their
            // camera's projection.
            for (Viewport& each : Viewports) {
                if (each.ViewCamera) each.ViewCamera->SetupProjection(&each);
                Reproject(each);
            }
        }
        Refresh(false);
    }
    // Focus returns to the command line whether the dialog was accepted or cancelled.
    PostFocusCmdLine();
}

// Takes the group the document now names, the reverse direction of UseTopGroup, and raises
// ModelMayHaveChanged.
void TuTFormArea::SyncCurrentGroup() {
    CurrentGroup = Document->CurrentGroup;
    ModelMayHaveChanged = true;
}

void TuTFormArea::UseTopGroup() {
    ModelMayHaveChanged = true;
    CurrentGroup = MainDrawing.get();
    // Writes the top group back so the document and the canvas name the same group.
    Document->CurrentGroup = CurrentGroup;
}

void TuTFormArea::PostMenuCommand() { SendMenuCommand(EventTarget, ID_SHOW_PROPERTIES, 0); }

// Engine input goes to the frame as selection data; the canvas does not act on it itself.
void TuTFormArea::PostEngineInput(const wxString& input) {
    SendFrameEvent(EventTarget, EVT_SELECTION_DATA, input);
}

void TuTFormArea::PostHistoryText(const wxString& text) {
    SendFrameEvent(EventTarget, EVT_HISTORY_MESSAGE, text);
}

void TuTFormArea::PostStatusText(const wxString& text, int field) {
    SendFrameEvent(EventTarget, EVT_STATUS_TEXT, text, field);
}

void TuTFormArea::PostFocusCmdLine() { SendFrameEvent(EventTarget, EVT_FOCUS_CMDLINE); }
