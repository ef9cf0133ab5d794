// The frame as it stands after start-up: panes, notebook, menus, toolbars, status bar, cursors,
// images and the document's start values.
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app/marbolt_app.h"
#include "frame_fixture.h"
#include "model/data_dir.h"
#include "panels/arc_panel.h"
#include "panels/camera_panel.h"
#include "panels/groupl.h"
#include "panels/line_panel.h"
#include "view/tutform_area.h"

// MakeFrame builds the frame before any getter is used; each of the five toolbar panes must sit in
// the top dock at layer 10, row 1, and be dockable on every side but the right, where the Panels
// pane is docked.
TEST_F(FrameTest, PanesAreDockedAsLaidOut) {
    MakeFrame();
    wxAuiManager& docking = Frame->GetDockingManager();
    for (const char* name : {"File", "Draw", "Other", "Snap", "View"}) {
        SCOPED_TRACE(name);
        const wxAuiPaneInfo& pane = docking.GetPane(name);
        // ASSERT rather than EXPECT: a missing pane returns from the whole test instead of reading
        // the fields of an invalid pane info.
        ASSERT_TRUE(pane.IsOk());
        EXPECT_TRUE(pane.IsToolbar());
        EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
        EXPECT_EQ(pane.dock_layer, 10);
        EXPECT_EQ(pane.dock_row, 1);
        EXPECT_TRUE(pane.IsTopDockable() && pane.IsBottomDockable() && pane.IsLeftDockable());
        EXPECT_FALSE(pane.IsRightDockable());
        EXPECT_TRUE(pane.HasGripper());
        EXPECT_FALSE(pane.HasCloseButton());
    }
    const wxAuiPaneInfo& viewports = docking.GetPane("Viewports");
    EXPECT_EQ(viewports.window, Frame->GetView());
    EXPECT_EQ(viewports.dock_direction, wxAUI_DOCK_CENTER);
    EXPECT_FALSE(viewports.HasBorder());

    // The notebook pane is fixed on the right with a caption and no close button, so its minimum
    // size of 180 by 150 is the only way to shrink it.
    const wxAuiPaneInfo& panels = docking.GetPane("Panels");
    EXPECT_EQ(panels.window, Frame->GetNotebook());
    EXPECT_EQ(panels.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_EQ(panels.min_size, wxSize(180, 150));
    EXPECT_TRUE(panels.HasCaption());
    EXPECT_FALSE(panels.IsFloatable());
    EXPECT_FALSE(panels.HasCloseButton());

    const wxAuiPaneInfo& history = docking.GetPane("History");
    EXPECT_EQ(history.dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_FALSE(history.HasCaption());
    EXPECT_TRUE(history.IsFloatable());
}

// The arc, line and camera pages exist as windows but are kept hidden and out of the notebook,
// which starts with the group page alone.
TEST_F(FrameTest, NotebookShowsOnlyTheGroupPage) {
    MakeFrame();
    wxAuiNotebook* notebook = Frame->GetNotebook();
    // Guards the page reads below, which index page 0.
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_EQ(notebook->GetPageText(0), "Group");
    EXPECT_EQ(notebook->GetPage(0), Frame->GetGroupListPage());
    // The two lists of the group page carry the fixed ids 254 and 255.
    EXPECT_EQ(Frame->GetGroupListPage()->GetGroupList()->GetId(), 254);
    EXPECT_EQ(Frame->GetGroupListPage()->GetSelectionList()->GetId(), 255);
    // The casts give the braced list a single element type, wxWindow*, so that it can be deduced
    // as an initializer list.
    for (wxWindow* page : {static_cast<wxWindow*>(Frame->GetArcPage()), static_cast<wxWindow*>(Frame->GetLinePage()),
                           static_cast<wxWindow*>(Frame->GetCameraPage())})
        EXPECT_FALSE(page->IsShown());
}

TEST_F(FrameTest, SnapControlsMatchTheStartFlags) {
    MakeFrame();
    // 22 is binary 10110, so bits 1, 2 and 4 are on, which is the same set that the on flag below
    // picks out.
    EXPECT_EQ(Frame->GetDocument().SnapFlags, 22);
    // Both tables are indexed by snap bit: tool ids run down from 204 for bit 0, while the menu
    // item ids follow no such order.
    const int toolIds[] = {204, 203, 202, 201, 200, 199, 198};
    const int itemIds[] = {211, 210, 208, 207, 205, 206, 209};
    for (int bit = 0; bit < 7; ++bit) {
        SCOPED_TRACE(bit);
        const bool on = bit == 1 || bit == 2 || bit == 4;
        EXPECT_EQ(Frame->GetSnapToolBar()->GetToolState(toolIds[bit]), on);
        EXPECT_EQ(Frame->GetSnapMenuItem(bit)->GetId(), itemIds[bit]);
        EXPECT_EQ(Frame->GetSnapMenuItem(bit)->IsChecked(), on);
        // Each snap item is looked up through the menu bar as well, so the id from GetSnapMenuItem
        // must be reachable there as a check item.
        EXPECT_TRUE(Frame->GetMenuBar()->FindItem(itemIds[bit])->IsCheckable());
    }
}

TEST_F(FrameTest, MenusToolsAndStatusBar) {
    MakeFrame();
    wxMenuBar* bar = Frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 7u);
    const char* titles[] = {"&File", "&Draw", "&View", "&Modify", "&Group", "&Misc", "&Help"};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    EXPECT_EQ(bar->FindItem(104)->GetItemLabel(), "Exit");
    EXPECT_EQ(bar->FindItem(104)->GetHelp(), "Exit\tCtrl-Q");
    // The menu bar holds no item with id 252, but it does hold one with id 10000.
    EXPECT_EQ(bar->FindItem(252), nullptr);
    EXPECT_NE(bar->FindItem(10000), nullptr);
    EXPECT_EQ(bar->FindItem(250)->GetItemLabelText(), "Isometric");
    // No recent files: "Settings ...", one separator, "Exit".
    wxMenu* file = bar->GetMenu(0);
    // Positions are counted from the end, so these checks hold however many items come before
    // Settings.
    const size_t n = file->GetMenuItemCount();
    EXPECT_EQ(file->FindItemByPosition(n - 1)->GetId(), 104);
    EXPECT_TRUE(file->FindItemByPosition(n - 2)->IsSeparator());
    EXPECT_EQ(file->FindItemByPosition(n - 3)->GetId(), 107);

    wxStatusBar* status = Frame->GetStatusBar();
    // The status bar has five fields, and all of them start with empty text.
    ASSERT_EQ(status->GetFieldsCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(status->GetStatusText(i), "");

    EXPECT_EQ(Frame->GetColourButton()->GetBackgroundColour(), wxColour(128, 128, 255));
    EXPECT_EQ(Frame->GetColourButton()->GetId(), 223);
    // The snap tool's short help keeps the key name after a tab as part of its text.
    EXPECT_EQ(Frame->GetSnapToolBar()->GetToolShortHelp(204), "Snap ON/OFF\tF9");
}

TEST_F(FrameTest, RecentFilesKeepTheirSlotAndEscapeTheirLabels) {
    // Only slot 2 is filled; its item takes id 116, and the ids for slots 1 and 3 (115, 117) stay
    // absent, so ids follow the slot and not the count of files.
    UseSettings({"File2=/tmp/a&b\tc.zkv"});
    MakeFrame();
    wxMenu* file = Frame->GetMenuBar()->GetMenu(0);
    EXPECT_EQ(file->FindItem(115), nullptr);
    EXPECT_EQ(file->FindItem(117), nullptr);
    wxMenuItem* item = file->FindItem(116);
    ASSERT_NE(item, nullptr);
    // GetItemLabelText strips mnemonics and anything after a tab. The ampersand survives here only
    // if the label doubled it, and the whole name survives only if the tab was dropped from the
    // label.
    EXPECT_EQ(item->GetItemLabelText(), "/tmp/a&bc.zkv");
    EXPECT_EQ(item->GetHelp(), "");
    const size_t n = file->GetMenuItemCount();
    // With a recent file, its block sits between two separators just above the last item, in place
    // of the Settings item.
    EXPECT_TRUE(file->FindItemByPosition(n - 2)->IsSeparator());
    EXPECT_EQ(file->FindItemByPosition(n - 3)->GetId(), 116);
    EXPECT_TRUE(file->FindItemByPosition(n - 4)->IsSeparator());
}

TEST_F(FrameTest, DocumentStartValues) {
    MakeFrame();
    const DocumentState& d = Frame->GetDocument();
    EXPECT_EQ(d.InputMode, 5);
    EXPECT_EQ(d.VisibilityMask, 15);
    EXPECT_EQ(d.CurrentColour.b, 1.0f);
    EXPECT_EQ(d.CameraScale, 1.0f);
    EXPECT_EQ(d.PageCount, 1);
    EXPECT_EQ(d.PrintWindow.x1, 10.0);
    // EXPECT_DOUBLE_EQ allows a few units in the last place for these derived values, while the x1
    // above must be exactly 10.
    EXPECT_DOUBLE_EQ(d.PrintWindow.y1, 12.976744186046512);
    EXPECT_DOUBLE_EQ(d.DrawingUnits, 0.046511627906976744);
    // These checks compare pointers: the document must be wired to this frame as its event target
    // and to the view's own store, drawing and viewports.
    EXPECT_EQ(d.EventTarget, static_cast<wxEvtHandler*>(Frame));
    EXPECT_EQ(d.Store, Frame->GetView()->GetStore());
    EXPECT_EQ(d.CurrentGroup, Frame->GetView()->GetMainDrawing());
    EXPECT_EQ(d.FirstViewport, Frame->GetView()->GetViewport(0));
    // ActiveViewportRef is read through, so it must point at a place that holds the view's current
    // active viewport.
    EXPECT_EQ(*d.ActiveViewportRef, Frame->GetView()->GetActiveViewport());
    EXPECT_EQ(d.CursorPoint.flag, 0);
    EXPECT_EQ(d.LastMouseX, 0);
}

TEST_F(FrameTest, EveryImageAndCursorLoads) {
    MakeFrame();
    const char* names[] = {
        "crossi", "crosseli", "zoomim", "pani", "rotatei", "zoomwinm", "linki", "cam", "pan",
        "rotateview", "viewmag2", "ic_arc", "ic_area", "ic_array", "ic_block", "ic_box", "ic_circle",
        "ic_dang", "ic_dist", "ic_dlen", "ic_erase", "ic_explode", "ic_extend", "ic_extrude",
        "ic_fileclose", "ic_filenew", "ic_fileopen", "ic_filesave", "ic_filesaveas", "ic_fillet",
        "ic_flip", "ic_groupedit", "ic_groupit", "ic_jblock", "ic_line", "ic_link", "ic_meannorm",
        "ic_norm", "ic_offset", "ic_orioff", "ic_ortho", "ic_perpen", "ic_poly", "ic_quad", "ic_rect",
        "ic_region", "ic_revolve", "ic_rmblock", "ic_rmselblock", "ic_round", "ic_slice",
        "ic_snapcenter", "ic_snapend", "ic_snapgrid", "ic_snapint", "ic_snapline", "ic_snapmid",
        "ic_snapnea", "ic_snapon", "ic_sphere", "ic_switch", "ic_tangl", "ic_texfiles", "ic_texsp",
        "ic_text", "ic_texuv", "ic_texyz", "ic_triangles", "ic_trim", "ic_undo", "ic_unlink",
        "ic_vback", "ic_vbottom", "ic_vfront", "ic_viso", "ic_vleft", "ic_vright", "ic_vtop"};
    for (const char* name : names) {
        // Each image is read from the data directory as "/images/<name>.png". The streamed path
        // names whichever file failed to load.
        const wxString path = DataDir::File(wxString("/images/") + name + ".png");
        EXPECT_TRUE(wxImage(path, wxBITMAP_TYPE_PNG).IsOk()) << path;
    }
    // Mode 0 has no cursor, while every mode from 1 up to TuTForm::CursorCount - 1 must have one.
    EXPECT_FALSE(Frame->GetModeCursor(0).IsOk());
    for (int mode = 1; mode < TuTForm::CursorCount; ++mode) EXPECT_TRUE(Frame->GetModeCursor(mode).IsOk()) << mode;
    // The frame's icons are checked only after this explicit call.
    Startup::SetFrameIcons(*Frame);
    const wxIconBundle& icons = Frame->GetIcons();
    ASSERT_EQ(icons.GetIconCount(), 3u);
    std::set<int> sizes;
    // A set is used so the check ignores the order of the bundle's icons and needs exactly the
    // widths 16, 32 and 48.
    for (size_t i = 0; i < 3; ++i) sizes.insert(icons.GetIconByIndex(i).GetWidth());
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48}));
}

