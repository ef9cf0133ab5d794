// The main frame's status bar, accelerator keys, mode cursors and five docked toolbars.
#include <wx/accel.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/toolbar.h>

#include "document/frame_events.h"
#include "app/tutform.h"
#include "model/data_dir.h"

namespace {

// The PNG at a data-directory path; an image that cannot be read gives an empty bitmap of the
// tool size, so the tool is still there.
wxBitmap ToolBitmap(const char* path) {
    // DataDir::File gives the file under the data directory; it is read as PNG only, whatever its
    // extension.
    wxImage image(DataDir::File(path), wxBITMAP_TYPE_PNG);
    if (image.IsOk()) return wxBitmap(image);
    // The fallback is a fully transparent 16 by 16 image: InitAlpha adds the channel and every
    // pixel's alpha is then set to 0.
    wxImage blank(16, 16);
    blank.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) blank.SetAlpha(x, y, 0);
    return wxBitmap(blank);
}

// One tool: its command id, its picture path under the data directory, and an untranslated text
// that, once translated, serves as both label and tooltip.
struct ToolSpec {
    int id;
    const char* picture;
    const char* text;
};

// Adds each tool in order as a normal push button, then lays the bar out once; a tool added after
// Realize would need another Realize.
void AddNormalTools(wxToolBar* bar, std::initializer_list<ToolSpec> tools) {
    for (const ToolSpec& t : tools) {
        const wxString text = wxGetTranslation(t.text);
        bar->AddTool(t.id, text, ToolBitmap(t.picture), text, wxITEM_NORMAL);
    }
    bar->Realize();
}

// Settings every bar shares: a gripper, no caption, no close button, no resizing, docking on any
// edge but the right, and floating allowed. All five bars ask for the same top slot: layer 10, row
// 1, position 0.
wxAuiPaneInfo ToolBarPane(const wxString& name) {
    return wxAuiPaneInfo()
        .Name(name)
        .ToolbarPane()
        .Top()
        .Layer(10)
        .Row(1)
        .Position(0)
        .Gripper(true)
        .CaptionVisible(false)
        .Resizable(false)
        .CloseButton(false)
        .PaneBorder(true)
        .TopDockable(true)
        .BottomDockable(true)
        .LeftDockable(true)
        .RightDockable(false)
        .Floatable(true)
        .Movable(true);
}

}  // namespace

// Several keys send the ids of menu items, so the key and the item give the same command: Ctrl-Q
// is Exit (104), Ctrl-Z is Undo (144), Del is Erase (145), F8 is Ortho (146), F9 is the Snap
// ON/OFF menu item (211), and Ctrl-T and Ctrl-L are the Show/Hide Triangles and Lines items (193,
// 194).
void TuTForm::CreateStatusAndAccelerators() {
    // Field 4, the last of the five, is where Open writes which element kinds are hidden.
    CreateStatusBar(5, wxSTB_DEFAULT_STYLE, 0, "status_line");
    wxAcceleratorEntry keys[] = {
        {wxACCEL_NORMAL, WXK_ESCAPE, ID_CANCEL}, {wxACCEL_CTRL, 'Q', 104},
        {wxACCEL_CTRL, 'Z', 144},                {wxACCEL_NORMAL, WXK_F9, 211},
        {wxACCEL_NORMAL, WXK_DELETE, 145},       {wxACCEL_NORMAL, WXK_F8, 146},
        {wxACCEL_NORMAL, WXK_F1, 186},           {wxACCEL_NORMAL, WXK_F2, 187},
        {wxACCEL_NORMAL, WXK_F3, 188},           {wxACCEL_NORMAL, WXK_F4, 189},
        {wxACCEL_CTRL, 'T', 193},                {wxACCEL_CTRL, 'L', 194},
    };
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
}

// Cursors is indexed by mode number; a picture that cannot be read is skipped, and its slot is
// left as it was.
void TuTForm::CreateCursors() {
    struct CursorSpec {
        int mode;
        const char* picture;
    };
    const CursorSpec specs[] = {{4, "/images/crossi.png"},  {5, "/images/crosseli.png"},
                                {3, "/images/zoomim.png"},  {1, "/images/pani.png"},
                                {2, "/images/rotatei.png"}, {8, "/images/zoomwinm.png"},
                                {7, "/images/linki.png"}};
    for (const CursorSpec& entry : specs) {
        wxImage image(DataDir::File(entry.picture), wxBITMAP_TYPE_PNG);
        if (!image.IsOk()) continue;  // the cursor of that mode stays empty
        // Pixels of exactly (230, 230, 230) become the mask and show as transparent.
        image.SetMaskColour(230, 230, 230);
        // The hotspot, the pixel that counts as the pointer position, is (16, 16) for every
        // picture cursor.
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 16);
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 16);
        Cursors[entry.mode] = wxCursor(image);
    }
    // Mode 6 uses the system arrow, so it is set even when no picture loads.
    Cursors[6] = wxCursor(wxCURSOR_ARROW);
}

