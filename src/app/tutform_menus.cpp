// The main frame's menu bar: seven menus whose items only send fixed command ids.
#include <wx/config.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "app/tutform.h"
#include "model/data_dir.h"

namespace {

// One menu entry. Id 0 marks a separator; label and help are untranslated keys marked with
// wxTRANSLATE.
struct ItemSpec {
    int id;
    const char* label;
    const char* help;
    const char* picture;  // under the data directory, or null
};

// Attaches the picture before the item is appended; a missing picture leaves the item plain.
void AppendItem(wxMenu* menu, const ItemSpec& entry) {
    // help is read without a null check, so every spec passes "" for no help. An empty string is
    // not translated and gives no status help.
    const wxString help = *entry.help ? wxGetTranslation(entry.help) : wxString();
    auto* item = new wxMenuItem(menu, entry.id, wxGetTranslation(entry.label), help, wxITEM_NORMAL);
    // A null picture skips the file read; a named picture that cannot be read leaves the item
    // plain, with no message.
    if (entry.picture) {
        wxImage image(DataDir::File(entry.picture), wxBITMAP_TYPE_PNG);
        if (image.IsOk()) item->SetBitmap(wxBitmap(image));
    }
    menu->Append(item);
}

// Walks the specs in order. A spec with id 0 becomes a separator and its other fields are ignored,
// so no real item may use id 0.
void AppendItems(wxMenu* menu, std::initializer_list<ItemSpec> specs) {
    for (const ItemSpec& entry : specs) {
        if (entry.id == 0)
            menu->AppendSeparator();
        else
            AppendItem(menu, entry);
    }
}

// The separator spec: id 0, empty texts and no picture.
const ItemSpec Separator{0, "", "", nullptr};

// The predefined views, shared with the view's popup menus.
void AppendViews(wxMenu* menu) {
    // Each view's label doubles as its help text; the ids 244 to 250 do not follow the menu order.
    AppendItems(menu, {{244, wxTRANSLATE("Top"), wxTRANSLATE("Top"), "/images/ic_vtop.png"},
                       {248, wxTRANSLATE("Front"), wxTRANSLATE("Front"), "/images/ic_vfront.png"},
                       {246, wxTRANSLATE("Right"), wxTRANSLATE("Right"), "/images/ic_vright.png"},
                       {249, wxTRANSLATE("Bottom"), wxTRANSLATE("Bottom"), "/images/ic_vbottom.png"},
                       {247, wxTRANSLATE("Back"), wxTRANSLATE("Back"), "/images/ic_vback.png"},
                       {245, wxTRANSLATE("Left"), wxTRANSLATE("Left"), "/images/ic_vleft.png"},
                       {250, wxTRANSLATE("Isometric"), wxTRANSLATE("Isometric"), "/images/ic_viso.png"}});
}

// A stored path shown as a label: "&" would mark a mnemonic and a tab would start a shortcut.
wxString RecentLabel(const wxString& path) {
    // Example: the stored path "R&D.zkv" becomes "R&&D.zkv", which the menu shows as "R&D.zkv"; a
    // tab is removed outright. The label is only for display, since a click opens RecentPaths and
    // not the label.
    wxString label = path;
    label.Replace("&", "&&");
    label.Replace("\t", "");
    return label;
}

}  // namespace