TEST_F(FrameTest, PopupMenusOfTheView) {
    MakeFrame();
    TuTFormArea* view = Frame->GetView();
    EXPECT_EQ(view->GetNavigationMenu()->FindItemByPosition(2)->GetId(), 227);
    EXPECT_EQ(view->GetNavigationMenu()->FindItemByPosition(4)->GetId(), 239);
    EXPECT_EQ(view->GetGripMenu()->FindItemByPosition(3)->GetId(), 232);
    EXPECT_EQ(view->GetGripMenu()->FindItemByPosition(9)->GetId(), 235);
    EXPECT_EQ(view->GetViewportMenu()->FindItemByPosition(0)->GetItemLabelText(), "Maximize");
    EXPECT_EQ(view->GetRestoreMenu()->FindItemByPosition(0)->GetItemLabelText(), "Restore");
    // The viewport and restore menus differ only in the label of their first item; both use id 251
    // there and share the rest of their layout.
    for (wxMenu* menu : {view->GetViewportMenu(), view->GetRestoreMenu()}) {
        EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 251);
        wxMenuItem* properties = menu->FindItemByPosition(3);
        // The label keeps its trailing space, and its help text drops the dots.
        EXPECT_EQ(properties->GetItemLabel(), "Viewport ... ");
        EXPECT_EQ(properties->GetHelp(), "Viewport");
        EXPECT_EQ(menu->FindItemByPosition(5)->GetId(), 253);
        EXPECT_EQ(menu->FindItem(243)->GetItemLabelText(), "None");
        // Id 250 is the same id as the Isometric item in the menu bar, and in both popup menus it
        // must carry a bitmap.
        EXPECT_TRUE(menu->FindItem(250)->GetBitmap().IsOk());
    }
}