// Only the snap bar is kept in a member; the other four bars exist afterwards only as panes of
// Docking.
void TuTForm::CreateToolBars() {
    const long style = wxTB_FLAT | wxTB_NODIVIDER;
    auto makeBar = [this, style] {
        return new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "toolbar");
    };
    wxToolBar* fileBar = makeBar();
    wxToolBar* drawBar = makeBar();
    wxToolBar* otherBar = makeBar();
    SnapToolBar = makeBar();
    wxToolBar* viewBar = makeBar();
    fileBar->SetToolBitmapSize(wxSize(16, 17));

    AddNormalTools(fileBar, {{111, "/images/ic_filenew.png", wxTRANSLATE("File New")},
                             {110, "/images/ic_fileopen.png", wxTRANSLATE("File Open")},
                             {108, "/images/ic_filesave.png", wxTRANSLATE("File Save")}});
    AddNormalTools(drawBar, {{128, "/images/ic_line.png", wxTRANSLATE("Draw Line")},
                             {129, "/images/ic_triangles.png", wxTRANSLATE("Draw Triangles")},
                             {130, "/images/ic_text.png", wxTRANSLATE("Draw Text")},
                             {135, "/images/ic_circle.png", wxTRANSLATE("Draw Circle")},
                             {133, "/images/ic_box.png", wxTRANSLATE("Draw Box")},
                             {134, "/images/ic_sphere.png", wxTRANSLATE("Draw Sphere")},
                             {139, "/images/ic_array.png", wxTRANSLATE("Draw Array")},
                             {141, "/images/ic_revolve.png", wxTRANSLATE("Draw Revolve")},
                             {142, "/images/ic_extrude.png", wxTRANSLATE("Draw Extrude")}});

    // The colour button sits first on the Other bar, before its tools; (128, 128, 255) is the
    // colour New sets on it again.
    ColourButton = new wxButton(otherBar, ID_COLOUR_BUTTON, wxString(), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "button");
    ColourButton->SetBackgroundColour(wxColour(128, 128, 255));
    otherBar->AddControl(ColourButton);
    AddNormalTools(otherBar, {{144, "/images/ic_undo.png", wxTRANSLATE("Undo")},
                              {158, "/images/ic_norm.png", wxTRANSLATE("Normals Triangle")},
                              {159, "/images/ic_meannorm.png", wxTRANSLATE("Mean normals")}});

    // Snap tools are check tools, so they are added here rather than through AddNormalTools. Their
    // ids, 198 to 204, differ from the Snap modes menu ids, 205 to 211.
    const ToolSpec snapTools[] = {{204, "/images/ic_snapon.png", wxTRANSLATE("Snap ON/OFF\tF9")},
                                  {203, "/images/ic_snapend.png", wxTRANSLATE("Snap Endpoint")},
                                  {202, "/images/ic_snapmid.png", wxTRANSLATE("Snap Midpoint")},
                                  {199, "/images/ic_snapcenter.png", wxTRANSLATE("Snap Center")},
                                  {200, "/images/ic_snapint.png", wxTRANSLATE("Snap Intersection")},
                                  {201, "/images/ic_snapnea.png", wxTRANSLATE("Snap Nearest")},
                                  {198, "/images/ic_snapgrid.png", wxTRANSLATE("Snap Grid")}};
    for (const ToolSpec& t : snapTools) {
        const wxString text = wxGetTranslation(t.text);
        SnapToolBar->AddTool(t.id, text, ToolBitmap(t.picture), wxNullBitmap, wxITEM_CHECK, text,
                             wxString());
    }
    SnapToolBar->Realize();
    // Endpoint, Midpoint and Intersection start pressed, matching the Snap modes menu items that
    // start checked.
    for (int id : {203, 202, 200}) SnapToolBar->ToggleTool(id, true);

    // These ids match the View menu's Zoom, Pan and Rotate View and the Group menu's Edit Mode.
    AddNormalTools(viewBar, {{190, "/images/viewmag2.png", wxTRANSLATE("Zoom")},
                             {191, "/images/pan.png", wxTRANSLATE("Pan")},
                             {192, "/images/rotateview.png", wxTRANSLATE("Rotate View")},
                             {171, "/images/ic_groupedit.png", wxTRANSLATE("Edit Mode")}});

    Docking.AddPane(fileBar, ToolBarPane("File"));
    Docking.AddPane(drawBar, ToolBarPane("Draw"));
    Docking.AddPane(otherBar, ToolBarPane("Other"));
    Docking.AddPane(SnapToolBar, ToolBarPane("Snap"));
    Docking.AddPane(viewBar, ToolBarPane("View"));
}
