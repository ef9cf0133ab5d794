// The main frame's construction, layout and destruction, and its event table.
#include "app/tutform.h"

#include <memory>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/config.h>
#include <wx/intl.h>

#include "document/frame_events.h"
#include "dialogs/sel_print_scale.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "model/circle_segments.h"
#include "panels/arc_panel.h"
#include "panels/cad_text_panel.h"
#include "panels/camera_panel.h"
#include "panels/gr_panel.h"
#include "panels/groupl.h"
#include "panels/line_panel.h"
#include "panels/trian_panel.h"
#include "view/tutform_area.h"

namespace {
// Used when the stored circle-segment setting is missing, or is 2 or less.
constexpr long DefaultCircleSegments = 32;
}

// Ids 124 to 211 all reach OnCommand, a range that holds every id MenuCommandWord names; 115 to
// 117 are the three recent-file slots, matching RecentPaths.
wxBEGIN_EVENT_TABLE(TuTForm, wxFrame)
    EVT_CLOSE(TuTForm::OnClose)
    EVT_MENU(104, TuTForm::OnExit)
    EVT_MENU(222, TuTForm::OnTextureFiles)
    EVT_MENU(105, TuTForm::OnInsert)
    EVT_MENU(106, TuTForm::OnExport)
    EVT_MENU(110, TuTForm::OnOpen)
    EVT_MENU(108, TuTForm::OnSave)
    EVT_MENU(109, TuTForm::OnSaveAs)
    EVT_MENU(111, TuTForm::OnNew)
    EVT_MENU(107, TuTForm::OnSettings)
    EVT_MENU(180, TuTForm::OnTogglePrintPage)
    EVT_MENU(292, TuTForm::OnPageSetup)
    EVT_MENU(293, TuTForm::OnPrintPreview)
    EVT_MENU(294, TuTForm::OnPrintScale)
    EVT_BUTTON(ID_COLOUR_BUTTON, TuTForm::OnColour)
    EVT_MENU(ID_SHOW_PROPERTIES, TuTForm::OnSelectionChanged)
    EVT_MENU(ID_PAGE_UNDO_LEVEL, TuTForm::OnPageUndoLevel)
    EVT_MENU(ID_RELOAD_TEXTURES, TuTForm::OnTexturesRestored)
    EVT_MENU_RANGE(124, 211, TuTForm::OnCommand)
    EVT_MENU_RANGE(213, 221, TuTForm::OnGroupCommand)
    EVT_MENU_RANGE(115, 117, TuTForm::OnRecentFile)
    EVT_MENU_RANGE(244, 250, TuTForm::OnPredefinedView)
    EVT_COMMAND(wxID_ANY, EVT_CMDLINE_TEXT, TuTForm::OnCmdLineText)
    EVT_COMMAND(wxID_ANY, EVT_CMDLINE_WHEEL, TuTForm::OnCmdLineWheel)
    EVT_COMMAND(wxID_ANY, EVT_HISTORY_MESSAGE, TuTForm::OnHistoryMessage)
    EVT_COMMAND(wxID_ANY, EVT_PROMPT_TEXT, TuTForm::OnPromptText)
    EVT_COMMAND(wxID_ANY, EVT_VIEW_ZOOM_ALL, TuTForm::OnViewZoomAll)
    EVT_COMMAND(wxID_ANY, EVT_VIEW_ZOOM_WINDOW, TuTForm::OnViewZoomWindow)
    EVT_COMMAND(wxID_ANY, EVT_VIEW_ZOOM, TuTForm::OnViewZoom)
    EVT_COMMAND(wxID_ANY, EVT_STATUS_TEXT, TuTForm::OnStatusText)
    EVT_COMMAND(wxID_ANY, EVT_SELECTION_DATA, TuTForm::OnSelectionData)
    EVT_COMMAND(wxID_ANY, EVT_FOCUS_CMDLINE, TuTForm::OnFocusCmdLine)
    EVT_COMMAND(wxID_ANY, EVT_VIEW_REFRESH, TuTForm::OnViewRefresh)
    EVT_COMMAND(wxID_ANY, EVT_SNAP_REFRESH, TuTForm::OnSnapRefresh)
    EVT_COMMAND(wxID_ANY, EVT_SNAP_TOGGLE, TuTForm::OnSnapToggle)
wxEND_EVENT_TABLE()

