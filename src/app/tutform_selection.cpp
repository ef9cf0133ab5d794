// Which property page the side notebook shows for the selection, and the notifications that keep
// the group and block lists and the view's current group in step.
#include <wx/aui/auibook.h>
#include <wx/intl.h>

#include "document/frame_events.h"
#include "app/tutform.h"
#include "dialogs/pick_tex.h"
#include "dialogs/sel_block.h"
#include "dialogs/tex_form_sel.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "model/group.h"
#include "model/group_store.h"
#include "panels/arc_panel.h"
#include "panels/cad_text_panel.h"
#include "panels/camera_panel.h"
#include "panels/gr_panel.h"
#include "panels/groupl.h"
#include "panels/line_panel.h"
#include "panels/trian_panel.h"
#include "view/tutform_area.h"

namespace {
// The group type value that marks a camera.
constexpr int CameraType = 1;
}

void TuTForm::OnSelectionChanged(wxCommandEvent&) {
    const DocumentState& d = Document;
    // Each nonempty list adds 1. For example, arcs and lines together give 2, so no page is chosen
    // and only page 0 stays.
    const int kinds = !d.SelectedArcs.empty() + !d.SelectedTexts.empty() + !d.SelectedLines.empty() +
                      !d.SelectedTriangles.empty() + !d.SelectedGroups.empty();
    PropertyPage* page = nullptr;
    int count = 0;
    const char* oneCaption = nullptr;
    const char* manyCaption = nullptr;
    if (kinds == 1) {
        if (!d.SelectedArcs.empty()) {
            page = ArcPage;
            count = static_cast<int>(d.SelectedArcs.size());
            // wxTRANSLATE only marks the text for translation; it is translated where it is used,
            // through wxGetTranslation.
            oneCaption = wxTRANSLATE("1 Circle(s)/Arc(s)");
            manyCaption = wxTRANSLATE("%d Circle(s)/Arc(s)");
        } else if (!d.SelectedTexts.empty()) {
            page = TextPage;
            count = static_cast<int>(d.SelectedTexts.size());
            oneCaption = wxTRANSLATE("1 Text(s)");
            manyCaption = wxTRANSLATE("%d Text(s)");
        } else if (!d.SelectedLines.empty()) {
            page = LinePage;
            count = static_cast<int>(d.SelectedLines.size());
            oneCaption = wxTRANSLATE("1 Line(s)");
            manyCaption = wxTRANSLATE("%d Line(s)");
        } else if (!d.SelectedTriangles.empty()) {
            page = TrianglePage;
            count = static_cast<int>(d.SelectedTriangles.size());
            oneCaption = wxTRANSLATE("1 Triangle(s)");
            manyCaption = wxTRANSLATE("%d Triangle(s)");
        } else {
            count = static_cast<int>(d.SelectedGroups.size());
            // The type of the first selected group alone decides between the camera page and the
            // group page. Without a store the group page is used.
            const Group* first = d.Store ? d.Store->Item(d.SelectedGroups.front()) : nullptr;
            if (first && first->type == CameraType) {
                page = CameraPage;
                oneCaption = wxTRANSLATE("1 Camera(s)");
                manyCaption = wxTRANSLATE("%d Camera(s)");
            } else {
                page = GroupPage;
                oneCaption = wxTRANSLATE("1 Group(s)");
                manyCaption = wxTRANSLATE("%d Group(s)");
            }
        }
    }

    // The notebook holds page 0 and at most one property page at index 1, so two pages mean a
    // property page is showing.
    const bool hasPage1 = Notebook->GetPageCount() == 2;
    if (!page) {
        Notebook->SetSelection(0);
        // Page 0 is selected before page 1 is removed. RemovePage takes the tab away without
        // destroying the page, so the same page object is added again later.
        if (hasPage1) Notebook->RemovePage(1);
        History->FocusCommand();
        return;
    }
    // When the same page is already showing it is refilled and renamed in place. With a count of 1
    // the %d caption gives the same text as the one caption.
    if (hasPage1 && Notebook->GetPage(1) == static_cast<wxWindow*>(page)) {
        page->ShowSelection();
        Notebook->SetPageText(1, wxString::Format(wxGetTranslation(manyCaption), count));
        History->FocusCommand();
        return;
    }
    if (hasPage1) {
        // A different property page is taken away, with page 0 selected first, before the new one
        // is added.
        Notebook->SetSelection(0);
        Notebook->RemovePage(1);
    }
    page->ShowSelection();
    const wxString caption = count == 1 ? wxGetTranslation(oneCaption)
                                        : wxString::Format(wxGetTranslation(manyCaption), count);
    // The tab is added without being selected.
    Notebook->AddPage(page, caption, false);
    History->FocusCommand();
}