// Builds seven top-level menus and the Print, Show/Hide, Predefined Views, Snap modes and Texture
// UV submenus, and reads the three recent files into RecentPaths. Items appear in the order they
// are appended, so the order of the calls below is the order the user sees. Each menu passes to
// its parent menu, or to MenuBar, when appended.
void TuTForm::CreateMenuBar() {
    auto* file = new wxMenu;
    auto* draw = new wxMenu;
    auto* view = new wxMenu;
    auto* modify = new wxMenu;
    auto* group = new wxMenu;
    auto* misc = new wxMenu;
    auto* help = new wxMenu;
    // The Print menu never goes on the bar itself; it becomes a submenu of File.
    auto* print = new wxMenu;

    AppendItems(file, {{111, wxTRANSLATE("New"), wxTRANSLATE("New"), "/images/ic_filenew.png"},
                       {110, wxTRANSLATE("Open ..."), wxTRANSLATE("Open ..."), "/images/ic_fileopen.png"},
                       {108, wxTRANSLATE("Save"), wxTRANSLATE("Save"), "/images/ic_filesave.png"},
                       {109, wxTRANSLATE("Save As ..."), wxTRANSLATE("Save As ..."),
                        "/images/ic_filesaveas.png"},
                       {222, wxTRANSLATE("Texture files"), wxTRANSLATE("Texture files"),
                        "/images/ic_texfiles.png"},
                       Separator});
    // The print items have no help text and no picture.
    AppendItems(print, {{294, wxTRANSLATE("Print S&cale"), "", nullptr},
                        {292, wxTRANSLATE("Print &Setup"), "", nullptr},
                        {293, wxTRANSLATE("Print &Preview"), "", nullptr}});
    // The submenu entry takes id 10000, above every command id used in this file.
    file->Append(10000, _("Print"), print, wxString());
    AppendItems(file, {Separator,
                       {105, wxTRANSLATE("Insert ..."), "", nullptr},
                       {106, wxTRANSLATE("Export ..."), "", nullptr},
                       Separator,
                       {107, wxTRANSLATE("Settings ..."), "", nullptr},
                       Separator});
    // Reads the same /MainWindow/File1 to File3 keys that a file chosen in Open updates; the menu
    // shows them as they stand when it is built.
    wxConfigBase* config = wxConfigBase::Get();
    bool anyRecent = false;
    // An empty slot gets no item, but the ids keep their slot numbers. With File1 empty and File2
    // set, the only item has id 116, and OnRecentFile maps it back to slot 1.
    for (int slot = 0; slot < 3; ++slot) {
        RecentPaths[slot] = config->Read(wxString::Format("/MainWindow/File%d", slot + 1), wxString());
        if (RecentPaths[slot].empty()) continue;
        file->Append(115 + slot, RecentLabel(RecentPaths[slot]), wxString());
        anyRecent = true;
    }
    // The separator before Exit appears only when at least one recent item was added.
    if (anyRecent) file->AppendSeparator();
    // Exit's label carries no shortcut; only its help text shows Ctrl-Q. The key itself comes from
    // the accelerator table, which sends 104.
    AppendItems(file, {{104, wxTRANSLATE("Exit"), wxTRANSLATE("Exit\tCtrl-Q"), "/images/ic_fileclose.png"}});

    // Shared commands use the draw bar's ids. Polygon, Rectangle, Arc, Camera and Region appear
    // only here, with no tool on the bar.
    AppendItems(draw, {{128, wxTRANSLATE("Line"), wxTRANSLATE("Line"), "/images/ic_line.png"},
                       {129, wxTRANSLATE("Triangle"), wxTRANSLATE("Triangle"), "/images/ic_triangles.png"},
                       {131, wxTRANSLATE("&Polygon"), wxTRANSLATE("Draw Polygon"), "/images/ic_poly.png"},
                       {132, wxTRANSLATE("Recta&ngle"), wxTRANSLATE("Draw Rectangle"), "/images/ic_rect.png"},
                       {133, wxTRANSLATE("Box"), wxTRANSLATE("Box"), "/images/ic_box.png"},
                       {134, wxTRANSLATE("Sphere"), wxTRANSLATE("Sphere"), "/images/ic_sphere.png"},
                       {130, wxTRANSLATE("&Text"), wxTRANSLATE("Draw Text"), "/images/ic_text.png"},
                       {135, wxTRANSLATE("&Circle"), wxTRANSLATE("Draw Circle"), "/images/ic_circle.png"},
                       {138, wxTRANSLATE("&Arc"), wxTRANSLATE("Draw Arc"), "/images/ic_arc.png"},
                       {124, wxTRANSLATE("&Camera"), wxTRANSLATE("Draw Camera"), "/images/cam.png"},
                       Separator,
                       {139, wxTRANSLATE("&Array"), wxTRANSLATE("Draw Array"), "/images/ic_array.png"},
                       {140, wxTRANSLATE("R&egion"), wxTRANSLATE("Region"), "/images/ic_region.png"},
                       {141, wxTRANSLATE("&Revolve"), wxTRANSLATE("Draw Revolve"), "/images/ic_revolve.png"},
                       {142, wxTRANSLATE("Extrude"), wxTRANSLATE("Extrude"), "/images/ic_extrude.png"}});

    // The text after a tab is shown as the shortcut; the accelerator table also maps Ctrl-T and
    // Ctrl-L to 193 and 194.
    auto* showHide = new wxMenu;
    AppendItems(showHide, {{193, wxTRANSLATE("Triangles\tCtrl-T"), "", nullptr},
                           {194, wxTRANSLATE("Lines\tCtrl-L"), "", nullptr}});
    auto* views = new wxMenu;
    AppendViews(views);
    AppendItems(view, {{190, wxTRANSLATE("Zoom"), wxTRANSLATE("Zoom"), "/images/viewmag2.png"},
                       {191, wxTRANSLATE("Pan"), wxTRANSLATE("Pan"), "/images/pan.png"},
                       {192, wxTRANSLATE("Rotate View"), wxTRANSLATE("Rotate View"), "/images/rotateview.png"},
                       Separator,
                       {180, wxTRANSLATE("Show/Hide Pr&int Page"), "", nullptr},
                       {184, wxTRANSLATE("Show/Hide Grips\tF5"), "", nullptr}});
    // Submenus are appended with wxID_ANY, since they send no command of their own.
    view->Append(wxID_ANY, _("Show/Hide"), showHide, wxString());
    AppendItems(view, {Separator, {185, wxTRANSLATE("Change plane\tF6"), "", nullptr}});
    view->Append(wxID_ANY, _("Predefined Views"), views, wxString());
    AppendItems(view, {Separator,
                       {178, wxTRANSLATE("Distance"), wxTRANSLATE("Distance"), "/images/ic_dist.png"},
                       {179, wxTRANSLATE("&Area"), wxTRANSLATE("Area"), "/images/ic_area.png"}});

    // Check items in the submenu's order; SnapMenuItems is indexed by the SnapFlags bit.
    struct SnapSpec {
        // bit is the slot in SnapMenuItems, id the command sent, and checked the start state.
        int bit, id;
        const char* label;
        const char* help;
        bool checked;
    };
    // Example of the two orders: Center is fourth in the menu but bit 5, and Nearest is sixth but
    // bit 3, so SnapMenuItems[3] is the Nearest item. EndPoint, MidPoint and Intersection start
    // checked, as their tools start pressed on the snap bar.
    const SnapSpec snaps[] = {{0, 211, wxTRANSLATE("Snap ON/OFF\tF9"), wxTRANSLATE("Snap"), false},
                              {1, 210, wxTRANSLATE("&EndPoint"), wxTRANSLATE("EndPoint"), true},
                              {2, 208, wxTRANSLATE("MidPoint"), wxTRANSLATE("MidPoint"), true},
                              {5, 206, wxTRANSLATE("Center"), wxTRANSLATE("Center"), false},
                              {4, 205, wxTRANSLATE("Intersection"), wxTRANSLATE("Intersection"), true},
                              {3, 207, wxTRANSLATE("Nearest"), wxTRANSLATE("Nearest"), false},
                              {6, 209, wxTRANSLATE("Grid"), wxTRANSLATE("Grid"), false}};
    auto* snapMenu = new wxMenu;
    for (const SnapSpec& s : snaps) {
        // Check items are built directly here, since AppendItem makes only normal items and keeps
        // no pointer to them.
        auto* item = new wxMenuItem(snapMenu, s.id, wxGetTranslation(s.label), wxGetTranslation(s.help),
                                    wxITEM_CHECK);
        SnapMenuItems[s.bit] = item;
        snapMenu->Append(item);
        // Checked only after Append, so the item already belongs to snapMenu when its state is
        // set.
        item->Check(s.checked);
    }
    // Texture UV is filled first and placed into Modify after Ortho.
    auto* textureUv = new wxMenu;
    AppendItems(textureUv, {{160, wxTRANSLATE("Project"), wxTRANSLATE("Project"), "/images/ic_texuv.png"},
                            {161, wxTRANSLATE("Spherical"), wxTRANSLATE("Spherical"), "/images/ic_texsp.png"},
                            {162, wxTRANSLATE("XYZ to UV"), wxTRANSLATE("XYZ to UV"), "/images/ic_texyz.png"}});
    // Undo (144) and Erase (145) share their ids with the Ctrl-Z and Del keys; Undo is also the
    // Other bar's undo tool.
    AppendItems(modify, {{144, wxTRANSLATE("&Undo\tCtrl-Z"), wxTRANSLATE("Undo"), "/images/ic_undo.png"},
                         Separator,
                         {145, wxTRANSLATE("&Erase\tDel"), wxTRANSLATE("Erase"), "/images/ic_erase.png"},
                         Separator});
    modify->Append(wxID_ANY, _("Snap modes"), snapMenu, wxString());
    // Ortho's id 146 is the one the F8 key sends.
    AppendItems(modify, {{156, wxTRANSLATE("Snapline"), wxTRANSLATE("Snapline"), "/images/ic_snapline.png"},
                         {157, wxTRANSLATE("Round"), wxTRANSLATE("Round"), "/images/ic_round.png"},
                         {148, wxTRANSLATE("&Trim"), wxTRANSLATE("Trim"), "/images/ic_trim.png"},
                         {149, wxTRANSLATE("Fillet"), wxTRANSLATE("Fillet"), "/images/ic_fillet.png"},
                         {150, wxTRANSLATE("Offset"), wxTRANSLATE("Offset"), "/images/ic_offset.png"},
                         {151, wxTRANSLATE("&Extend"), wxTRANSLATE("Extend"), "/images/ic_extend.png"},
                         {147, wxTRANSLATE("Explode"), wxTRANSLATE("Explode"), "/images/ic_explode.png"},
                         {152, wxTRANSLATE("Sl&ice"), wxTRANSLATE("Slice"), "/images/ic_slice.png"},
                         Separator,
                         {146, wxTRANSLATE("Ortho\tF8"), wxTRANSLATE("Ortho"), "/images/ic_ortho.png"},
                         Separator});
    modify->Append(wxID_ANY, _("Texture UV"), textureUv, wxString());
    // Normals Triangle (158) and Mean normals (159) share their ids with the Other bar's tools.
    AppendItems(modify, {Separator,
                         {154, wxTRANSLATE("Flip"), wxTRANSLATE("Flip"), "/images/ic_flip.png"},
                         {153, wxTRANSLATE("S&witch"), wxTRANSLATE("Switch"), "/images/ic_switch.png"},
                         {155, wxTRANSLATE("Flip quad"), wxTRANSLATE("Flip quad"), "/images/ic_quad.png"},
                         {158, wxTRANSLATE("Normals Triangle"), wxTRANSLATE("Normals Triangle"),
                          "/images/ic_norm.png"},
                         {159, wxTRANSLATE("Mean normals"), wxTRANSLATE("Mean normals"),
                          "/images/ic_meannorm.png"}});

    // Edit Mode (171) is the same command as the view bar's Edit Mode tool.
    AppendItems(group, {{170, wxTRANSLATE("Group"), wxTRANSLATE("Group"), "/images/ic_groupit.png"},
                        {171, wxTRANSLATE("Edit Mode"), wxTRANSLATE("Edit Mode"), "/images/ic_groupedit.png"},
                        {176, wxTRANSLATE("Link"), wxTRANSLATE("Link"), "/images/ic_link.png"},
                        {177, wxTRANSLATE("Unlink"), wxTRANSLATE("Unlink"), "/images/ic_unlink.png"},
                        Separator,
                        {172, wxTRANSLATE("Block"), wxTRANSLATE("Block"), "/images/ic_block.png"},
                        {173, wxTRANSLATE("Join to block"), wxTRANSLATE("Join to block"), "/images/ic_jblock.png"},
                        {174, wxTRANSLATE("Delete block"), wxTRANSLATE("Delete block"), "/images/ic_rmblock.png"},
                        {175, wxTRANSLATE("Remove block from selection"),
                         wxTRANSLATE("Remove block from selection"), "/images/ic_rmselblock.png"}});

    // Items 165 to 169 are listed out of id order; the id, not the position, decides the command.
    AppendItems(misc, {{167, wxTRANSLATE("Distance text"), wxTRANSLATE("Distance text"), "/images/ic_dlen.png"},
                       {166, wxTRANSLATE("Angle text"), wxTRANSLATE("Angle text"), "/images/ic_dang.png"},
                       {168, wxTRANSLATE("Perpendicular line"), wxTRANSLATE("Perpendicular line"),
                        "/images/ic_perpen.png"},
                       {169, wxTRANSLATE("Tangent line"), wxTRANSLATE("Tangent line"), "/images/ic_tangl.png"},
                       Separator,
                       {165, wxTRANSLATE("Ori&gin Offset"), wxTRANSLATE("Origin Offset"), "/images/ic_orioff.png"}});

    AppendItems(help, {{195, wxTRANSLATE("Help"), wxTRANSLATE("Help"), nullptr},
                       {197, wxTRANSLATE("About"), wxTRANSLATE("About"), nullptr}});

    // The menus are appended in this order, so File is leftmost. The five submenus reach the bar
    // only through their parent menus.
    MenuBar->Append(file, _("&File"));
    MenuBar->Append(draw, _("&Draw"));
    MenuBar->Append(view, _("&View"));
    MenuBar->Append(modify, _("&Modify"));
    MenuBar->Append(group, _("&Group"));
    MenuBar->Append(misc, _("&Misc"));
    MenuBar->Append(help, _("&Help"));
}