TuTForm::TuTForm(wxWindow* parent, wxWindowID id, const wxString& title, int argc, wxChar** argv,
                 const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style | wxCLIP_CHILDREN, "frame") {
    // The start file begins without a name, and the start directory is taken from it.
    StartFileName.Assign(wxString());
    Document.StartDirectory = StartFileName.GetFullPath();
    wxConfigBase* config = wxConfigBase::Get();
    SetMinSize(wxSize(500, 500));
#ifdef __WXGTK__
    // Under a window manager that reports its borders, the toolkit holds the first show back
    // until it knows them and then lays the frame out at 2 x 1 pixels, below the menu bar's
    // width, which GTK reports as a critical. The frame is maximised, so the borders are not
    // needed before it shows.
    m_deferShow = false;
#endif
    // Created empty here; CreateMenuBar fills it, and SetMenuBar attaches it further down.
    MenuBar = new wxMenuBar;

    // The document's notifications go to the frame's handler, where the table's EVT_COMMAND
    // entries catch them.
    Document.EventTarget = GetEventHandler();
    // Must come before the print-window height below, which reads the x0, x1 and y0 set there.
    ApplyStartValues();

    // A setting of 2 or less cannot make a circle; a huge one is capped by the model's setter.
    long segments = config->ReadLong("/MainWindow/CircleSegments", DefaultCircleSegments);
    // For example, a stored 2 or 0 becomes 32 and 3 stays 3. Anything above kMaxCircleSegments is
    // cut to it before the narrowing cast to int.
    if (segments <= 2) segments = DefaultCircleSegments;
    if (segments > kMaxCircleSegments) segments = kMaxCircleSegments;
    SetCircleSegments(static_cast<int>(segments));

    // The dialog keeps the address of the document's page count and the frame's three-entry
    // ScaleTexts array.
    PrintScaleDialog = new SelPrintScale(this, wxID_ANY, _("Print scale"), &Document.PageCount,
                                         ScaleTexts);
    // US Letter is the default paper; the page-setup data is copied from it and then read for its
    // paper size.
    PrintData = std::make_unique<wxPrintData>();
    PrintData->SetPaperId(wxPAPER_LETTER);
    PageSetupData = std::make_unique<wxPageSetupDialogData>(*PrintData);
    PageSetupData->SetMarginTopLeft(wxPoint(15, 15));
    PageSetupData->SetMarginBottomRight(wxPoint(15, 15));
    // The margins stay at 15, but the page-setup dialog shows them disabled.
    PageSetupData->EnableMargins(false);
    const wxSize paper = PageSetupData->GetPaperSize();
    // The print window keeps its corner and width and takes the paper's height-to-width ratio.
    // With x0 = 0, x1 = 10 and Letter paper of about 216 by 279 mm, y1 comes to about 12.9.
    Document.PrintWindow.y1 = Document.PrintWindow.y0 + (Document.PrintWindow.x1 - Document.PrintWindow.x0) *
                                                            static_cast<double>(paper.y) / paper.x;

    CreateMenuBar();
    // Set again after the menu bar is built, so the frame starts in mode 5 whatever happened in
    // between; the view's cursor below is Cursors[5] to match.
    Document.InputMode = 5;

    // A hidden button with id ID_CANCEL whose button events go to OnCommand, like the menu
    // commands.
    auto* escButton = new wxButton(this, ID_CANCEL, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "button");
    escButton->Hide();
    // Bound on the button itself: a frame-wide bind would be tried before the static table.
    escButton->Bind(wxEVT_BUTTON, &TuTForm::OnCommand, this);

    // The manager must know its frame before any pane is added.
    Docking.SetManagedWindow(this);
    SetMenuBar(MenuBar);

    CreateStatusAndAccelerators();
    // The engine gets the frame and the document. It is built before the view and the panes, but
    // is hooked to the drawing only at the end, by AttachDrawing.
    Engine = std::make_unique<CmdEngine>(this, &Document);
    CreateCursors();
    CreateToolBars();

    View = new TuTFormArea(this, wxID_ANY, nullptr, &Document, wxDefaultPosition, wxDefaultSize, 0,
                           "TestGLCanvas");
    const wxSize client = GetClientSize();
    // The notebook starts 150 pixels wide and as tall as the client area; its pane is then given a
    // minimum of 180 by 150.
    Notebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(150, client.y),
                                 wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS);
    History = new HistoryPanel(this, wxID_ANY, wxDefaultPosition, wxSize(400, 100), 0);

    TrianglePage = new TrianPanel(Notebook, &Document, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    GroupListPage = new Groupl(Notebook, &Document, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL);
    CameraPage = new CameraPanel(Notebook, &Document, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    LinePage = new LinePanel(Notebook, &Document, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    TextPage = new CadTextPanel(Notebook, &Document, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    ArcPage = new ArcPanel(Notebook, &Document, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    GroupPage = new GrPanel(Notebook, &Document, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // Only the group list becomes a notebook page here; the other six pages are created as
    // notebook children and hidden, not added as pages.
    for (wxWindow* page : {static_cast<wxWindow*>(TrianglePage), static_cast<wxWindow*>(CameraPage),
                           static_cast<wxWindow*>(LinePage), static_cast<wxWindow*>(TextPage),
                           static_cast<wxWindow*>(ArcPage), static_cast<wxWindow*>(GroupPage)})
        page->Hide();
    // Runs once all seven pages exist, since it hands them their dialogs.
    ConnectPages();
    Notebook->AddPage(GroupListPage, _("Group"), false);
    Notebook->SetSelection(0);

    // The view fills the centre, the notebook docks right and the history bottom; of the three,
    // only the history may float.
    Docking.AddPane(View, wxAuiPaneInfo().Name("Viewports").CenterPane().PaneBorder(false));
    Docking.AddPane(Notebook, wxAuiPaneInfo()
                                  .Name("Panels")
                                  .Caption(wxString())
                                  .Right()
                                  .Layer(0)
                                  .Row(0)
                                  .MinSize(wxSize(180, 150))
                                  .CaptionVisible(true)
                                  .CloseButton(false)
                                  .PaneBorder(false)
                                  .Floatable(false)
                                  .Movable(true)
                                  .Resizable(true)
                                  .Dockable(true));
    Docking.AddPane(History, wxAuiPaneInfo()
                                 .Name("History")
                                 .Bottom()
                                 .Layer(0)
                                 .Row(0)
                                 .CaptionVisible(false)
                                 .CloseButton(false)
                                 .PaneBorder(false)
                                 .Floatable(true)
                                 .Movable(true)
                                 .Resizable(true)
                                 .Dockable(true));
    View->SetCursor(Cursors[5]);
    // Nothing added above is laid out until this commit.
    Docking.Update();
    History->FocusCommand();
    Engine->AttachDrawing();

    // The model named on the command line opens as File > Open opens it, once the frame is shown,
    // painted or not (a frame started minimised is not); the view fits a drawing to its extents
    // at its first paint, which gives it its size.
    if (argc > 1) {
        // Only the first argument after the program name is opened; any further arguments are
        // ignored.
        const wxString path = argv[1];
        // Shared so that every copy of the lambda the binding keeps sees the same flag, which
        // makes the open happen only once even when the frame is shown again.
        auto waiting = std::make_shared<bool>(true);
        Bind(wxEVT_SHOW, [this, path, waiting](wxShowEvent& event) {
            // Skipped so that other show handlers and the toolkit's default handling still run.
            event.Skip();
            if (!*waiting || !event.IsShown()) return;
            *waiting = false;
            // Deferred until the current event has been handled, so the open runs after the show
            // completes rather than inside it.
            CallAfter([this, path] {
                // A non-empty string makes OnOpen read this path instead of showing its file
                // dialog.
                wxCommandEvent open(wxEVT_NULL, 0);
                open.SetString(path);
                OnOpen(open);
            });
        });
    }
}

TuTForm::~TuTForm() {
    // The docking manager lets go of the frame before the panes it manages are destroyed.
    Docking.UnInit();
    // The child windows go first: they keep pointers into the document and the engine.
    DestroyChildren();
}

// The state a fresh document starts with. PrintWindow.y1 is left to the constructor, which derives
// it from the paper's aspect.
void TuTForm::ApplyStartValues() {
    DocumentState& d = Document;
    d.InputMode = 5;
    d.PreviewKind = 0;
    // 22 sets bits 1, 2 and 4 (2 + 4 + 16) of the SnapBits snap flags.
    d.SnapFlags = 22;
    d.CurrentColour = {0.5f, 0.5f, 1.0f};
    d.BackgroundColour = {0, 0, 0};
    d.OriginOffset[0] = d.OriginOffset[1] = d.OriginOffset[2] = 0;
    d.RubberBand.Shown = 0;
    d.GripBasePoint = GripBaseRecord{};
    d.RubberBand.SecondShown = 0;
    d.VisibilityMask = 15;
    d.CursorPoint.flag = 0;
    d.GridSnapPoint.GridSnapApplied = 0;
    d.HideGrips = 0;
    d.RubberBandKind = 0;
    d.GroupEditFlag = 0;
    d.CameraScale = 1.0f;
    d.OrthoOn = 0;
    d.OrthoFromGripBase = 0;
    d.PrintWindow.x0 = 0;
    d.PrintWindow.y0 = 0;
    d.PrintWindow.x1 = 10.0;
    d.PrintPageShown = 0;
    d.PaperUnits = 1.0;
    d.DrawingUnits = 1 / 21.5;
    d.ScaleFactor = 1.0;
    d.PageCount = 1;
    d.PrintWindowPick = 0;
}

// Refresh(false) only marks the view for repainting, without erasing its background; the paint
// happens later in the event loop.
void TuTForm::RefreshView() { View->Refresh(false); }