// Each call makes new SelBlock dialogs and replaces every callback, so this runs once, after the
// pages and the engine exist.
void TuTForm::ConnectPages() {
    for (PropertyPage* page : {static_cast<PropertyPage*>(LinePage), static_cast<PropertyPage*>(TrianglePage),
                               static_cast<PropertyPage*>(ArcPage), static_cast<PropertyPage*>(TextPage)}) {
        // Owned by the page as its child window, made once and reused for every edit.
        auto* dialog = new SelBlock(page, wxID_ANY, _("Selection Block ID's"));
        // The ids are written back only on OK; the dialog's result is returned either way.
        page->EditBlocks = [dialog](Group* group, uint8_t ids[4]) {
            dialog->SetIds(group, ids);
            const int result = dialog->ShowModal();
            if (result == wxID_OK) dialog->GetIds(ids);
            return result;
        };
    }
    TrianglePage->ChooseTexture = [this](const wxArrayString* files, int current) {
        // The texture dialogs are made for each call, with the triangle page as parent.
        TexFormSel dialog(TrianglePage, wxID_ANY, _("Set Texture Files"), files, current);
        return dialog.ShowModal();
    };
    TrianglePage->PickTexCoord = [this](const wxImage& picture, double uv[2]) {
        PickTex dialog(TrianglePage, wxID_ANY, _("Pick Tex"), &picture, uv);
        return dialog.ShowModal();
    };
    // The point-texture command picks through the same dialog, over the frame.
    Engine->PickTexCoord = [this](const wxString& title, const wxImage& picture, double& u, double& v) {
        // A local copy means u and v change only when the dialog returns 1.
        double uv[2] = {u, v};
        PickTex dialog(this, wxID_ANY, title, &picture, uv);
        const int result = dialog.ShowModal();
        if (result == 1) u = uv[0], v = uv[1];
        return result;
    };
}

// A page or list ends a waiting command before it reads what it edits, asks for a level before
// it writes and for the gate once it has written.
void TuTForm::OnPageUndoLevel(wxCommandEvent& event) {
    // The event's integer names the step. Any value other than the first two counts as the gate,
    // and the view repaints only when GateChange returns false.
    switch (event.GetInt()) {
        case kEditBegins:
            Engine->EndRunningCommand();
            break;
        case kEditTakesLevel:
            Engine->TakeChangeLevel();
            break;
        default:
            if (!Engine->GateChange()) RefreshView();
            break;
    }
}

void TuTForm::OnGroupCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
        case ID_RENAME_GROUP: {
            // A name is the model's: the rename takes a level as a page edit does, before it finds
            // the group, as the command it ends may take a group of its own away.
            Engine->TakeChangeLevel();
            // An unknown id or a missing store renames nothing, but the level taken above is still
            // gated.
            const int index = Document.Store ? Document.Store->IndexOfId(event.GetInt()) : -1;
            if (index >= 0) Document.Store->Item(index)->SetName(event.GetString());
            Engine->GateChange();
            History->FocusCommand();
            break;
        }
        case ID_ADD_BLOCK_ROW:
            // The event's integer names the block row to add or remove.
            GroupListPage->AddSelectionBlock(event.GetInt());
            break;
        case ID_DESELECT_GROUP_ROWS:
            GroupListPage->DeselectGroups();
            break;
        case ID_DESELECT_BLOCK_ROWS:
            GroupListPage->DeselectSelectionBlocks();
            break;
        case ID_REMOVE_BLOCK_ROW:
            GroupListPage->RemoveSelectionBlock(event.GetInt());
            break;
        case ID_CLEAR_BLOCK_ROWS:
            GroupListPage->ClearSelectionBlocks();
            break;
        case ID_SYNC_VIEW_GROUP:
            View->SyncCurrentGroup();
            break;
        case ID_RELOAD_BLOCK_ROWS:
            GroupListPage->LoadSelectionBlocks();
            break;
        case ID_RELOAD_GROUP_ROWS:
            GroupListPage->LoadGroups();
            break;
        default:
            break;
    }
    // Every group command ends with a repaint, including ids this switch ignores.
    RefreshView();
}
